/*
 * Checks a scripted child brushing its teeth: its state at a given time, the detection messages
 * made from that state and the picture drawn from it. A frame holds the face, the brush's zone and
 * the speed, and both Messages and Draw work from the frame alone. The tests therefore build
 * frames by hand and compare the boxes in the messages with pixels of the picture. Boxes are
 * ratios of the picture measured from its top, while the pixel rows are stored from the bottom, so
 * lookups turn the row round.
 */
#include "platform/phone/ScriptedChild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using platform::FaceRegion;
using platform::PictureBox;
using platform::ScriptedChild;
using platform::ScriptedChildFrame;
using platform::ScriptedFace;

// Not square, so swapped axes do not go unnoticed.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

using Colour = std::array<std::uint8_t, 4>;

// The pixel at picture ratios (x from the left, y from the top) of rows kept from the bottom.
Colour PixelAt(const std::vector<std::uint8_t>& pixels, float x, float y) {
    // At (0.5, 0.5) this gives column 80, row 120 - 1 - 60 = 59 and byte (59 * 160 + 80) * 4 =
    // 38080. Both ratios must stay below 1: x = 1 would land on the next row.
    const int column = static_cast<int>(x * kWidth);
    const int row = kHeight - 1 - static_cast<int>(y * kHeight);
    const std::size_t at = (static_cast<std::size_t>(row) * kWidth + static_cast<std::size_t>(column)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

ScriptedChildFrame FrameWith(ScriptedFace face, std::optional<std::int32_t> zone) {
    // The speed keeps its default, which the messages report as "GoodSpeed".
    ScriptedChildFrame frame;
    frame.face = face;
    frame.brushZone = zone;
    return frame;
}

TEST(ScriptedChildTest, DefaultChildStaysNearTheCentreAndBrushesTheHintedZone) {
    const ScriptedChild child;
    for (double time : {0.0, 0.7, 1.0, 2.5, 3.0, 61.3}) {
        for (std::int32_t hint : {0, 1, 2, 3, 4}) {
            const ScriptedChildFrame frame = child.At(time, hint);
            ASSERT_TRUE(frame.face.has_value());
            EXPECT_NEAR(frame.face->centerX, 0.5f, 0.05f) << time;
            EXPECT_NEAR(frame.face->centerY, 0.5f, 0.05f) << time;
            EXPECT_LE(std::abs(frame.face->roll), 5.0f);
            EXPECT_EQ(frame.brushZone, hint);
            EXPECT_EQ(frame.speed, "GoodSpeed");
        }
        // With the inactive zone as the hint, the child still brushes, at zone 4.
        EXPECT_EQ(child.At(time, ScriptedChild::kInactiveZone).brushZone, 4) << "no hint: the centre";
    }
    // It sways: the face is not where it was a second before.
    EXPECT_NE(child.At(0.0, 0).face->centerX, child.At(1.0, 0).face->centerX);
}

TEST(ScriptedChildTest, MessagesCarryTheFaceRegionsAndTheBrush) {
    ScriptedFace face;
    face.centerX = 0.4f;
    face.roll = 12;
    const auto messages = ScriptedChild::Messages(FrameWith(face, 1), kWidth, kHeight);
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].method, "OnFaceDetectionCompletedManaged");
    EXPECT_EQ(messages[1].method, "OnROIDetection");
    EXPECT_EQ(messages[2], (platform::DetectionMessage{"OnPositionDetectedManaged", "1"}));
    EXPECT_EQ(messages[3], (platform::DetectionMessage{"OnBrushBorderState", "AddonInImage"}));
    EXPECT_EQ(messages[4], (platform::DetectionMessage{"OnFrequencyState", "GoodSpeed"}));

    const auto json = nlohmann::json::parse(messages[0].payload);
    // Eleven boxes of four numbers each.
    ASSERT_EQ(json.at("points").size(), 44u);
    ASSERT_EQ(json.at("translation").size(), 3u);
    // The face's roll is in degrees and the message's in radians: 12 becomes about 0.2094.
    EXPECT_NEAR(json.at("rotation")[2].get<double>(), 12 * std::numbers::pi / 180, 1e-4); // radians
    const auto regions = face.Regions(kWidth, kHeight);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const PictureBox& box = regions[i];
        // Box i fills entries i * 4 to i * 4 + 3, in the order of the regions.
        EXPECT_NEAR(json["points"][i * 4].get<float>(), box.x, 1e-4f);
        EXPECT_NEAR(json["points"][i * 4 + 1].get<float>(), box.y, 1e-4f);
        EXPECT_NEAR(json["points"][i * 4 + 2].get<float>(), box.width, 1e-4f);
        EXPECT_NEAR(json["points"][i * 4 + 3].get<float>(), box.height, 1e-4f);
    }
    const PictureBox brush = ScriptedChild::BrushBox(face, 1, kWidth, kHeight);
    const auto roi = nlohmann::json::parse(messages[1].payload).at("points");
    ASSERT_EQ(roi.size(), 4u);
    EXPECT_NEAR(roi[0].get<float>(), brush.x, 1e-4f);
    EXPECT_NEAR(roi[3].get<float>(), brush.height, 1e-4f);
}

TEST(ScriptedChildTest, NoFaceAndNoBrushAreReportedAsSuch) {
    ScriptedChildFrame away; // no face, brush out of the picture
    away.speed = "TooSlow";
    const auto messages = ScriptedChild::Messages(away, kWidth, kHeight);
    // The brush region is left out, so the later messages move up by one: the position is now at
    // index 1, not 2.
    ASSERT_EQ(messages.size(), 4u) << "no brush region without a brush";
    const auto json = nlohmann::json::parse(messages[0].payload);
    ASSERT_EQ(json.at("points").size(), 44u);
    for (const auto& value : json["points"]) {
        // A missing face keeps the list at its full length and fills it with zeros, so readers can
        // index it as usual.
        EXPECT_EQ(value.get<float>(), 0.0f);
    }
    // Zones run from 0 to 4; 5 reports that the brush is in none of them.
    EXPECT_EQ(messages[1].payload, "5");
    EXPECT_EQ(messages[2].payload, "AddonOutOfImage");
    EXPECT_EQ(messages[3].payload, "TooSlow");

    const auto pixels = ScriptedChild::Draw(away, kWidth, kHeight);
    for (float x : {0.1f, 0.5f, 0.9f}) {
        EXPECT_EQ(PixelAt(pixels, x, 0.5f), ScriptedChild::kBackground);
    }
}

// Faces placed and turned differently: the eyes are drawn where their boxes say, the head
// around them, the background away from it.
TEST(ScriptedChildTest, PictureShowsTheFaceWhereItsRegionsAre) {
    // The default face, an upright one off the centre, and two turned in opposite directions, so a
    // wrong sign of the roll shows.
    const std::vector<ScriptedFace> faces{
        {},
        {.centerX = 0.3f, .centerY = 0.6f, .size = 0.6f, .roll = 0},
        {.centerX = 0.65f, .centerY = 0.45f, .size = 0.55f, .roll = 25},
        {.centerX = 0.5f, .centerY = 0.5f, .size = 0.5f, .roll = -30},
    };
    for (const ScriptedFace& face : faces) {
        const auto pixels = ScriptedChild::Draw(FrameWith(face, 3), kWidth, kHeight);
        for (FaceRegion eye : {FaceRegion::LeftEye, FaceRegion::RightEye}) {
            const PictureBox box = face.Region(eye, kWidth, kHeight);
            EXPECT_EQ(PixelAt(pixels, box.CenterX(), box.CenterY()), ScriptedChild::kEye) << face.roll;
        }
        const PictureBox nose = face.Region(FaceRegion::Nose, kWidth, kHeight);
        // The nose's centre is plain skin, so neither the eyes nor the brush at zone 3 may cover
        // it.
        EXPECT_EQ(PixelAt(pixels, nose.CenterX(), nose.CenterY()), ScriptedChild::kSkin) << face.roll;
        const PictureBox brush = ScriptedChild::BrushBox(face, 3, kWidth, kHeight);
        EXPECT_EQ(PixelAt(pixels, brush.CenterX(), brush.CenterY()), ScriptedChild::kBrush) << face.roll;
        const PictureBox head = face.Region(FaceRegion::Head, kWidth, kHeight);
        // Takes the side away from the face: with the centre at 0.3 the pixel at 0.97 is read,
        // otherwise the one at 0.02.
        const float outside = face.centerX < 0.5f ? 0.97f : 0.02f;
        EXPECT_EQ(PixelAt(pixels, outside, head.CenterY()), ScriptedChild::kBackground) << face.roll;
    }
}

