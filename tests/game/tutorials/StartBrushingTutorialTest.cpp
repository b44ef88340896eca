/*
 * Drives a StartBrushingTutorial with raised brush sightings and with a direct
 * OnUlvoStartRunningHandler call, counting how often it says it is done. Each report ticks the
 * engine and then raises the event, so the tutorial sums the time of the frames in which the brush
 * was seen. Either route can finish the step, and whichever comes first must silence the other.
 */
#include "game/tutorials/StartBrushingTutorial.h"

#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::FaceDetectionManager;
using Havlora::LayerController;
using Havlora::StartBrushingTutorial;

// Six sightings add up to 0.18 s and leave the step open, while a seventh makes 0.21 s and ends
// it, so the loop counts below depend on this value.
constexpr float frame = 0.03f;
constexpr engine::Vector2 seen{0.1f, 0.1f};
constexpr engine::Vector2 unseen{0, 0};

class StartBrushingTutorialTest : public ::testing::Test {
protected:
    StartBrushingTutorialTest() {
        auto& object = engine.CreateObject("StartBrushing");
        object.AddComponent<LayerController>();
        tutorial = &object.AddComponent<StartBrushingTutorial>();
        // Connected before the first tick, so a done signal raised wrongly at start would be
        // counted as well.
        done = tutorial->OnTutorialDone().Connect([this] { ++doneCount; });
        engine.Tick(frame); // starts
    }

    // One frame in which the detector reports the brush base with that size.
    void Report(engine::Vector2 size) {
        engine.Tick(frame);
        FaceDetectionManager::OnToothbrushBasePosition.Raise({0.5f, 0.5f}, size);
    }

    engine::Engine engine;
    // The log and the scene are built from the engine, so it has to be declared before them.
    test_support::ConsoleLog log{engine};
    tutorial_test::LayeredScene scene{engine};
    StartBrushingTutorial* tutorial = nullptr;
    engine::Subscription done;
    int doneCount = 0;
};

TEST_F(StartBrushingTutorialTest, StartHidesEffectsAndProjectiles) {
    EXPECT_FALSE(scene.Shows("TovixFX"));
    EXPECT_FALSE(scene.Shows("Projectile"));
    EXPECT_TRUE(scene.Shows("Monsters"));
}

TEST_F(StartBrushingTutorialTest, EndsAtTheSeventhSightingOnceWithProjectilesStillHidden) {
    for (int i = 0; i < 5; ++i) {
        Report(unseen); // no sighting, no time
    }
    EXPECT_EQ(tutorial->Timer(), 0.0f);
    for (int i = 1; i <= 6; ++i) {
        Report(seen);
        Report(unseen); // gaps do not reset the sum
    }
    EXPECT_EQ(doneCount, 0);
    EXPECT_FALSE(scene.Shows("TovixFX"));

    Report(seen);
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(scene.Shows("TovixFX"));
    EXPECT_FALSE(scene.Shows("Projectile"));

    // Reports keep coming until the sequence removes the step: done is said once.
    Report(seen);
    Report(unseen);
    tutorial->OnUlvoStartRunningHandler();
    EXPECT_EQ(doneCount, 1);
}

TEST_F(StartBrushingTutorialTest, ToothbrushStartEndsAtOnceAndOnlyOnce) {
    tutorial->OnUlvoStartRunningHandler();
    EXPECT_EQ(doneCount, 1);
    EXPECT_TRUE(scene.Shows("TovixFX"));
    for (int i = 0; i < 10; ++i) {
        Report(seen);
    }
    EXPECT_EQ(doneCount, 1);
}

TEST_F(StartBrushingTutorialTest, DisabledStepHearsNoReports) {
    tutorial->SetEnabled(false);
    // Ten sightings would end an enabled step. A timer still at exactly 0 shows that none was
    // banked for later, and seven new ones are needed after enabling.
    for (int i = 0; i < 10; ++i) {
        Report(seen);
    }
    EXPECT_EQ(tutorial->Timer(), 0.0f);
    tutorial->SetEnabled(true);
    for (int i = 0; i < 7; ++i) {
        Report(seen);
    }
    EXPECT_EQ(doneCount, 1);
}

TEST(StartBrushingTutorialAloneTest, WithoutLayerControllerTheLookupIsLoggedAndTheStepStillEnds) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& tutorial = engine.CreateObject("Bare").AddComponent<StartBrushingTutorial>();
    int doneCount = 0;
    auto done = tutorial.OnTutorialDone().Connect([&] { ++doneCount; });
    engine.Tick(frame);
    // The missing component costs a single error at start, and the done signal below still goes
    // out.
    EXPECT_EQ(log.Errors().size(), 1u);
    tutorial.OnUlvoStartRunningHandler();
    EXPECT_EQ(doneCount, 1);
}

} // namespace
