// Zone shots of the painted 1080 x 1920 screen: the zone's place and size, the JPG bytes at
// quality 75 and their save into the gallery folder.

#include "app/gallery/UIPictureEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/gallery/GalleryFixture.h"
#include "engine/ui/RawImage.h"

namespace {

using Havlora::UIPictureEvents;

// Red all over, with a blue patch exactly where the zone (100, 200, 200, 400) takes its shot.
class UIPictureEventsTest : public gallery_test::GalleryFixture {
protected:
    // The zone's width and height are what is taken off the screen, not the size of the shot: 1080
    // - 200 = 880 wide and 1920 - 400 = 1520 high. Starting at (100, 200), the shot ends at (980,
    // 1720), which are the patch's far anchors.
    UIPictureEventsTest() : GalleryFixture(1080, 1920) {
        Patch(*root, {100.0f / 1080, 200.0f / 1920}, {980.0f / 1080, 1720.0f / 1920},
              engine::Color{0, 0, 1, 1});
        auto& displayObject = engine.CreateObject("Display");
        display = &displayObject.AddComponent<engine::RawImage>();
        shooter = &engine.CreateObject("Shooter").AddComponent<UIPictureEvents>();
        shooter->CaptureDisplay = std::static_pointer_cast<engine::RawImage>(display->shared_from_this());
        shots = shooter->OnScreenshots.Connect([this] { ++shown; });
    }

    // JPG is lossy, so colours are compared with a tolerance of less than 24 for each channel.
    static bool Near(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
    }

    engine::RawImage* display = nullptr;
    UIPictureEvents* shooter = nullptr;
    int shown = 0;
    engine::Subscription shots;
};

TEST_F(UIPictureEventsTest, TheZoneGivesTheShotItsPlaceAndSizeAsJpgAtQuality75) {
    struct Case {
        engine::Rect zone;
        int width;
        int height;
        engine::Color32 corners;
    };
    const Case cases[] = {
        {engine::Rect{0, 0, 0, 0}, 1080, 1920, engine::Color32{255, 0, 0, 255}},
        {engine::Rect{100, 200, 200, 400}, 880, 1520, engine::Color32{0, 0, 255, 255}},
    };
    shooter->Save();
    EXPECT_TRUE(GalleryFiles().empty()) << "no shot yet";
    for (const Case& c : cases) {
        shooter->ScreenZone = c.zone;
        shooter->Shoot();
        // The result is examined after a tick, since Shoot() only asks for the picture that the
        // frame then delivers.
        engine.Tick(0.1f);
        ASSERT_NE(shooter->photo, nullptr);
        EXPECT_EQ(shooter->photo->Width(), c.width);
        EXPECT_EQ(shooter->photo->Height(), c.height);
        EXPECT_EQ(display->texture, shooter->photo);
        ASSERT_TRUE(shooter->photoRawBytes.has_value());
        // Encoding the kept photo again at quality 75 must give the same bytes, which ties the
        // stored data to both the picture and the quality.
        EXPECT_EQ(*shooter->photoRawBytes, Havlora::ImageCodec::EncodeToJPG(*shooter->photo, 75));
        const engine::Texture2D jpg = Decode(*shooter->photoRawBytes);
        EXPECT_EQ(jpg.Width(), c.width);
        // Opposite corners are enough to place the shot: if the zone were shifted or too large,
        // red from outside the patch would appear in at least one of them.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{c.width - 1, c.height - 1}}) {
            EXPECT_TRUE(Near(jpg.GetPixel32(x, y), c.corners)) << c.width << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(shown, 2);
    // Two shots were taken but one file results, because Save() writes just the latest shot.
    shooter->Save();
    const auto files = GalleryFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("Tovix_") && files[0].ends_with(".jpg")) << files[0];
}

TEST_F(UIPictureEventsTest, AZoneThatDoesNotFitTheScreenTakesNothing) {
    // Each zone fails in its own way: a width of 1080 leaves nothing, 300 + (1080 - 200) = 1180
    // passes the right edge, -1 starts outside the screen, and a height of -5 asks for 1925 rows
    // out of 1920.
    for (const engine::Rect zone : {engine::Rect{0, 0, 1080, 0}, engine::Rect{300, 0, 200, 0},
                                    engine::Rect{-1, 0, 0, 0}, engine::Rect{0, 0, 0, -5}}) {
        shooter->ScreenZone = zone;
        shooter->Shoot();
        engine.Tick(0.1f);
        EXPECT_EQ(shooter->photo, nullptr) << zone.x << " " << zone.width;
    }
    EXPECT_EQ(shown, 0);
}

} // namespace
