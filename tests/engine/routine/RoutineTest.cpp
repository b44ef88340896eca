/*
 * Checks how routines are started, resumed and ended by the engine's ticks. StartRoutine runs the
 * body at once up to its first wait, and each later part runs inside a tick when its wait is over.
 * Log entries carry the frame number, so every expected list is a timetable. A routine also ends
 * with its component, by a stop or by an exception, and then leaves the engine's count.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    std::int64_t Frame() const { return GetEngine().GetTime().frameCount; }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }

    engine::Routine Timed() {
        Mark("start");
        co_await engine::WaitForSeconds(0.5);
        Mark("half");
        co_await engine::WaitForSeconds(0.1);
        Mark("done");
    }
    engine::Routine Frames() {
        Mark("a");
        co_await engine::NextFrame();
        Mark("b");
        co_await engine::NextFrame();
        Mark("c");
    }
    engine::Routine Realtime() {
        co_await engine::WaitForSecondsRealtime(0.3);
        Mark("real");
    }
    // Holds a reference to the caller's flag across frames, so the flag has to outlive the wait.
    engine::Routine Until(const bool& flag) {
        co_await engine::WaitUntil([&flag] { return flag; });
        Mark("until");
    }
    engine::Routine Throws() {
        // Waits first so that the exception comes out of a tick and not out of StartRoutine.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    engine::Engine engine;
    Runner& runner = engine.CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, TimedWaitsCountScaledSecondsInFixedSteps) {
    engine.Tick(0.1f);
    runner.StartRoutine(runner.Timed());
    engine.Run(10, 0.1f);
    // Started in frame 1, the 0.5 s take five frames of 0.1 s, to frame 6, and the last 0.1 s one
    // more.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start@1", "half@6", "done@7"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner.StartRoutine(runner.Frames());
    engine.Run(3, 0.1f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

TEST_F(RoutineTest, TimeScaleSlowsScaledWaitsButNotRealtimeOnes) {
    engine.SetTimeScale(0.5f);
    runner.StartRoutine(runner.Timed());
    runner.StartRoutine(runner.Realtime());
    engine.Run(10, 0.1f);
    // At half speed a tick counts 0.05 s, so 0.5 s take ten frames, while 0.3 s of real time take
    // three. The last scaled wait needs two more frames, so "done" is not in the list.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start@0", "real@3", "half@10"}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    bool flag = false;
    runner.StartRoutine(runner.Until(flag));
    engine.Run(2, 0.1f);
    // Set after frame 2 has run, so the check in frame 3 is the first to see it.
    flag = true;
    engine.Tick(0.1f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until@3"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponent) {
    runner.StartRoutine(runner.Timed());
    runner.Object().SetActive(false);
    engine.Run(10, 0.1f);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);

    // Activating the object again does not revive the stopped routine; the last entry below would
    // otherwise not be the new one's.
    runner.Object().SetActive(true);
    auto routine = runner.StartRoutine(runner.Frames());
    // The "a" is logged already, in frame 10 after the ten ticks above; the stop keeps back the
    // rest.
    runner.StopRoutine(routine);
    engine.Run(3, 0.1f);
    EXPECT_EQ(runner.log.back(), "a@10");
}

TEST_F(RoutineTest, ARoutineErrorEndsThatRoutineOnly) {
    std::vector<std::string> errors;
    engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Error) {
            errors.push_back(text);
        }
    });
    runner.StartRoutine(runner.Throws());
    runner.StartRoutine(runner.Frames());
    EXPECT_NO_THROW(engine.Run(2, 0.1f));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
    // The message holds the component's full type name, so renaming Runner or moving it out of
    // this namespace changes the text.
    EXPECT_EQ(errors,
              std::vector<std::string>{"routine of (anonymous namespace)::Runner on 'runner' failed: boom"});
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerNeverResumes) {
    runner.StartRoutine(runner.Frames());
    engine.Destroy(runner.Object());
    // From here on only the engine is asked, since runner may refer to a component that is gone.
    engine.Run(3, 0.1f);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace
