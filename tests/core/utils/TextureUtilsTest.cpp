/*
 * Checks generated textures and screenshots by reading back their pixels, along with size, format
 * and apply count. The generator tests compare against colours worked out by hand or by a second
 * random generator with the same seed. The screenshot tests share a fixture that gives the engine
 * a small screen with a known gradient, so a pixel read from the wrong place shows up as a wrong
 * colour. The last test takes its picture from a routine inside a running frame, after the
 * interface has been painted.
 */
#include "core/utils/TextureUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using TovixCore::TextureUtils;

// Counts fully transparent pixels; one with any alpha above 0 counts as painted. For a window
// texture this gives the area inside the frame.
int TransparentCount(const engine::Texture2D& tex) {
    int count = 0;
    for (const auto& p : tex.GetPixels32()) {
        count += p.a == 0 ? 1 : 0;
    }
    return count;
}

TEST(TextureUtilsTest, CreateTexture2DFillsEveryPixelWithoutMipmaps) {
    const engine::Color32 color{10, 20, 30, 40};
    const engine::Texture2D tex = TextureUtils::CreateTexture2D(3, 2, engine::TextureFormat::ARGB32, color);
    EXPECT_EQ(tex.Width(), 3);
    EXPECT_EQ(tex.Height(), 2);
    EXPECT_EQ(tex.Format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(tex.HasMipMap());
    EXPECT_EQ(tex.ApplyCount(), 1);
    // 3 x 2 gives 6 pixels, compared as one list, so an unfilled or surplus pixel fails as well as
    // a wrong colour.
    EXPECT_EQ(tex.GetPixels32(), std::vector<engine::Color32>(6, color));
}

TEST(TextureUtilsTest, WindowTextureKeepsATwoPixelFrame) {
    const engine::Color blue{0, 0, 1, 1};
    const engine::Color32 blue32{0, 0, 255, 255};
    // The inside is white with zero alpha, not black, and Color32 equality compares the colour
    // channels too.
    const engine::Color32 clear{255, 255, 255, 0};

    const engine::Texture2D five =
        TextureUtils::CreateWindowTexture(5, 5, engine::TextureFormat::RGBA32, blue);
    // A frame of two pixels on each side leaves 5 - 2 * 2 = 1 pixel in each direction, so the
    // centre at (2, 2) is the single clear one.
    EXPECT_EQ(TransparentCount(five), 1);
    EXPECT_EQ(five.GetPixel32(2, 2), clear);
    EXPECT_EQ(five.GetPixel32(1, 2), blue32);
    EXPECT_FALSE(five.HasMipMap());
    EXPECT_EQ(five.ApplyCount(), 1);

    // With a side of 4 or less the two borders meet or overlap, since 4 - 2 * 2 = 0, and the
    // texture is solid. One short side is enough: 4 x 30 and 30 x 3 have no inside either.
    for (auto [w, h] : {std::tuple{4, 4}, std::tuple{4, 30}, std::tuple{30, 3}, std::tuple{1, 1}}) {
        const auto tex = TextureUtils::CreateWindowTexture(w, h, engine::TextureFormat::RGBA32, blue);
        EXPECT_EQ(TransparentCount(tex), 0) << w << " x " << h;
    }

    const engine::Texture2D outline =
        TextureUtils::CreateWindowTexture(30, 30, engine::TextureFormat::RGBA32, blue);
    // 30 - 2 * 2 = 26 clear pixels per side, at indices 2 to 27. The probes below sit on both
    // edges of that range: 1 and 28 are frame, 2 and 27 are inside.
    EXPECT_EQ(TransparentCount(outline), 26 * 26);
    EXPECT_EQ(outline.GetPixel32(1, 1), blue32);
    EXPECT_EQ(outline.GetPixel32(2, 2), clear);
    EXPECT_EQ(outline.GetPixel32(27, 27), clear);
    EXPECT_EQ(outline.GetPixel32(28, 15), blue32);
}

TEST(TextureUtilsTest, RandomTexturePicksOneListedColourWithTheEngineGenerator) {
    // The order matters: the index drawn from the generator selects the colour, so reordering this
    // list breaks the comparison below.
    const std::vector<engine::Color32> listed = {
        {255, 235, 4, 255}, {0, 0, 255, 255},     {0, 0, 0, 255},     {0, 255, 255, 255},
        {0, 255, 0, 255},   {128, 128, 128, 255}, {255, 0, 255, 255}, {255, 0, 0, 255},
    };
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        // A second generator with the same seed predicts the draw. This holds as long as the
        // texture's colour comes from the first draw and that draw is Range(0, 8), whose upper
        // bound is exclusive here.
        engine::Random twin(seed);
        const engine::Texture2D tex = TextureUtils::CreateRandomTexture(4, 3, random);
        const int pick = twin.Range(0, 8);
        seen.insert(pick);
        ASSERT_EQ(tex.GetPixels32(),
                  std::vector<engine::Color32>(12, listed[static_cast<std::size_t>(pick)]));
        EXPECT_EQ(tex.Format(), engine::TextureFormat::RGBA32);
    }
    // Over 200 seeds each of the eight indices has to turn up, so every listed colour has really
    // been compared.
    EXPECT_EQ(seen.size(), 8u);
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Red follows x and green follows y, so each pixel of the 6 x 4 frame has its own
                // colour and a shifted or flipped read is noticed. The alpha of 0.3 is there to
                // show that a screenshot drops it.
                screen->Frame().SetPixel(x, y, {x / 10.0f, y / 10.0f, 0.5f, 0.3f});
            }
        }
        engine.Services().Bind(screen);
    }

    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(6, 4);
};

