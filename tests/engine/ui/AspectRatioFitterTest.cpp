/*
 * Checks that a fitter sizes its own rectangle from a width-to-height ratio, either from one of
 * its sides or against the parent's size. One test runs a table of modes and ratios, each in a
 * fresh engine for one tick; the other keeps a single object and changes its inputs between
 * updates. Sizes are set during Tick, or at once by Apply, so a result is read only after one of
 * them.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::AspectRatioFitter;
using engine::Vector2;
using Mode = AspectRatioFitter::AspectMode;

// A 400 x 300 picture in a 1000 x 500 parent.
TEST(AspectRatioFitterTest, KeepsTheRatioBySideOrAgainstTheParent) {
    struct Case {
        Mode mode;
        float ratio;
        Vector2 size;
    };
    // The parent's own ratio is 2. Ratio 1 fits by height, 500 x 1 = 500 wide, and envelops by
    // width, 1000 / 1 = 1000 high; ratio 4 swaps the two sides.
    const Case cases[] = {
        {Mode::None, 2, {400, 300}},
        {Mode::WidthControlsHeight, 2, {400, 200}},
        {Mode::HeightControlsWidth, 2, {600, 300}},
        {Mode::FitInParent, 1, {500, 500}}, // a wider parent: the heights agree
        {Mode::FitInParent, 4, {1000, 250}},
        {Mode::EnvelopeParent, 1, {1000, 1000}},
        {Mode::EnvelopeParent, 4, {2000, 500}},
        {Mode::WidthControlsHeight, 0, {400, 300}}, // no ratio: left alone
        {Mode::FitInParent, -1, {400, 300}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& parent = engine.CreateObject("Frame");
        parent.AddComponent<engine::RectTransform>(Vector2{1000, 500});
        auto& object = parent.CreateChild("Picture");
        auto& rect = object.AddComponent<engine::RectTransform>(Vector2{400, 300});
        // Starts off centre, so that the check for (0, 0) below can fail.
        rect.anchoredPosition = {30, 40};
        auto& fitter = object.AddComponent<AspectRatioFitter>();
        fitter.aspectMode = c.mode;
        fitter.aspectRatio = c.ratio;
        engine.Tick(1.0f / 60);
        EXPECT_EQ(rect.RectSize(), c.size) << static_cast<int>(c.mode) << " " << c.ratio;
        if (c.ratio > 0 && (c.mode == Mode::FitInParent || c.mode == Mode::EnvelopeParent)) {
            EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 0})) << "centred";
        }
    }
}

TEST(AspectRatioFitterTest, FollowsALaterChangeOfTheControllingSide) {
    engine::Engine engine;
    auto& object = engine.CreateObject("Avatar");
    auto& rect = object.AddComponent<engine::RectTransform>(Vector2{300, 300});
    auto& fitter = object.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = Mode::WidthControlsHeight;
    fitter.aspectRatio = 0.5f;
    engine.Tick(1.0f / 60);
    EXPECT_EQ(rect.sizeDelta, (Vector2{300, 600}));
    rect.sizeDelta.x = 100;
    engine.Tick(1.0f / 60);
    EXPECT_EQ(rect.sizeDelta, (Vector2{100, 200}));
    // No tick follows: Apply alone gives 100 / 2 = 50.
    fitter.aspectRatio = 2;
    fitter.Apply();
    EXPECT_EQ(rect.sizeDelta, (Vector2{100, 50}));
}

} // namespace
