/*
 * Paints small canvases into textures and checks single pixels or the extent of what was painted.
 * The first fixture holds a 10 x 8 canvas for images, the second a 120 x 60 canvas with one text;
 * their tests add or change elements, call CanvasPainter::Paint and read the returned picture.
 * Paint works from the scene as it stands at the call, so no tick is run and a change needs
 * another Paint to show. Pixel (0, 0) is the bottom-left one. Both fixtures' tests paint on black,
 * which the text checks rely on to tell glyphs from background.
 */
#include "engine/ui/CanvasPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    // Anchors and pivot all at (0, 0) make the anchored position the element's bottom-left corner
    // in its parent's units, so pixel ranges can be read off: a width of 4 at x 1 covers pixels 1
    // to 4.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = at;
    object.AddComponent<engine::RawImage>(std::move(texture));
    return object;
}

bool Near(Color32 actual, Color32 expected) {
    // A blended channel may round either way: half of 255 can come out as 127 or 128, so a
    // difference of one passes.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

// A macro rather than a function, so that a failure is reported at the line of the check. A colour
// written out with braces needs parentheses around it, since the preprocessor splits arguments at
// its commas.
#define EXPECT_PIXEL(picture, x, y, color)                                                                   \
    EXPECT_PRED2(Near, (picture).GetPixel32(x, y), engine::ToColor32(color))                                 \
        << "at (" << (x) << ", " << (y) << ")"

struct CanvasPainterTest : ::testing::Test {
    CanvasPainterTest() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(Vector2{10, 8});
    }

    engine::Engine engine;
    // Must stay below the engine: members are initialised in the order they are declared, and this
    // one calls into it. The constructor's body runs after both.
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
};

TEST_F(CanvasPainterTest, PaintsImagesOverTheirRectanglesInHierarchyOrderBlendedByAlpha) {
    // 4 x 2 at (1, 1): its picture's bottom row red, top row yellow.
    AddImage(canvas, {1, 1}, {4, 2}, Picture(1, 2, {kRed, kYellow}));
    // Half-transparent blue 4 x 4 at (3, 2), over the first where they meet.
    auto& blue = AddImage(canvas, {3, 2}, {4, 4}, Picture(1, 1, {Color{0, 0, 1, 0.5f}}));
    // Its child fills its top-right quarter by anchors alone, and is painted after it.
    auto& quarter = blue.CreateChild("Quarter");
    // No size is given, so the anchors from half to full span leave it exactly 2 x 2 units of the
    // 4 x 4 parent.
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
    // Here the blue lies above the yellow row, which ends at y 3, so half of its 255 shows alone
    // over black.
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
    // Turned, the 4 x 2 rectangle spans x 4 to 6 and y 2 to 6 instead of x 3 to 7 and y 3 to 5.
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
    // Rounded to the nearest whole pixel: 3.4 gives 3 and 2.6 gives 3, so cutting off the fraction
    // would fail the height.
    canvas.AddComponent<engine::RectTransform>(Vector2{3.4f, 2.6f});
    const engine::Texture2D picture = engine::CanvasPainter::Paint(canvas, kGreen);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_PIXEL(picture, 2, 2, kGreen);
}

// A 120 x 60 canvas, black, with one text on a 100 x 40 rectangle at (10, 10).
struct CanvasPainterTextTest : ::testing::Test {
    CanvasPainterTextTest() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(Vector2{120, 60});
        auto& object = canvas.CreateChild("Label");
        auto& rect = object.AddComponent<engine::RectTransform>(Vector2{100, 40});
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {10, 10};
        text = &object.AddComponent<engine::Text>("Hello");
        text->fontSize = 16;
    }

    // The pixels anything was painted on, and the box around them.
    struct Ink {
        std::vector<std::pair<int, int>> at;
        // With no ink these stay crossed, left above right, so the box means something only when
        // the list is not empty; the first painted pixel replaces all four.
        int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
        float CentreX() const { return (left + right) / 2.0f; }
        float CentreY() const { return (bottom + top) / 2.0f; }
    };
    static Ink InkOf(const engine::Texture2D& picture) {
        Ink ink;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const Color32 c = picture.GetPixel32(x, y);
                // The picture is painted on black, so any channel above zero is ink; text painted
                // black would not be seen.
                if (c.r > 0 || c.g > 0 || c.b > 0) {
                    ink.at.emplace_back(x, y);
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y);
                    ink.top = std::max(ink.top, y);
                }
            }
        }
        return ink;
    }
    engine::Texture2D Paint() const { return engine::CanvasPainter::Paint(canvas, kBlack); }

    engine::Engine engine;
    engine::SceneObject& canvas = engine.CreateObject("Canvas");
    engine::Text* text = nullptr;
};

