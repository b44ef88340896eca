/*
 * Checks the spinner, which each frame moves a fill amount back and forth between 0 and 1, copies
 * it to the Image on the same object and turns that object. Time comes only from the dt given to
 * Tick, so every expected value can be worked out by hand. The other tests cover setting the
 * image's fill directly and having no image at all.
 */
#include "app/startup/LoadingCircle.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace {

using TovixApp::LoadingCircle;

TEST(LoadingCircleTest, FillsThenEmptiesTheOtherWayRoundReflectedAtEitherEndWhileTurning) {
    engine::Engine engine;
    auto& object = engine.CreateObject("LoadingCircle");
    auto& image = object.AddComponent<engine::Image>();
    image.type = engine::ImageType::Filled;
    auto& circle = object.AddComponent<LoadingCircle>();

    struct Step {
        float dt;
        float fill;
        bool clockwise;
        // 1 while the fill grows, -1 while it shrinks. Landing exactly on 1.0 in the second step
        // does not flip it; only going past the end does.
        float sign;
    };
    // Speed 1 from 0: 1.3 over the top shows 0.7 going down, 0.3 under the bottom
    // shows 0.3.
    const Step steps[] = {{0.5f, 0.5f, true, 1},
                          {0.5f, 1.0f, true, 1},
                          {0.3f, 0.7f, false, -1},
                          {0.5f, 0.2f, false, -1},
                          {0.5f, 0.3f, true, 1}};
    float turned = 0;
    for (const Step& step : steps) {
        engine.Tick(step.dt);
        // The turn is 10 degrees a second and keeps its direction when the fill reverses: 2.3
        // seconds over all steps give 23 degrees.
        turned += 10.0f * step.dt;
        EXPECT_NEAR(image.fillAmount, step.fill, 1e-5f);
        EXPECT_NEAR(circle.FillAmount(), step.fill, 1e-5f);
        EXPECT_EQ(image.fillClockwise, step.clockwise);
        EXPECT_EQ(circle.Sign(), step.sign);
        EXPECT_NEAR(object.eulerAngles.z, turned, 1e-4f);
    }
}

TEST(LoadingCircleTest, SettingTheFillLeavesTheSpinnersOwnCountAlone) {
    engine::Engine engine;
    auto& object = engine.CreateObject("LoadingCircle");
    auto& image = object.AddComponent<engine::Image>();
    auto& circle = object.AddComponent<LoadingCircle>();
    engine.Tick(0.25f);
    circle.SetFilledAmount(0.9f, false);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.9f);
    EXPECT_FALSE(image.fillClockwise);
    // The count still holds the 0.25 from the one frame at speed 1, and its direction is
    // unchanged, though the image shows 0.9.
    EXPECT_FLOAT_EQ(circle.FillAmount(), 0.25f);
    EXPECT_EQ(circle.Sign(), 1.0f);
}

TEST(LoadingCircleTest, WithoutAnImageItTurnsItselfOff) {
    engine::Engine engine;
    auto& circle = engine.CreateObject("LoadingCircle").AddComponent<LoadingCircle>();
    circle.SetFilledAmount(0.5f, true); // nothing to fill: no effect
    engine.Tick(0.25f);
    EXPECT_FALSE(circle.Enabled());
    // The frame lasted 0.25 seconds, yet the count has not moved from 0.
    EXPECT_EQ(circle.FillAmount(), 0.0f);
}

} // namespace
