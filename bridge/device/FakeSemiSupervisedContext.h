#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "bridge/device/ISemiSupervisedContext.h"
#include "bridge/device/RepeatingTimer.h"

namespace Havlora {

// Stands in for the analysis: twenty canned results, 500 ms apart, raised on the timer's
// thread. Nothing of the app starts it.
class FakeSemiSupervisedContext : public ISemiSupervisedContext {
public:
    static constexpr std::int32_t EVENT_INTERVAL = 500; // milliseconds
    static constexpr std::int32_t NB_TRIGGERS = 20;

    // Starts the results at once, on a thread timer unless another tick source is given.
    FakeSemiSupervisedContext(ZoneAmount zoneAmount, PrescribedArea prescribedArea,
                              std::shared_ptr<IRepeatingTimer> timer = nullptr);
    // Stops the timer, so no result is raised once the context is gone.
    ~FakeSemiSupervisedContext() override;

    engine::Event<const SemiSupervisedResult&>& OnGridColoringUpdated() override {
        return onGridColoringUpdated_;
    }
    // Both raise TovixCore::NotImplementedError.
    void AddRawData(const RawData& data) override;
    ProcessedBrushing ProcessFullBrushing() override;

    // The area it was made with; the canned results do not use it.
    PrescribedArea GetPrescribedArea() const { return prescribedArea_; }

private:
    void Tick();

    PrescribedArea prescribedArea_;
    engine::Event<const SemiSupervisedResult&> onGridColoringUpdated_;
    std::atomic<std::int32_t> remainingTicks_{NB_TRIGGERS};
    std::shared_ptr<IRepeatingTimer> timer_;
};

} // namespace Havlora
