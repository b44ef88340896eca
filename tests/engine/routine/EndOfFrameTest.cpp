/*
 * Checks when a routine waiting for the end of the frame resumes: after all updates and after
 * routines waiting for the next frame. A wait begun during a frame ends with that frame; one begun
 * outside a frame, or in the end-of-frame pass itself, ends with the next. Entries carry the frame
 * number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using Log = std::vector<std::string>;

class Runner : public engine::Component {
public:
    // Both runners write to the fixture's one log, so it shows the order across components.
    explicit Runner(Log& log) : log_(log) {}

    std::function<void()> onUpdate;

    void Mark(const std::string& what) {
        log_.push_back(what + "@" + std::to_string(GetEngine().GetTime().frameCount));
    }

    engine::Routine AtEndTwice() {
        Mark("start");
        co_await engine::WaitForEndOfFrame();
        Mark("end");
        co_await engine::WaitForEndOfFrame();
        Mark("again");
    }
    engine::Routine Frames() {
        Mark("a");
        co_await engine::NextFrame();
        Mark("b");
        co_await engine::NextFrame();
        Mark("c");
    }
    // Each step starts the next one from inside the end-of-frame pass.
    engine::Routine Chain(int left) {
        co_await engine::WaitForEndOfFrame();
        Mark("chain" + std::to_string(left));
        if (left > 1) {
            // The new routine runs to its own wait while this pass is still going. That wait must
            // go to the next frame, or the whole chain would finish in one.
            StartRoutine(Chain(left - 1));
        }
    }

protected:
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }

private:
    Log& log_;
};

struct EndOfFrameTest : ::testing::Test {
    engine::Engine engine;
    Log log;
    Runner& runner = engine.CreateObject("runner").AddComponent<Runner>(log);
    Runner& later = engine.CreateObject("later").AddComponent<Runner>(log);
};

TEST_F(EndOfFrameTest, AWaitStartedInAnUpdateResumesThatFrameAfterTheUpdatesAndTheOtherRoutines) {
    runner.StartRoutine(runner.Frames());
    runner.onUpdate = [this] {
        if (engine.GetTime().frameCount == 1) {
            runner.StartRoutine(runner.AtEndTwice());
        }
    };
    later.onUpdate = [this] { later.Mark("update"); };
    engine.Run(2, 0.1f);
    // In frame 1 the wait begins in the first update, yet the other component's update and the
    // next-frame routine (b) come before its end. The second wait begins in that end pass, so
    // "again" belongs to frame 2.
    EXPECT_EQ(log, (Log{"a@0", "start@1", "update@1", "b@1", "end@1", "update@2", "c@2", "again@2"}));
}

TEST_F(EndOfFrameTest, OutsideAFrameOrFromTheEndOfFramePassItIsTheNextFramesEnd) {
    runner.StartRoutine(runner.Chain(3));
    EXPECT_TRUE(log.empty());
    engine.Run(3, 0.1f);
    EXPECT_EQ(log, (Log{"chain3@1", "chain2@2", "chain1@3"}));
}

TEST_F(EndOfFrameTest, AWaitStoppedBeforeTheEndOfItsFrameNeverResumes) {
    runner.onUpdate = [this] {
        if (engine.GetTime().frameCount == 1) {
            runner.StartRoutine(runner.AtEndTwice());
        }
    };
    // This component updates after runner, so the wait has begun when runner is disabled, and the
    // frame's end is still to come.
    later.onUpdate = [this] {
        if (engine.GetTime().frameCount == 1) {
            runner.SetEnabled(false);
        }
    };
    engine.Run(3, 0.1f);
    EXPECT_EQ(log, (Log{"start@1"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace
