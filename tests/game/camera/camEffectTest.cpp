/*
 * Checks how a camera effect tints its image and places the circle of its face lock. The colour
 * comes from the world held by the ResourcesBank, the circle from a percentage and two offsets
 * kept as text in the settings. Both are applied when the effect starts, and setColor applies the
 * circle again along with a new colour. Without a world, neither the image nor the lock is
 * touched.
 */
#include "game/camera/camEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/camera/CircularUnlocker.h"
#include "bridge/camera/TovixWebCamImageUpdate.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/MapLevelConfig.h"
#include "game/progress/ResourcesBank.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::camEffect;
using Havlora::CircularUnlocker;

constexpr engine::Color kGreen{0.2f, 0.8f, 0.3f, 1};

// A camera-effect image with its face lock, and a world with a green effect being played.
class camEffectTest : public ::testing::Test {
protected:
    camEffectTest() {
        Havlora::MapLevelConfig world;
        world.levelName = "jungle";
        world.effectColor = kGreen;
        engine.CreateObject("ResourcesBank").AddComponent<Havlora::ResourcesBank>().SetWorldConfig(world);
        // A centre other than zero shows whether the effect moved the circle or left it alone.
        lock.posX = 3;
        lock.posY = 4;
    }
    // The lock is handed over before the tick, because the effect already places the circle when
    // it starts. Settings meant for that start must be in place before this call.
    camEffect& AddEffect() {
        auto& effect = effectObject.AddComponent<camEffect>();
        effect.circularUnlock = lock.WeakFromThis<CircularUnlocker>();
        engine.Tick(0.02f);
        return effect;
    }

    engine::Engine engine;
    // These references point into the engine, so it has to be declared, and thus built, before
    // them.
    engine::SceneObject& effectObject = engine.CreateObject("CamEffect");
    engine::Image& image = effectObject.AddComponent<engine::Image>();
    CircularUnlocker& lock = engine.CreateObject("Lock").AddComponent<CircularUnlocker>();
};

TEST_F(camEffectTest, TheSavedCalibrationPlacesTheLockCircle) {
    // The calibration: 540 wide over a 1080-wide reference, 20 right and 10 down from it.
    auto& reference = engine.CreateObject("Reference");
    reference.SetTag(Havlora::TovixWebCamImageUpdate::ImageReferenceTag);
    reference.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    engine.CreateObject("Camera").SetTag(Havlora::TovixWebCamImageUpdate::CameraRendererTag);
    auto& calibration = engine.CreateObject("Calibration");
    calibration.position = {20, -10, 0};
    calibration.AddComponent<engine::RectTransform>(engine::Vector2{540, 960});
    calibration.AddComponent<Havlora::TovixWebCamImageUpdate>();
    // The calibration runs a frame before the effect is added, so that its values are there when
    // the effect starts.
    engine.Tick(0.02f);

    auto& effect = AddEffect();
    EXPECT_EQ(image.color, kGreen) << "the world's effect colour at start";
    // 540 / 1080 gives a radius of 0.5. The offsets are scaled by the same share: 20 x 0.5 = 10
    // and -10 x 0.5 = -5.
    EXPECT_FLOAT_EQ(lock.percentRadius, 0.5f);
    EXPECT_FLOAT_EQ(lock.posX, 10);
    EXPECT_FLOAT_EQ(lock.posY, -5);

    effect.setColor(engine::Color::Red());
    EXPECT_EQ(image.color, engine::Color::Red());
}

TEST_F(camEffectTest, OffsetsThatHoldNoNumberLeaveTheCircleCentre) {
    struct Case {
        std::string x;
        std::string y;
        float posX;
        float posY;
    };
    // At 40 percent "12.5" becomes 12.5 x 0.4 = 5 and "1e2" becomes 40. The axes are read
    // separately: "oops" keeps y at 4 while x still moves. Text with more than one separator is
    // not a number, so the centre stays.
    const std::vector<Case> cases = {
        {"", "", 3, 4},
        {"12.5", "oops", 5, 4},
        {"1e2", "-0.5", 40, -0.2f},
        {"12,5", "-7,25", 5, -2.9f}, // a decimal comma from an older save
        {"1,2,3", "1.2,3", 3, 4},
    };
    engine.Settings().SetInt("pourcentMask", 40);
    auto& effect = AddEffect();
    for (const Case& c : cases) {
        // The centre is reset for each case; otherwise one that leaves it alone would show the
        // result of the case before.
        lock.posX = 3;
        lock.posY = 4;
        engine.Settings().SetString("maskX", c.x);
        engine.Settings().SetString("maskY", c.y);
        // setColor reads the settings again, so the cases can share one effect.
        effect.setColor(kGreen);
        EXPECT_FLOAT_EQ(lock.percentRadius, 0.4f);
        EXPECT_FLOAT_EQ(lock.posX, c.posX) << '"' << c.x << '"';
        EXPECT_FLOAT_EQ(lock.posY, c.posY) << '"' << c.y << '"';
    }
}

TEST_F(camEffectTest, WithoutALockOnlyTheImageIsTinted) {
    // The effect is added without AddEffect, so its link to the lock stays unset. The lock in the
    // scene keeps its radius of 1, although the settings ask for 40 percent.
    auto& effect = effectObject.AddComponent<camEffect>();
    engine.Settings().SetInt("pourcentMask", 40);
    engine.Tick(0.02f);
    effect.setColor(engine::Color::Black());
    EXPECT_EQ(image.color, engine::Color::Black());
    EXPECT_EQ(lock.percentRadius, 1);
}

// The photo booth and the gallery use the effect with no game: nothing to tint with, nothing fails.
TEST(camEffectOutsideAGameTest, WithoutAWorldItLogsAndLeavesTheImageAndTheLock) {
    for (const bool withBank : {false, true}) {
        SCOPED_TRACE(withBank ? "a bank playing no world" : "no bank at all");
        engine::Engine engine;
        test_support::ConsoleLog log{engine};
        std::vector<std::string> failures;
        engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
            if (severity == engine::Severity::Error) {
                failures.push_back(text);
            }
        });
        if (withBank) {
            engine.CreateObject("ResourcesBank").AddComponent<Havlora::ResourcesBank>();
        }
        auto& lock = engine.CreateObject("Lock").AddComponent<CircularUnlocker>();
        lock.posX = 3;
        // With a world this would set the radius to 0.4, so a radius still at 1 shows that the
        // lock was skipped.
        engine.Settings().SetInt("pourcentMask", 40);
        auto& object = engine.CreateObject("CamEffect");
        auto& image = object.AddComponent<engine::Image>();
        image.color = engine::Color::Red();
        object.AddComponent<camEffect>().circularUnlock = lock.WeakFromThis<CircularUnlocker>();
        engine.Tick(0.02f);

        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_EQ(image.color, engine::Color::Red());
        EXPECT_EQ(lock.percentRadius, 1);
        EXPECT_EQ(lock.posX, 3);
        // A missing bank and a bank without a world both give a single warning, not an error.
        EXPECT_EQ(log.Lines(Havlora::LogLevel::Warning).size(), 1u);
    }
}

} // namespace
