/*
 * Checks what the toothbrush feedbacks share: turning the detected brush region into a point in
 * the scene, listening while enabled, and copying their settings to another object. The region's
 * middle is kept as an image ratio and then placed on the world rectangle of the camera panel,
 * which is found by its tag. Where a test needs a feedback with that panel, it builds the picture
 * before making the feedback.
 */
#include "game/toothbrush/ToothbrushFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "game/toothbrush/CameraPicture.h"
#include "game/toothbrush/ToothbrushBeamFeedback.h"
#include "game/toothbrush/ToothbrushProjectileFeedback.h"
#include "game/toothbrush/ToothbrushTrackingFeedback.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ToothbrushFeedback;
using Havlora::ToothbrushTrackingFeedback;
using toothbrush_test::Brush;
using toothbrush_test::nearClip;

class ToothbrushFeedbackTest : public ::testing::Test {
protected:
    ToothbrushFeedback& Make() {
        auto& feedback = engine.CreateObject("Toothbrush").AddComponent<ToothbrushTrackingFeedback>();
        // By the end of this first frame the feedback has looked for its panel and canvas, so a
        // picture has to exist before Make is called.
        engine.Tick(dt);
        return feedback;
    }

    float dt = 0.1f;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

TEST_F(ToothbrushFeedbackTest, TheBrushRegionLandsOnTheCameraPanel) {
    toothbrush_test::BuildPicture(engine);
    auto& feedback = Make();
    EXPECT_FALSE(feedback.CameraRendererPanel.expired());
    EXPECT_EQ(feedback.Canvas.lock()->Object().Name(), "Canvas");

    struct Case {
        engine::Vector2 position;
        engine::Vector2 size;
        engine::Vector2 center;
        engine::Vector3 world;
    };
    // The middle is the corner plus half the size: 0.4 + 0.1 = 0.5 and 0.3 + 0.1 = 0.4. Image y
    // runs down and world y up, so that lands at 0.5 * 10 = 5 and (1 - 0.4) * 20 = 12. The last
    // row relies on the row before it.
    const std::vector<Case> cases = {
        {{0.4f, 0.3f}, {0.2f, 0.2f}, {0.5f, 0.4f}, {5, 12, nearClip}},
        {{0, 0}, {0, 0.2f}, {0, 0.1f}, {0, 18, nearClip}}, // a corner at 0 is still a region
        {{0.9f, 0.9f}, {0.1f, 0.1f}, {0.95f, 0.95f}, {9.5f, 1, nearClip}},
        // No brush seen: the last position stays.
        {{0, 0}, {0, 0}, {0, 0}, {9.5f, 1, nearClip}},
    };
    for (const Case& c : cases) {
        Brush(c.position, c.size);
        EXPECT_NEAR(feedback.RoiCenter.x, c.center.x, 1e-5f);
        EXPECT_NEAR(feedback.RoiCenter.y, c.center.y, 1e-5f);
        EXPECT_NEAR(feedback.Position.x, c.world.x, 1e-4f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(feedback.Position.y, c.world.y, 1e-4f) << c.position.x << "," << c.position.y;
        // Depth is the camera's near plane, whatever the region.
        EXPECT_EQ(feedback.Position.z, c.world.z);
    }
}

TEST_F(ToothbrushFeedbackTest, AScaledPanelGivesItsWorldRectangle) {
    toothbrush_test::BuildPicture(engine);
    engine::SceneObject* panel = engine.FindWithTag("CameraRenderer");
    panel->position = {-2, 3, 0};
    panel->localScale = {2, 0.5f, 1};
    // With the pivot at 0, 0 the corner is the position; the size is 10 * 2 by 20 * 0.5.
    EXPECT_EQ(ToothbrushFeedback::WorldRectOf(*panel->GetComponent<engine::RectTransform>()),
              (engine::Rect{-2, 3, 20, 10}));
}

TEST_F(ToothbrushFeedbackTest, ListensOnlyWhileEnabledAndLogsAMissingPicture) {
    auto& feedback = Make();
    // The test's debug console brings a canvas of its own, so only the panel is missing.
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Info), (std::vector<std::string>{"CameraRenderer not found"}));
    Brush({0.4f, 0.3f}, {0.2f, 0.2f});
    EXPECT_NEAR(feedback.RoiCenter.x, 0.5f, 1e-5f);
    EXPECT_EQ(feedback.Position, (engine::Vector3{})); // nowhere to place it

    feedback.SetEnabled(false);
    // If heard, this would move the middle to 0.9.
    Brush({0.8f, 0.8f}, {0.2f, 0.2f});
    EXPECT_NEAR(feedback.RoiCenter.x, 0.5f, 1e-5f);
}

TEST_F(ToothbrushFeedbackTest, CopiesCarryTheFieldsOfBothLevels) {
    // The world's configuration holds its templates off the scene.
    auto held = std::make_shared<Havlora::ToothbrushProjectileFeedback>();
    auto& source = *held;
    source.UseFakedToothbrushPosition = false;
    source.ProjectileSpeed = 3;
    source.FireRate = 0.5f;
    source.Timethreshold = 0.1f;
    source.AccIn = 7; // state, not a field: not copied
    auto& target = engine.CreateObject("Toothbrush");
    // The call names the base type, yet the copy has to be of the source's own class and carry
    // that class's fields.
    ToothbrushFeedback& copy =
        TovixCore::ComponentTools::CopyComponentToObject<ToothbrushFeedback>(source, target);
    auto* projectile = dynamic_cast<Havlora::ToothbrushProjectileFeedback*>(&copy);
    ASSERT_NE(projectile, nullptr);
    EXPECT_FALSE(projectile->UseFakedToothbrushPosition);
    EXPECT_EQ(projectile->ProjectileSpeed, 3);
    EXPECT_EQ(projectile->FireRate, 0.5f);
    EXPECT_EQ(projectile->Timethreshold, 0.1f);
    EXPECT_EQ(projectile->AccIn, 0);

    auto& beam = engine.CreateObject("Beam").AddComponent<Havlora::ToothbrushBeamFeedback>();
    beam.BeamObjectName = "Ray";
    beam.Attractivity = 9;
    // A copy of the wrong class makes the reference cast throw, which fails the test.
    auto& beamCopy = dynamic_cast<Havlora::ToothbrushBeamFeedback&>(
        TovixCore::ComponentTools::CopyComponentToObject<ToothbrushFeedback>(beam, target));
    EXPECT_EQ(beamCopy.BeamObjectName, "Ray");
    EXPECT_EQ(beamCopy.Attractivity, 9);
    // Not set on this source, so the default true is what arrives.
    EXPECT_TRUE(beamCopy.UseFakedToothbrushPosition);
}

} // namespace
