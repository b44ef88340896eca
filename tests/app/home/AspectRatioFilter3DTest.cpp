/*
 * Checks how an object's scale is corrected when the screen's width-to-height ratio differs from a
 * reference one. The factor is first tested alone as a static calculation, then through the
 * component, which reads the engine's Screen service and writes the object's local scale. The last
 * test covers an engine with no such service.
 */
#include "app/home/AspectRatioFilter3D.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using TovixApp::AspectRatioFilter3D;

TEST(AspectRatioFilter3DTest, TheFactorIsOneLessTheRatioGapRoundedAwayFromZeroToATenth) {
    struct Case {
        Vector2 reference;
        Vector2 screen;
        bool limitLower;
        float expected;
    };
    // For 1080 x 2340 the gap is 0.5625 - 0.4615 = 0.1010, rounded away from zero to 0.2, so the
    // factor is 0.8. The limit turns 1.2 into 1 but leaves 0.8 as it is. A screen of 0 x 0 gives
    // 1.
    const Case cases[] = {
        {{1080, 1920}, {768, 1024}, false, 1.2f}, // 0.5625 - 0.75 = -0.1875 -> -0.2
        {{1080, 1920}, {768, 1024}, true, 1},
        {{1080, 1920}, {720, 1280}, false, 1},     // the design ratio
        {{750, 1334}, {375, 667}, false, 1},       // the same ratio in other numbers
        {{1080, 1920}, {690, 800}, false, 1.3f},   // a gap of exactly -0.3, whatever the last bits say
        {{1080, 1920}, {1080, 2340}, false, 0.8f}, // 0.1010 -> 0.2
        {{1080, 1920}, {1080, 2340}, true, 0.8f},
        {{1080, 1920}, {1000, 1600}, false, 1.1f}, // -0.0625 -> -0.1
        {{1080, 1920}, {0, 0}, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AspectRatioFilter3D::Factor(c.reference, c.screen, c.limitLower), c.expected)
            << c.screen.x << "x" << c.screen.y << " limit " << c.limitLower;
    }
}

TEST(AspectRatioFilter3DTest, WhenEnabledScalesTheChosenAxisOrBothWithKeepRatio) {
    struct Case {
        bool invertAxis;
        bool keepRatio;
        Vector3 expected;
    };
    const Case cases[] = {
        {false, false, {1.2f, 1, 1}},
        {true, false, {1, 1.2f, 1}},
        {false, true, {1.2f, 1.2f, 1}},
        {true, true, {1.2f, 1.2f, 1}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.Services().Bind(std::make_shared<engine::Screen>(768, 1024));
        auto& object = engine.CreateObject("Island");
        // Starting from 3 shows that the scale is replaced, not multiplied: the axes not chosen, z
        // included, end at 1.
        object.localScale = {3, 3, 3};
        auto& filter = object.AddComponent<AspectRatioFilter3D>();
        filter.referenceResolution = {1080, 1920};
        filter.invertAxis = c.invertAxis;
        filter.keepRatio = c.keepRatio;
        // Switching off and on before the tick must not apply the factor twice, which would give
        // 1.44.
        filter.SetEnabled(false);
        filter.SetEnabled(true);
        engine.Tick(1.0f / 60);
        EXPECT_FLOAT_EQ(object.localScale.x, c.expected.x) << c.invertAxis << c.keepRatio;
        EXPECT_FLOAT_EQ(object.localScale.y, c.expected.y) << c.invertAxis << c.keepRatio;
        EXPECT_FLOAT_EQ(object.localScale.z, c.expected.z);
    }
}

TEST(AspectRatioFilter3DTest, WithoutAScreenTheScaleIsLeftAndAWarningSaysWhy) {
    engine::Engine engine;
    int warnings = 0;
    // Only warnings are counted; reports of other severities pass unnoticed.
    engine.onReport.Add([&](engine::Severity severity, const std::string&) {
        warnings += severity == engine::Severity::Warning ? 1 : 0;
    });
    auto& object = engine.CreateObject("Island");
    object.AddComponent<AspectRatioFilter3D>();
    engine.Tick(1.0f / 60);
    EXPECT_EQ(object.localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(warnings, 1);
}

} // namespace
