#include "engine/ui/CanvasPainter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Pixels listed from the bottom row, as textures keep them.
std::shared_ptr<engine::Texture2D> Picture(int width, int height, const std::vector<Color>& pixels) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    texture->SetPixels(pixels);
    return texture;
}

// An element hung from its parent's bottom-left corner by its own bottom-left corner.
engine::SceneObject& AddImage(engine::SceneObject& parent, Vector2 at, Vector2 size,
                              std::shared_ptr<engine::Texture2D> texture) {
    auto& object = parent.CreateChild("Image");
    auto& rect = object.AddComponent<engine::RectTransform>(size);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = at;
    object.AddComponent<engine::RawImage>(std::move(texture));
    return object;
}

bool Near(Color32 actual, Color32 expected) {
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

#define EXPECT_PIXEL(picture, x, y, color)                                                                   \
    EXPECT_PRED2(Near, (picture).GetPixel32(x, y), engine::ToColor32(color))                                 \
        << "at (" << (x) << ", " << (y) << ")"

struct CanvasPainterTest : ::testing::Test {
    CanvasPainterTest() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(Vector2{10, 8});
    }

    engine::Engine engine;
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
};

TEST_F(CanvasPainterTest, PaintsImagesOverTheirRectanglesInHierarchyOrderBlendedByAlpha) {
    // 4 x 2 at (1, 1): its picture's bottom row red, top row yellow.
    AddImage(canvas, {1, 1}, {4, 2}, Picture(1, 2, {kRed, kYellow}));
    // Half-transparent blue 4 x 4 at (3, 2), over the first where they meet.
    auto& blue = AddImage(canvas, {3, 2}, {4, 4}, Picture(1, 1, {Color{0, 0, 1, 0.5f}}));
    // Its child fills its top-right quarter by anchors alone, and is painted after it.
    auto& quarter = blue.CreateChild("Quarter");
    auto& rect = quarter.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {1, 1};
    quarter.AddComponent<engine::RawImage>(Picture(1, 1, {kGreen}));
    // Hidden ones paint nothing.
    AddImage(canvas, {0, 0}, {10, 8}, Picture(1, 1, {kBlue})).SetActive(false);
    AddImage(canvas, {0, 0}, {10, 8}, Picture(1, 1, {kBlue}))
        .GetComponent<engine::RawImage>()
        ->SetEnabled(false);

    const engine::Texture2D picture = engine::CanvasPainter::Paint(canvas, kBlack);
    ASSERT_EQ(picture.Width(), 10);
    ASSERT_EQ(picture.Height(), 8);

    EXPECT_PIXEL(picture, 0, 0, kBlack);
    EXPECT_PIXEL(picture, 1, 1, kRed);
    EXPECT_PIXEL(picture, 2, 1, kRed);
    EXPECT_PIXEL(picture, 1, 2, kYellow);
    EXPECT_PIXEL(picture, 5, 1, kBlack); // right edge is exclusive
    EXPECT_PIXEL(picture, 1, 3, kBlack); // top edge too
    // Half blue over yellow, and over black.
    EXPECT_PIXEL(picture, 3, 2, (Color{127.0f / 255, 127.0f / 255, 128.0f / 255, 1}));
    EXPECT_PIXEL(picture, 3, 4, (Color{0, 0, 128.0f / 255, 1}));
    // The child over its parent: x 5..7, y 4..6.
    EXPECT_PIXEL(picture, 5, 4, kGreen);
    EXPECT_PIXEL(picture, 6, 5, kGreen);
    EXPECT_PIXEL(picture, 4, 5, (Color{0, 0, 128.0f / 255, 1}));
    EXPECT_PIXEL(picture, 7, 5, kBlack);
}

TEST_F(CanvasPainterTest, ATurnedImageTurnsAboutItsPivot) {
    // 4 x 2 centred on (5, 4): red on its left half, blue on its right; a quarter turn
    // anticlockwise puts the red below the pivot and the blue above.
    auto& object = canvas.CreateChild("Turned");
    object.AddComponent<engine::RectTransform>(Vector2{4, 2});
    object.AddComponent<engine::RawImage>(Picture(2, 1, {kRed, kBlue}));
    object.eulerAngles = {0, 0, 90};

    const engine::Texture2D picture = engine::CanvasPainter::Paint(canvas, kBlack);
    EXPECT_PIXEL(picture, 4, 2, kRed);
    EXPECT_PIXEL(picture, 5, 3, kRed);
    EXPECT_PIXEL(picture, 4, 4, kBlue);
    EXPECT_PIXEL(picture, 5, 5, kBlue);
    EXPECT_PIXEL(picture, 3, 4, kBlack); // covered before the turn
    EXPECT_PIXEL(picture, 6, 3, kBlack);
    EXPECT_PIXEL(picture, 4, 6, kBlack);
}

TEST(CanvasPainterSize, ThePictureTakesTheCanvasSizeAndBackground) {
    engine::Engine engine;
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>(Vector2{3.4f, 2.6f});
    const engine::Texture2D picture = engine::CanvasPainter::Paint(canvas, kGreen);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_PIXEL(picture, 2, 2, kGreen);
}

} // namespace
