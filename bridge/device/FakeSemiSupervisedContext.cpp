/*
 * Raises a fixed number of identical results from a repeating timer, which starts in the
 * constructor and stops on the last tick or in the destructor.
 */
#include "bridge/device/FakeSemiSupervisedContext.h"

#include <chrono>

#include "core/collections/CollectionErrors.h"

namespace Havlora {

FakeSemiSupervisedContext::FakeSemiSupervisedContext(ZoneAmount, PrescribedArea prescribedArea,
                                                     std::shared_ptr<IRepeatingTimer> timer)
    : prescribedArea_(prescribedArea),
      timer_(timer != nullptr ? std::move(timer) : std::make_shared<ThreadRepeatingTimer>()) {
    // Started last, once the members Tick uses are built, because a tick may come on another
    // thread.
    timer_->Start(std::chrono::milliseconds(EVENT_INTERVAL), [this] { Tick(); });
}

FakeSemiSupervisedContext::~FakeSemiSupervisedContext() {
    timer_->Stop();
}

void FakeSemiSupervisedContext::Tick() {
    // Ticks may overlap; the budget they share is counted down atomically.
    if (remainingTicks_.fetch_sub(1) - 1 <= 0) {
        // fetch_sub returns the count before the subtraction: the twentieth tick gets 1, reaches 0
        // and stops the timer, yet still raises its own result below.
        timer_->Stop();
    }
    SemiSupervisedResult result(std::nullopt, PrescribedArea::Center, Cell(0, 0));
    if (onGridColoringUpdated_.HasSubscribers()) {
        onGridColoringUpdated_.Raise(result);
    }
}

void FakeSemiSupervisedContext::AddRawData(const RawData&) {
    throw TovixCore::NotImplementedError("FakeSemiSupervisedContext::AddRawData is not implemented");
}

ProcessedBrushing FakeSemiSupervisedContext::ProcessFullBrushing() {
    throw TovixCore::NotImplementedError("FakeSemiSupervisedContext::ProcessFullBrushing is not implemented");
}

} // namespace Havlora
