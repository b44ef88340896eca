/*
 * Gives each screen size its own engine and checks the match value the scaler chooses when it is
 * enabled.
 */
#include "app/home/UICanvasScreenScaler.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

TEST(UICanvasScreenScalerTest, MatchesTheHeightOnScreensAtLeastAsWideAsTheDesignAndTheWidthOtherwise) {
    struct Case {
        int width;
        int height;
        float match;
    };
    // The design ratio is 1080/1920 = 0.5625. 768/1024 = 0.75 is wider and 720/1280 equals it, so
    // both give 1; 1080/2340 is about 0.46, so it gives 0.
    const Case cases[] = {{768, 1024, 1}, {720, 1280, 1}, {1080, 2340, 0}};
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.Services().Bind(std::make_shared<engine::Screen>(c.width, c.height));
        auto& scaler = engine.CreateObject("Canvas").AddComponent<TovixApp::UICanvasScreenScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.matchWidthOrHeight = 0.5f;
        scaler.SetEnabled(false);
        scaler.SetEnabled(true);
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
}

} // namespace
