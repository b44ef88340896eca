/*
 * Checks the overlay that paints detection results onto the screen's frame. Tests raise the face
 * tracker's class-wide events directly, without a tracker object, then read back the pixel
 * rectangles the overlay stored or tick the engine and look at the painted pixels. Reports arrive
 * as ratios of the screen and are scaled by its 200 x 100 pixels. Two switches decide whether
 * markers and face regions are painted; storing the reports does not depend on them.
 */
#include "bridge/tracking/NativePluginDetectionDebugger.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using Havlora::FaceDetectionManager;
using Havlora::NativePluginDetectionDebugger;
using Gizmo = NativePluginDetectionDebugger::Gizmo;

constexpr Color White{1, 1, 1, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color Magenta{1, 0, 1, 1};

// A started overlay over a white 200 x 100 screen.
struct Overlay {
    Overlay() {
        // The screen is bound before the overlay is created, so it is in place when the component
        // starts in the tick below.
        engine.Services().Bind<engine::Screen>(screen);
        debugger = &engine.CreateObject("Debugger").AddComponent<NativePluginDetectionDebugger>();
        engine.Tick(0.1f);
        Clear();
    }

    void Clear() {
        std::vector<Color> pixels(static_cast<std::size_t>(screen->Width() * screen->Height()), White);
        screen->Frame().SetPixels(pixels);
    }
    // The frame pixel at (x, y) from the top-left.
    Color At(int x, int y) const { return screen->Frame().GetPixel(x, screen->Height() - 1 - y); }
    // Counts pixels that differ from the white background, so zero means that nothing was drawn.
    int Painted() const {
        int count = 0;
        for (const Color& pixel : screen->Frame().GetPixels()) {
            count += pixel == White ? 0 : 1;
        }
        return count;
    }
    void Draw() {
        // Wiping first keeps the paint of an earlier frame from being taken for this one's.
        Clear();
        engine.Tick(0.1f);
    }

    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(200, 100);
    NativePluginDetectionDebugger* debugger = nullptr;
};

Havlora::DetectedRegion Region(const Rect& roi) {
    Havlora::DetectedRegion region;
    region.SetRoi(roi);
    return region;
}

TEST(NativePluginDetectionDebuggerTest, MarkerReportsReplaceThePointsPairByPair) {
    Overlay overlay;
    // Ratios are read in x, y pairs: 0.1 * 200 = 20 and 0.2 * 100 = 20, then 0.5 * 200 = 100 and
    // 0.5 * 100 = 50.
    FaceDetectionManager::OnMarkerDetect.Raise({0.1f, 0.2f, 0.5f, 0.5f, 0.9f});
    EXPECT_EQ(overlay.debugger->GizmosPoints(), (std::vector<Vector2>{{20, 20}, {100, 50}}))
        << "the odd fifth value is ignored";

    // An empty report replaces the points like any other, so it clears the markers from the
    // screen.
    FaceDetectionManager::OnMarkerDetect.Raise({});
    EXPECT_TRUE(overlay.debugger->GizmosPoints().empty());
    overlay.debugger->EnableMarkerGizmos = true;
    overlay.Draw();
    EXPECT_EQ(overlay.Painted(), 0);
}

TEST(NativePluginDetectionDebuggerTest, ABaseReportWithAZeroOrLessKeepsThePreviousRegion) {
    Overlay overlay;
    EXPECT_EQ(overlay.debugger->ROIGizmosPoints(), Rect{});
    // Position and size scale alike: x 0.5 * 200 = 100, y 0.25 * 100 = 25, width 0.1 * 200 = 20,
    // height 0.5 * 100 = 50.
    FaceDetectionManager::OnToothbrushBasePosition.Raise({0.5f, 0.25f}, {0.1f, 0.5f});
    const Rect region{100, 25, 20, 50};
    EXPECT_EQ(overlay.debugger->ROIGizmosPoints(), region);

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry spoils one of the four numbers, with a zero, a negative or a NaN. NaN compares
    // false with everything, so a check written as "less than or equal to zero" would let it
    // through.
    const std::vector<std::pair<Vector2, Vector2>> ignored{
        {{0, 0.2f}, {0.1f, 0.1f}},  {{0.2f, 0}, {0.1f, 0.1f}},   {{0.2f, 0.2f}, {0, 0.1f}},
        {{0.2f, 0.2f}, {0.1f, -1}}, {{nan, 0.2f}, {0.1f, 0.1f}},
    };
    for (const auto& [position, size] : ignored) {
        FaceDetectionManager::OnToothbrushBasePosition.Raise(position, size);
        EXPECT_EQ(overlay.debugger->ROIGizmosPoints(), region) << position.x << " " << size.y;
    }
}

TEST(NativePluginDetectionDebuggerTest, DrawsTheMarkersAndTheBaseRegionInTheirColours) {
    Overlay overlay;
    overlay.debugger->EnableMarkerGizmos = true;
    // Five markers on one row, at x = 10, 50, 90, 130 and 170 and y = 10, one for each entry in
    // the colour table below.
    FaceDetectionManager::OnMarkerDetect.Raise(
        {0.05f, 0.1f, 0.25f, 0.1f, 0.45f, 0.1f, 0.65f, 0.1f, 0.85f, 0.1f});
    FaceDetectionManager::OnToothbrushBasePosition.Raise({0.1f, 0.6f}, {0.25f, 0.3f});
    overlay.Draw();

    // Each box's top-left pixel is on its frame; the fourth and fifth are black.
    const std::vector<std::pair<int, Color>> boxes{
        {10, Green}, {50, Blue}, {90, Red}, {130, Black}, {170, Black}};
    for (const auto& [x, colour] : boxes) {
        EXPECT_EQ(overlay.At(x, 10), colour) << "box at " << x;
        EXPECT_EQ(overlay.At(x + 15, 25), White) << "the inside of a box is clear";
    }
    EXPECT_EQ(overlay.At(9, 10), White);
    // The base region (20, 60, 50, 30) is the blue outline stretched over it.
    EXPECT_EQ(overlay.At(20, 60), Blue);
    // The last pixel inside the region: 20 + 50 - 1 = 69 and 60 + 30 - 1 = 89.
    EXPECT_EQ(overlay.At(69, 89), Blue);
    EXPECT_EQ(overlay.At(45, 75), White);

    // The marker switch covers the base region too: with it off nothing is painted, although both
    // reports are still stored.
    overlay.debugger->EnableMarkerGizmos = false;
    overlay.Draw();
    EXPECT_EQ(overlay.Painted(), 0);
}

TEST(NativePluginDetectionDebuggerTest, DrawsTheFaceRegionsOnlyOnceAFaceIsReported) {
    Overlay overlay;
    overlay.debugger->EnableFaceGizmos = true;
    overlay.Draw();
    EXPECT_EQ(overlay.Painted(), 0) << "every face rectangle is empty before the first report";

    Havlora::FaceData face;
    face.SetNose(Region({0.25f, 0.25f, 0.125f, 0.25f}));
    face.SetMouth(Region({0.5f, 0.5f, 0.125f, 0.25f}));
    face.SetHead(Region({0.625f, 0.125f, 0.25f, 0.25f}));
    face.SetChin(Region({0.1f, 0.1f, 0.5f, 0.5f}));
    FaceDetectionManager::OnFaceUpdate.Raise(face);
    // The nose is kept under Blue as the plain scaled rectangle; the shift of 2.5 pixels checked
    // below is applied in drawing and is not part of the stored value.
    EXPECT_EQ(overlay.debugger->FaceGizmo(Gizmo::Blue), (Rect{50, 25, 25, 25}));
    EXPECT_EQ(overlay.debugger->FaceGizmo(Gizmo::Red), Rect{}) << "the left eye was not detected";
    EXPECT_EQ(overlay.debugger->FaceGizmo(Gizmo::Gray), Rect{});
    overlay.Draw();

    // Shifted up and left by 2.5: the nose's outline covers pixels 47..71 and 22..46.
    EXPECT_EQ(overlay.At(47, 22), Blue);
    EXPECT_EQ(overlay.At(71, 46), Blue);
    EXPECT_EQ(overlay.At(46, 22), White);
    EXPECT_EQ(overlay.At(59, 34), White);
    // The mouth starts at (100, 50), less 2.5 gives 97.5 and 47.5, which lands on pixel (97, 47).
    EXPECT_EQ(overlay.At(97, 47), Green);
    // The head starts at (125, 12.5), so the shift gives 122.5 and 10.
    EXPECT_EQ(overlay.At(122, 10), Magenta);
    // This is where the chin's corner would be, (20 - 2.5, 10 - 2.5), had it been drawn.
    EXPECT_EQ(overlay.At(17, 7), White) << "the chin has no colour";
}

TEST(NativePluginDetectionDebuggerTest, ADisabledOverlayTakesNoReports) {
    Overlay overlay;
    overlay.debugger->SetEnabled(false);
    FaceDetectionManager::OnMarkerDetect.Raise({0.1f, 0.2f});
    EXPECT_TRUE(overlay.debugger->GizmosPoints().empty());
    overlay.debugger->SetEnabled(true);
    // Enabling the overlay again makes it listen again; the report raised while it was disabled is
    // not made up for.
    FaceDetectionManager::OnMarkerDetect.Raise({0.1f, 0.2f});
    EXPECT_EQ(overlay.debugger->GizmosPoints().size(), 1u);
}

} // namespace