// The simulated camera films a landscape picture that a portrait screen shows stretched: laid
// out for the screen's shape, the face is as wide against its height there as a face is.
TEST(ScriptedChildTest, AStretchedPictureShowsTheFaceInItsOwnShape) {
    constexpr int kWide = 320;
    constexpr int kHigh = 180;
    // Width over height of the screen, 0.5625, while the picture itself is 320 to 180.
    constexpr float kShown = 1080.0f / 1920.0f;
    ScriptedFace face;
    // No brush is drawn, since it could hide some of the skin counted below.
    const auto pixels = ScriptedChild::Draw(FrameWith(face, std::nullopt), kWide, kHigh, kShown);
    // PixelAt is tied to the size of the other tests' picture, so this one needs its own lookup.
    const auto colourAt = [&](float x, float y) {
        const auto column = static_cast<std::size_t>(x * kWide);
        const auto row = static_cast<std::size_t>(kHigh - 1 - static_cast<int>(y * kHigh));
        const std::size_t at = (row * kWide + column) * 4;
        return Colour{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    };
    const PictureBox head = face.Region(FaceRegion::Head, kWide, kHigh, kShown);
    // As shown, ratios of the picture stretch to the screen's shape.
    EXPECT_NEAR(head.width * kShown / head.height, ScriptedFace::kHeadAspect, 1e-4f);
    int across = 0; // skin along the row between the eyes and the mouth
    for (int x = 0; x < kWide; ++x) {
        // Half a pixel is added to read at the pixel's middle; at its edge, rounding could fall
        // into the neighbouring column.
        across += colourAt((x + 0.5f) / kWide, head.CenterY()) == ScriptedChild::kSkin ? 1 : 0;
    }
    // Allows one pixel of rounding at either edge of the head, 2 / 320 in all.
    EXPECT_NEAR(static_cast<float>(across) / kWide, head.width, 2.0f / kWide);
    for (FaceRegion eye : {FaceRegion::LeftEye, FaceRegion::RightEye}) {
        const PictureBox box = face.Region(eye, kWide, kHigh, kShown);
        EXPECT_EQ(colourAt(box.CenterX(), box.CenterY()), ScriptedChild::kEye);
    }
    // The messages report the face as drawn.
    const auto json =
        nlohmann::json::parse(ScriptedChild::Messages(FrameWith(face, 0), kWide, kHigh, kShown)[0].payload);
    // The region's enum value is its box's index in the message, four numbers apart.
    const std::size_t headAt = static_cast<std::size_t>(FaceRegion::Head) * 4;
    EXPECT_NEAR(json["points"][headAt + 2].get<float>(), head.width, 1e-4f);
    EXPECT_NEAR(json["points"][headAt + 3].get<float>(), head.height, 1e-4f);

    EXPECT_THROW(ScriptedChild::Draw({}, kWide, kHigh, -1), std::invalid_argument);
    // NaN must be refused like a negative shape, though no comparison with zero catches it.
    EXPECT_THROW(face.Regions(kWide, kHigh, std::nanf("")), std::invalid_argument);
}

TEST(ScriptedChildTest, MisuseIsRefused) {
    // A script with nothing in it has no state to give for any time.
    EXPECT_THROW(ScriptedChild(ScriptedChild::Script{}), std::invalid_argument);
    EXPECT_THROW(ScriptedChild::Draw({}, 0, 10), std::invalid_argument);
    EXPECT_THROW(ScriptedChild::Messages({}, 10, -1), std::invalid_argument);
    // 4 is the last zone with a place on the face, so 5 is the first one refused.
    EXPECT_THROW(ScriptedChild::BrushBox({}, 5, 10, 10), std::out_of_range);
    // A zone the detector cannot see is no brush in the picture.
    ScriptedChildFrame frame;
    // Where BrushBox throws for a zone out of range, Messages reports it as no brush. No brush
    // region is sent either, so the position is at index 1.
    frame.brushZone = 9;
    EXPECT_EQ(ScriptedChild::Messages(frame, 10, 10)[1].payload, "5");
}

} // namespace