TEST_F(ScreenshotTest, WholeScreenIsReadAsRgb) {
    const engine::Texture2D shot = TextureUtils::TakeScreenshot(engine);
    EXPECT_EQ(shot.Width(), 6);
    EXPECT_EQ(shot.Height(), 4);
    EXPECT_EQ(shot.Format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(shot.HasMipMap());
    EXPECT_EQ(shot.ApplyCount(), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            engine::Color32 expected = screen->Frame().GetPixel32(x, y);
            // RGB24 stores no alpha, so pixels read back opaque whatever the frame held.
            expected.a = 255;
            EXPECT_EQ(shot.GetPixel32(x, y), expected);
        }
    }
}

TEST_F(ScreenshotTest, DeltasAreCutOffAndGiveTheCorner) {
    // The rectangle's x and y are the corner to read from, while its width and height are
    // subtracted from the screen size. Here the width is 6 - 3 = 3 and the reading starts at (1,
    // 2).
    const engine::Texture2D shot = TextureUtils::TakeScreenshot(engine, engine::Rect{1, 2, 3, 1.5f});
    ASSERT_EQ(shot.Width(), 3);
    ASSERT_EQ(shot.Height(), 2); // 4 - 1.5 cut to whole pixels
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            engine::Color32 expected = screen->Frame().GetPixel32(1 + x, 2 + y);
            expected.a = 255;
            EXPECT_EQ(shot.GetPixel32(x, y), expected);
        }
    }
    // A corner that pushes the rectangle off the screen is refused.
    EXPECT_THROW(TextureUtils::TakeScreenshot(engine, engine::Rect{4, 0, 3, 0}), std::out_of_range);
}

// Takes a screenshot at the end of the frame it is started in, as the app's screenshot flows do.
class Photographer : public engine::Component {
public:
    std::vector<engine::Texture2D> shots;

    engine::Routine ShootAtTheEnd() {
        // Resumes after the frame's painting, so the picture includes the interface drawn in this
        // same frame.
        co_await engine::WaitForEndOfFrame();
        shots.push_back(TextureUtils::TakeScreenshot(GetEngine()));
    }
};

TEST_F(ScreenshotTest, AScreenshotAtTheEndOfAFrameShowsTheInterfacePaintedThen) {
    screen->SetSize(60, 40);
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{60, 40});
    auto& backdrop = canvas.CreateChild("Backdrop");
    auto& area = backdrop.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners of the parent stretch the backdrop over the whole 60 x 40
    // canvas.
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    backdrop.AddComponent<engine::Image>(engine::Color{0, 0, 1, 1});
    auto& label = canvas.CreateChild("Label");
    label.AddComponent<engine::RectTransform>(engine::Vector2{50, 30});
    auto& text = label.AddComponent<engine::Text>("Hi!");
    text.fontSize = 20;
    text.color = engine::Color{1, 1, 0, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;

    auto& photographer = canvas.AddComponent<Photographer>();
    // The routine has to be started before the tick, because this single frame both paints the
    // interface and resumes the routine at its end.
    photographer.StartRoutine(photographer.ShootAtTheEnd());
    engine.Tick(0.1f);

    ASSERT_EQ(photographer.shots.size(), 1u);
    const engine::Texture2D& shot = photographer.shots[0];
    // Only exact matches count, so glyph edge pixels blended with the backdrop fall in neither
    // total. The limits are therefore loose bounds and not exact areas.
    int yellow = 0;
    int blue = 0;
    for (const engine::Color32& p : shot.GetPixels32()) {
        yellow += p.r == 255 && p.g == 255 && p.b == 0 ? 1 : 0;
        blue += p.r == 0 && p.g == 0 && p.b == 255 ? 1 : 0;
    }
    EXPECT_GT(yellow, 20) << "the text's glyphs";
    EXPECT_GT(blue, 60 * 40 / 2) << "the backdrop around them";
    EXPECT_EQ(shot.GetPixel32(0, 0), (engine::Color32{0, 0, 255, 255}));
}

} // namespace
