/*
 * Paints a small canvas into a texture and compares its pixels with the colours the image should
 * give. The fixture builds the canvas; the tests change the image's fields and paint again, with
 * no frame run in between. One test walks a table of fills, checking pixels against a shape
 * function and their total against a count. The other covers sprites, tint, group alpha and a
 * disabled image.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::FillMethod;
using engine::Vector2;

constexpr Color32 kRed{255, 0, 0, 255};

// A 20 x 20 canvas with one image over all of it.
struct ImageTest : ::testing::Test {
    ImageTest() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(Vector2{20, 20});
        auto& object = canvas.CreateChild("Image");
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        image = &object.AddComponent<engine::Image>(Color{1, 0, 0, 1});
    }

    engine::Texture2D Paint() const { return engine::CanvasPainter::Paint(canvas); }

    // Members are initialised in this order, before the constructor's body runs, so the engine
    // must stand ahead of the canvas it creates.
    engine::Engine engine;
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    engine::Image* image = nullptr;
};

// 1: must be painted, 0: must not, -1: on the edge of the fill, either.
using Shape = std::function<int(int x, int y)>;

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    int painted; // pixels, -1: not counted
    Shape shape;
};

TEST_F(ImageTest, AFilledImagePaintsOnlyItsFilledPart) {
    const auto all = [](int, int) { return 1; };
    const auto none = [](int, int) { return 0; };
    // Pixels with x == y lie on the 45 degree edge and may go either way. For the rest, `above`
    // picks the side: when it is true, (3, 8) must be painted and (8, 3) must not.
    const auto diagonal = [](bool above) {
        return [above](int x, int y) { return x == y ? -1 : ((y > x) == above ? 1 : 0); };
    };
    // Here y counts up from the bottom row. An amount of 0.25 fills 5 of the 20 columns, 100
    // pixels; 0.3 from the top fills 6 rows, y 14 to 19, 120 pixels. Clockwise from the right goes
    // downwards first, hence the bottom half. Origin 4 must give the same quarter as origin 0. The
    // diagonal cases carry no total, because their edge pixels are left open.
    const std::vector<FillCase> cases{
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 100,
         [](int x, int) { return x < 5; }},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 100,
         [](int x, int) { return x >= 15; }},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 200,
         [](int, int y) { return y < 10; }},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, 120,
         [](int, int y) { return y >= 14; }},
        {"a quarter from the top, clockwise", FillMethod::Radial360, 0, true, 0.25f, 100,
         [](int x, int y) { return x >= 10 && y >= 10; }},
        {"a quarter from the top, anticlockwise", FillMethod::Radial360, 0, false, 0.25f, 100,
         [](int x, int y) { return x < 10 && y >= 10; }},
        {"half from the right, clockwise", FillMethod::Radial360, 1, true, 0.5f, 200,
         [](int, int y) { return y < 10; }},
        {"three quarters from the top", FillMethod::Radial360, 0, true, 0.75f, 300,
         [](int x, int y) { return !(x < 10 && y >= 10); }},
        {"origin counted modulo", FillMethod::Radial360, 4, true, 0.25f, 100,
         [](int x, int y) { return x >= 10 && y >= 10; }},
        {"half about the bottom side", FillMethod::Radial180, 0, true, 0.5f, 200,
         [](int x, int) { return x < 10; }},
        {"half about the top side", FillMethod::Radial180, 2, true, 0.5f, 200,
         [](int x, int) { return x >= 10; }},
        {"half about the bottom-left corner", FillMethod::Radial90, 0, true, 0.5f, -1, diagonal(true)},
        {"half about the top-right corner, anticlockwise", FillMethod::Radial90, 2, false, 0.5f, -1,
         diagonal(true)},
        {"nothing filled", FillMethod::Radial360, 0, true, 0, 0, none},
        {"all filled", FillMethod::Radial90, 3, false, 1, 400, all},
        {"an amount above 1 reads as 1", FillMethod::Radial360, 0, true, 1.7f, 400, all},
        {"an amount below 0 reads as 0", FillMethod::Horizontal, 0, true, -0.5f, 0, none},
    };
    for (const FillCase& c : cases) {
        // All the fill fields are written for each case, so nothing carries over from the case
        // before.
        image->type = engine::ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const engine::Texture2D picture = Paint();
        int painted = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool red = picture.GetPixel32(x, y) == kRed;
                // Counted before the shape is asked, so the total takes in edge pixels as well.
                painted += red ? 1 : 0;
                const int expected = c.shape(x, y);
                if (expected >= 0) {
                    EXPECT_EQ(red, expected == 1) << c.name << " at (" << x << ", " << y << ")";
                }
            }
        }
        if (c.painted >= 0) {
            EXPECT_EQ(painted, c.painted) << c.name;
        }
    }
}

TEST_F(ImageTest, ASimpleImageIgnoresItsFillAndShowsItsSpriteTintedOrItsColour) {
    image->fillAmount = 0;
    EXPECT_EQ(Paint().GetPixel32(3, 3), kRed) << "a simple image paints whatever its fill";

    // Green on the left half, blue on the right, tinted half grey and seen through a half group.
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    texture->SetPixels(std::vector<Color>{Color{0, 1, 0, 1}, Color{0, 0, 1, 1}});
    image->sprite = std::make_shared<engine::Sprite>("halves", texture);
    image->color = Color{0.5f, 0.5f, 0.5f, 1};
    canvas.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::Texture2D picture = Paint();
    // The sprite's 1 is tinted to 0.5 and halved again by the group's alpha over black: 255 * 0.25
    // = 63.75, which rounds to 64. The result stays opaque because the background is.
    EXPECT_EQ(picture.GetPixel32(2, 10), (Color32{0, 64, 0, 255}));
    EXPECT_EQ(picture.GetPixel32(17, 10), (Color32{0, 0, 64, 255}));

    // A sprite that is only a name shows the flat colour.
    image->sprite = std::make_shared<engine::Sprite>("named only");
    // The group at half alpha is still on the canvas, so full yellow comes out as 255 * 0.5 =
    // 127.5, rounded to 128.
    image->color = Color{1, 1, 0, 1};
    picture = Paint();
    EXPECT_EQ(picture.GetPixel32(10, 10), (Color32{128, 128, 0, 255}));

    // With the image off, what remains is the opaque black that the blends above were worked out
    // against.
    image->SetEnabled(false);
    EXPECT_EQ(Paint().GetPixel32(10, 10), (Color32{0, 0, 0, 255}));
}

} // namespace
