/*
 * Tests the fake brushing context, the grid it reports on and the thread timer, mostly without
 * waiting for real time. ManualTimer stands in for the tick source: the context starts it, and
 * each Fire runs one tick on the test's own thread, so results arrive before Fire returns. Results
 * collects what a subscriber gets from the moment it joins. Only the last test uses a real thread,
 * and there a mutex and a condition variable order the worker's ticks and the test's reads.
 */
#include "bridge/device/FakeSemiSupervisedContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "bridge/device/BrushingContextFactory.h"
#include "core/collections/CollectionErrors.h"

namespace {

using namespace Havlora;

// A tick source the test fires by hand.
class ManualTimer : public IRepeatingTimer {
public:
    void Start(std::chrono::milliseconds interval, Tick tick) override {
        // A second Start without a Stop between them throws, the same rule the last test expects
        // of ThreadRepeatingTimer.
        if (running_) {
            throw std::logic_error("already running");
        }
        interval_ = interval;
        tick_ = std::move(tick);
        running_ = true;
    }
    // Only the flag changes. The callback stays stored because Stop may be called from inside the
    // very tick that Fire is running.
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }

    // One tick, when the timer runs.
    bool Fire() {
        if (!running_) {
            return false;
        }
        tick_();
        // True even when the tick itself stopped the timer, so loops over Fire count the last tick
        // too.
        return true;
    }

    std::chrono::milliseconds interval_{0};

private:
    Tick tick_;
    bool running_ = false;
};

// The callback captures this, so a Results object must stay in place for as long as the context
// may raise results.
struct Results {
    std::vector<SemiSupervisedResult> received;
    void Join(ISemiSupervisedContext& context) {
        context.OnGridColoringUpdated().Add([this](const SemiSupervisedResult& r) { received.push_back(r); });
    }
};

TEST(FakeSemiSupervisedContext, RaisesTwentyCannedResultsHalfASecondApartThenStops) {
    auto timer = std::make_shared<ManualTimer>();
    auto context = BrushingContextFactory::CreateSemiSupervisedBrushingInterface(ZoneAmount::Zones16,
                                                                                 PrescribedArea::Left, timer);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->interval_, std::chrono::milliseconds(500));

    Results early;
    early.Join(*context);
    int fired = 0;
    // The count is tested first, so the loop ends after five ticks without firing a sixth.
    while (fired < 5 && timer->Fire()) {
        ++fired;
    }
    Results late; // joins after five ticks, so it gets the remaining fifteen
    late.Join(*context);
    while (timer->Fire()) {
        ++fired;
    }
    // The timer must be stopped within the twentieth tick; stopping one tick later would make this
    // count 21.
    EXPECT_EQ(fired, FakeSemiSupervisedContext::NB_TRIGGERS);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(early.received.size(), 20u);
    EXPECT_EQ(late.received.size(), 15u);
    for (const auto& result : early.received) {
        EXPECT_FALSE(result.currentGridColoring.has_value());
        // Made with Left, the canned results still prescribe Center.
        EXPECT_EQ(result.areaToPrescribe, PrescribedArea::Center);
        EXPECT_EQ(result.cellBeingColored, Cell(0, 0));
    }
    // The area passed to the factory is kept by the context itself, even though the results do not
    // carry it.
    EXPECT_EQ(dynamic_cast<FakeSemiSupervisedContext&>(*context).GetPrescribedArea(), PrescribedArea::Left);
}

TEST(FakeSemiSupervisedContext, TheAnalysisOperationsAreNotImplementedAndTheTimerStopsWithTheContext) {
    auto timer = std::make_shared<ManualTimer>();
    {
        FakeSemiSupervisedContext context(ZoneAmount::Zones6, PrescribedArea::Right, timer);
        EXPECT_THROW(context.AddRawData(RawData{}), TovixCore::NotImplementedError);
        EXPECT_THROW(context.ProcessFullBrushing(), TovixCore::NotImplementedError);
        EXPECT_TRUE(timer->Fire()); // no subscriber: nothing to raise, no harm
    }
    // The test shares ownership of the timer, so it can still ask about it once the context is
    // destroyed.
    EXPECT_FALSE(timer->IsRunning());
}

TEST(GridColoring, ReadsACellAndRefusesCellsOutsideTheGrid) {
    GridColoring grid({{10, 20, 30}, {40, 50, 60}});
    // The first index is the row and the second the column, so {1, 2} reads 60; {2, 0} is one row
    // too far and {0, 3} one column too far.
    EXPECT_EQ(grid.ColoringPercentageForCell({1, 2}), 60);
    EXPECT_THROW(grid.ColoringPercentageForCell({2, 0}), std::out_of_range);
    EXPECT_THROW(grid.ColoringPercentageForCell({0, 3}), std::out_of_range);
    EXPECT_THROW(grid.ColoringPercentageForCell({-1, 0}), std::out_of_range);
}

// The real timer ticks on a thread of its own; the test waits for ticks, not for time.
TEST(ThreadRepeatingTimer, TicksOnItsOwnThreadAndStopsFromInsideATick) {
    ThreadRepeatingTimer timer;
    std::mutex mutex;
    std::condition_variable done;
    int ticks = 0;
    std::thread::id tickThread;
    timer.Start(std::chrono::milliseconds(1), [&] {
        std::lock_guard lock(mutex);
        tickThread = std::this_thread::get_id();
        if (++ticks == 3) {
            // Runs on the worker thread with the mutex held, so Stop must return here without
            // waiting for the worker to end.
            timer.Stop();
            done.notify_all();
        }
    });
    {
        std::unique_lock lock(mutex);
        // The predicate covers a third tick that came before the wait began; the 30 seconds are
        // only an upper limit.
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(30), [&] { return ticks >= 3; }));
    }
    timer.Stop(); // joins the worker: no tick comes after this
    EXPECT_EQ(ticks, 3);
    EXPECT_NE(tickThread, std::this_thread::get_id());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_THROW(
        {
            timer.Start(std::chrono::milliseconds(1000), [] {});
            timer.Start(std::chrono::milliseconds(1000), [] {});
        },
        std::logic_error);
    // Ends the run begun by the first of the two Start calls, which the throwing second call
    // leaves active.
    timer.Stop();
}

} // namespace
