/*
 * Drives the marker that follows the detected brush, using brush regions and "no brush" messages
 * raised directly between ticks. The fixture builds the camera picture and lets one frame pass to
 * obtain the marker, and the tests then watch its position, visibility and destruction. Visibility
 * depends on a count of messages in a row without a brush and on the pause.
 */
#include "game/toothbrush/ToothbrushTrackingFeedback.h"

#include <gtest/gtest.h>

#include "game/toothbrush/CameraPicture.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ToothbrushTrackingFeedback;
using toothbrush_test::Brush;
using toothbrush_test::NoBrush;

class TrackingTest : public ::testing::Test {
protected:
    TrackingTest() {
        toothbrush_test::BuildPicture(engine);
        auto& object = engine.CreateObject("Toothbrush");
        feedback = &object.AddComponent<ToothbrushTrackingFeedback>();
        feedback->effect = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Marker");
        };
        // The effect has to be set before this tick, and the marker is read after it, once the
        // feedback has had a frame to make it.
        engine.Tick(dt);
        marker = feedback->EffectInstance();
    }

    float dt = 0.1f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    ToothbrushTrackingFeedback* feedback = nullptr;
    engine::SceneObject* marker = nullptr;
};

TEST_F(TrackingTest, TheMarkerSitsAtTheSceneRootAndFollowsTheBrush) {
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Parent()->Parent(), nullptr); // under a root of its own, not the feedback's
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    EXPECT_EQ(marker->position, (engine::Vector3{5, 12, toothbrush_test::nearClip}));
}

TEST_F(TrackingTest, HidesFromTheTenthMessageInARowWithoutBrushAndShowsAtTheNextRegion) {
    // No tick runs in this loop, so nbFrame counts messages, not engine frames.
    for (int i = 0; i < 9; ++i) {
        NoBrush();
    }
    EXPECT_TRUE(marker->ActiveSelf());
    NoBrush();
    EXPECT_EQ(feedback->nbFrame, 10);
    EXPECT_FALSE(marker->ActiveSelf());

    feedback->Pause(true);
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    // A region resets the count even while paused; only showing the marker is held back, so
    // another region follows the unpause.
    EXPECT_EQ(feedback->nbFrame, 0);
    EXPECT_FALSE(marker->ActiveSelf()); // not while paused
    feedback->Pause(false);
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    EXPECT_TRUE(marker->ActiveSelf());

    // A region in between starts the count again.
    for (int i = 0; i < 9; ++i) {
        NoBrush();
    }
    // Nine misses, a region, then one miss: the count stands at 1, not 10, so the marker stays.
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    NoBrush();
    EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(TrackingTest, ReleaseDestroysTheMarkerAndTheFeedback) {
    // Handles are taken before the release because the raw pointers can't be asked once their
    // objects are gone.
    engine::ObjectHandle markerHandle = marker->Handle();
    engine::ObjectHandle holder = marker->Parent()->Handle();
    engine::ObjectHandle own = feedback->Object().Handle();
    feedback->Release();
    engine.Tick(dt);
    EXPECT_TRUE(markerHandle.expired());
    EXPECT_TRUE(holder.expired());
    EXPECT_TRUE(own.expired());
}

} // namespace