TEST_F(CanvasPainterTextTest, GlyphsArePaintedInTheTextsColourInsideItsRectangleOnly) {
    text->color = Color{0, 1, 0, 1};
    const engine::Texture2D picture = Paint();
    const Ink ink = InkOf(picture);
    ASSERT_GT(ink.at.size(), 40u) << "five glyphs show";
    int solid = 0;
    for (const auto& [x, y] : ink.at) {
        const Color32 c = picture.GetPixel32(x, y);
        EXPECT_TRUE(c.r == 0 && c.b == 0) << "only the text's colour, at (" << x << ", " << y << ")";
        // Pixels a glyph covers only in part stay below 255, so this counts the fully covered
        // ones.
        solid += c.g == 255 ? 1 : 0;
    }
    EXPECT_GT(solid, 10) << "glyph cores take the full colour";
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 110);
    EXPECT_GE(ink.bottom, 10);
    EXPECT_LT(ink.top, 50);

    // Half the colour's alpha, and a group's half over that: a quarter at most.
    text->color = Color{0, 1, 0, 0.5f};
    canvas.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    const engine::Texture2D faint = Paint();
    int brightest = 0;
    for (const auto& [x, y] : InkOf(faint).at) {
        brightest = std::max(brightest, static_cast<int>(faint.GetPixel32(x, y).g));
    }
    // 0.5 x 0.5 x 255 = 63.75, which rounds to 64 where a glyph covers the whole pixel; the
    // brightest pixel is compared because edge pixels are fainter.
    EXPECT_EQ(brightest, 64);

    text->text = "a line much longer than the rectangle is wide, and then some";
    text->color = Color{1, 1, 1, 1};
    // The group stays on the canvas, so its alpha has to be put back or the long text would be
    // painted at half.
    canvas.GetComponent<engine::CanvasGroup>()->alpha = 1;
    const Ink squeezed = InkOf(Paint());
    EXPECT_GE(squeezed.left, 10);
    EXPECT_LT(squeezed.right, 110);
    EXPECT_GE(squeezed.bottom, 10);
    EXPECT_LT(squeezed.top, 50);
}

TEST_F(CanvasPainterTextTest, AlignmentPlacesTheLinesInTheRectangle) {
    struct Placed {
        engine::TextAnchor anchor;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 upper, 1 middle, 2 lower
    };
    const std::vector<Placed> anchors{
        {engine::TextAnchor::UpperLeft, 0, 0},    {engine::TextAnchor::UpperCenter, 1, 0},
        {engine::TextAnchor::UpperRight, 2, 0},   {engine::TextAnchor::MiddleLeft, 0, 1},
        {engine::TextAnchor::MiddleCenter, 1, 1}, {engine::TextAnchor::MiddleRight, 2, 1},
        {engine::TextAnchor::LowerLeft, 0, 2},    {engine::TextAnchor::LowerCenter, 1, 2},
        {engine::TextAnchor::LowerRight, 2, 2},
    };
    for (const Placed& p : anchors) {
        text->alignment = p.anchor;
        const Ink ink = InkOf(Paint());
        ASSERT_FALSE(ink.at.empty());
        const float x = ink.CentreX();
        const float y = ink.CentreY();
        const int anchor = static_cast<int>(p.anchor);
        switch (p.column) {
        case 0:
            // The rectangle starts at x 10, so the first glyph may stand at most two pixels in
            // from the edge.
            EXPECT_LT(ink.left, 13) << anchor;
            break;
        case 1:
            EXPECT_NEAR(x, 60, 3) << anchor;
            break;
        default:
            // The last pixel inside is 109, and the ink must reach at least 107.
            EXPECT_GT(ink.right, 106) << anchor;
            break;
        }
        // One line of 16 x 1.2 units: its glyphs stay within it.
        switch (p.row) {
        case 0:
            // The line hangs from the top at 50 and ends at 30.8, so its centre must be above
            // that; the lower row mirrors it, from 10 up to 29.2.
            EXPECT_GT(y, 50 - 19.2f) << anchor;
            break;
        case 1:
            EXPECT_NEAR(y, 30, 4) << anchor;
            break;
        default:
            EXPECT_LT(y, 10 + 19.2f) << anchor;
            break;
        }
    }
}

TEST_F(CanvasPainterTextTest, ColourTagsColourTheirRunAndNoTagIsDrawn) {
    // Painted alone to learn where the first run ends: its rightmost pixel divides red from white
    // further down.
    text->text = "AA";
    const Ink plainLeft = InkOf(Paint());
    text->text = "AABB";
    const Ink plain = InkOf(Paint());
    text->text = "<color=#FF0000>AA</color><b><color=#0000FF80>B</color></b><size=30><i>B</i></size>";
    const engine::Texture2D picture = Paint();
    const Ink tagged = InkOf(picture);
    // The lists hold pixels in scan order, so equality means no glyph moved or grew: the bold,
    // italic and size tags are taken out without changing the shapes.
    EXPECT_EQ(tagged.at, plain.at) << "the same glyphs in the same places, tags taken out";
    // Where two glyphs' edges meet a pixel may mix their colours; every other pixel is one run's.
    int red = 0, blue = 0, white = 0, mixed = 0;
    for (const auto& [x, y] : tagged.at) {
        const Color32 c = picture.GetPixel32(x, y);
        // Pure black never gets here, since InkOf leaves it out, so zero green and blue means red.
        if (c.g == 0 && c.b == 0) {
            ++red;
            EXPECT_LE(x, plainLeft.right) << "red belongs to the first run, at (" << x << ", " << y << ")";
        } else if (c.r == 0 && c.g == 0) {
            ++blue;
            // The tag's last two digits are its alpha: 80 in hexadecimal is 128 of 255, the most
            // blue that can show over black.
            EXPECT_LE(c.b, 128) << "the blue run is half transparent, at (" << x << ", " << y << ")";
        } else if (c.r == c.g && c.g == c.b) {
            ++white;
            EXPECT_GT(x, plainLeft.right) << "only the untagged B is white, at (" << x << ", " << y << ")";
        } else {
            ++mixed;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 10);
    EXPECT_GT(white, 10);
    EXPECT_LE(mixed, 4);

    text->richText = false;
    EXPECT_GT(InkOf(Paint()).at.size(), tagged.at.size()) << "without rich text the tags are text";
}

} // namespace
