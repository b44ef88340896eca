/*
 * Checks how many fixed steps a frame runs and where they fall among the callbacks. Scaled frame
 * time adds up, each whole step length in it runs one FixedUpdate, and the remainder carries over
 * to later frames. Steps come after Start and before Update, so a component can count them and
 * settle the count in its Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

// Counts its fixed steps per frame and logs the order of its callbacks.
class Stepper : public engine::Component {
public:
    std::vector<int> perFrame;
    std::vector<std::string> order;
    bool fail = false;

protected:
    void Start() override { order.push_back("Start"); }
    void FixedUpdate() override {
        order.push_back("Fixed");
        ++steps_;
        // Thrown after the step is logged and counted, so failing steps still show in both lists.
        if (fail) {
            throw std::runtime_error("step broke");
        }
    }
    void Update() override {
        order.push_back("Update");
        // Update comes after the frame's steps, so the count is complete here and starts again
        // from 0.
        perFrame.push_back(steps_);
        steps_ = 0;
    }

private:
    int steps_ = 0;
};

struct FixedCase {
    const char* name;
    float deltaTime;
    float timeScale;
    // Its length also sets how many frames the case runs.
    std::vector<int> perFrame;
};

TEST(FixedUpdateTest, RunsAsManyStepsAsWholeFixedStepsFitInTheScaledTime) {
    // Steps are 0.02 s by default. With frames of 0.016 s the first is too short; the second
    // brings 0.032, one step with 0.012 left over. The remainder shrinks by 0.004 a frame until
    // the fifth uses it up, so the sixth has no step again.
    const std::vector<FixedCase> cases{
        {"frames shorter than a step", 0.016f, 1, {0, 1, 1, 1, 1, 0, 1}},
        {"frames of two and a half steps", 0.05f, 1, {2, 3, 2, 3}},
        {"time standing still", 0.05f, 0, {0, 0, 0}},
        {"half speed", 0.04f, 0.5f, {1, 1, 1}},
    };
    for (const FixedCase& c : cases) {
        engine::Engine engine;
        auto& stepper = engine.CreateObject("Stepper").AddComponent<Stepper>();
        engine.SetTimeScale(c.timeScale);
        engine.Run(static_cast<int>(c.perFrame.size()), c.deltaTime);
        EXPECT_EQ(stepper.perFrame, c.perFrame) << c.name;
        int total = 0;
        for (int n : c.perFrame) {
            total += n;
        }
        // The fixed clock counts whole steps only, without the remainder still waiting.
        EXPECT_NEAR(engine.GetTime().fixedTime, total * 0.02, 1e-6) << c.name;
    }
}

TEST(FixedUpdateTest, StepsComeAfterStartAndBeforeUpdateAndAFailingOneIsReported) {
    engine::Engine engine;
    std::vector<std::string> reports;
    auto keep =
        engine.onReport.Connect([&](engine::Severity, const std::string& text) { reports.push_back(text); });
    auto& stepper = engine.CreateObject("Stepper").AddComponent<Stepper>();
    stepper.fail = true;
    // Two steps fit. The first one's exception stops neither the second nor the Update, and each
    // failure gives its own report.
    engine.Tick(0.04f);
    EXPECT_EQ(stepper.order, (std::vector<std::string>{"Start", "Fixed", "Fixed", "Update"}));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("FixedUpdate"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("step broke"), std::string::npos) << reports[0];
}

TEST(FixedUpdateTest, TheStepLengthCanChangeButOnlyToAFinitePositiveOne) {
    engine::Engine engine;
    auto& stepper = engine.CreateObject("Stepper").AddComponent<Stepper>();
    engine.SetFixedDeltaTime(0.01f);
    engine.Tick(0.05f);
    EXPECT_EQ(stepper.perFrame, (std::vector<int>{5}));
    // NaN needs its own case: it compares false with everything, so a check for zero or less would
    // let it pass.
    for (float bad : {0.0f, -0.02f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        EXPECT_THROW(engine.SetFixedDeltaTime(bad), std::invalid_argument) << bad;
    }
    // A refused length leaves the earlier one in force.
    EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.01f);
}

TEST(FixedUpdateTest, ALongFrameWithoutFixedStepsOnlyMovesTheFixedClock) {
    engine::Engine engine;
    // This is 50,000 steps' worth of time, but no component is there to run them; the clock still
    // has to arrive within one step of 1000.
    engine.Tick(1000);
    EXPECT_NEAR(engine.GetTime().fixedTime, 1000, 0.02);
}

} // namespace
