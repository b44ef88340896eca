/*
 * Checks when the engine paints its canvases into the screen's frame, and in what order. Tests
 * fill the frame with a marker colour, tick the engine and read pixels back; a marker that
 * survives means nothing was painted. A paint comes from a request, which it uses up, from
 * painting every frame being switched on, or from a routine that reads the screen at the end of a
 * frame. The screen has to be bound in the engine's services for any of this to reach it.
 */
#include "engine/render/ScreenPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Looks at the screen's frame at the end of frames, as a screenshot would.
class Looker : public engine::Component {
public:
    explicit Looker(std::shared_ptr<engine::Screen> screen) : screen_(std::move(screen)) {}

    std::vector<Color32> seen;
    bool look = true;

    // Each pass waits for a frame's end and then adds one colour to seen, if look is on. With look
    // off the routine still waits, which lets a test tell waiting, which paints nothing, from
    // reading, which does.
    engine::Routine AtEnds(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await engine::WaitForEndOfFrame();
            // Tested after the wait, so a test can flip it between ticks while the routine is
            // suspended.
            if (look) {
                // Read as screenshots read it.
                engine::Texture2D copy(1, 1, engine::TextureFormat::RGB24, false);
                // Nothing here requests a frame: this read is what brings the paint about. The
                // single pixel at (5, 5) lies inside the left half that the test canvases cover.
                copy.ReadPixels(engine::Rect{5, 5, 1, 1}, 0, 0, *screen_);
                seen.push_back(copy.GetPixel32(0, 0));
            }
        }
    }

private:
    std::shared_ptr<engine::Screen> screen_;
};

struct ScreenPainterTest : ::testing::Test {
    // The body runs after all members are initialised, even those declared further down, so the
    // screen bound here already exists.
    ScreenPainterTest() { engine.Services().Bind(screen); }

    // A 10 x 10 canvas with an image over its left half.
    engine::SceneObject& Canvas(const std::string& name, int sortingOrder, Color color) {
        auto& canvas = engine.CreateObject(name);
        canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        // The size is in the canvas's own units. Stretched over the 40 x 20 screen, one unit
        // becomes 4 pixels across and 2 up.
        canvas.AddComponent<engine::RectTransform>(Vector2{10, 10});
        auto& half = canvas.CreateChild("Half");
        auto& rect = half.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        // Anchors are fractions of the parent: half the width and the full height, which on the
        // screen is columns 0 to 19 of all 20 rows.
        rect.anchorMax = {0.5f, 1};
        half.AddComponent<engine::Image>(color);
        return canvas;
    }
    // Takes one colour for each of the 40 x 20 pixels, so the numbers must follow the screen's
    // size below.
    void Fill(Color32 color) { screen->Frame().SetPixels32(std::vector<Color32>(40 * 20, color)); }
    Color32 At(int x, int y) const { return screen->Frame().GetPixel32(x, y); }

    // A name before :: is looked up without regard to variables, so engine::Engine still means the
    // namespace despite this member.
    engine::Engine engine;
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(40, 20);
};

TEST_F(ScreenPainterTest, AnEndOfFrameRoutineSeesTheInterfacePaintedAndOtherFramesAreLeftAlone) {
    auto& canvas = Canvas("Canvas", 0, Color{1, 0, 0, 1});
    Fill(kGreen);
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kGreen) << "nobody asked for the frame";

    auto& looker = canvas.AddComponent<Looker>(screen);
    looker.StartRoutine(looker.AtEnds(3));
    engine.Tick(0.1f);
    ASSERT_EQ(looker.seen, (std::vector<Color32>{kRed}));
    // The canvas is stretched over the screen, and the rest of the frame is black.
    EXPECT_EQ(At(19, 19), kRed);
    // Column 20 is the first one past the half, and black shows that a paint clears the whole
    // frame: it was green before.
    EXPECT_EQ(At(20, 0), kBlack);

    // Waiting without looking paints nothing, nor does a look after the frame's end.
    Fill(kGreen);
    looker.look = false;
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kGreen);
    looker.look = true;
    // Changed between ticks, so a blue reading proves that the interface is painted anew for each
    // look and not kept from the first.
    canvas.FindChild("Half")->GetComponent<engine::Image>()->color = Color{0, 0, 1, 1};
    engine.Tick(0.1f);
    EXPECT_EQ(looker.seen, (std::vector<Color32>{kRed, kBlue})) << "each frame shows what it ended with";

    // The three waits are used up, one of them with look off, which is why seen holds two colours
    // for three frames.
    Fill(kGreen);
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kGreen) << "the routine is over";
}

TEST_F(ScreenPainterTest, AFrameRequestedIsPaintedOnceAndPaintingEveryFrameKeepsOn) {
    auto& canvas = Canvas("Canvas", 0, Color{1, 0, 0, 1});
    Fill(kGreen);
    screen->RequestFrame();
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kRed);
    EXPECT_FALSE(screen->FrameRequested());
    Fill(kGreen);
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kGreen) << "the request was used up";

    screen->SetPaintEveryFrame(true);
    for (int frame = 0; frame < 2; ++frame) {
        Fill(kGreen);
        engine.Tick(0.1f);
        EXPECT_EQ(At(5, 5), kRed) << frame;
    }
    // Painting every frame is still on, so the frame is cleared and painted without the canvas; it
    // does not keep the last red.
    canvas.SetActive(false);
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kBlack) << "a hidden canvas is not painted";
}

TEST_F(ScreenPainterTest, CanvasesArePaintedBySortingOrderThenByPlace) {
    Canvas("Top", 2, Color{0, 0, 1, 1});
    Canvas("Bottom", 0, Color{1, 0, 0, 1});
    screen->RequestFrame();
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kBlue) << "made first, sorted above";

    auto& later = Canvas("Later", 2, Color{0, 1, 0, 1});
    screen->RequestFrame();
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kGreen) << "the same order: the later root is on top";

    // Switching off the canvas component alone, with its object still active, takes the root out
    // of the list. The rest come in painting order, bottom first.
    later.GetComponent<engine::Canvas>()->SetEnabled(false);
    const auto roots = engine::ScreenPainter::CanvasRoots(engine);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Bottom");
    EXPECT_EQ(roots[1]->Name(), "Top");
}

// The platform's overlay lands over each element as it is painted, under what is painted after it,
// in every frame the engine paints, requested or looked at; the painter's plain Paint leaves it out.
TEST_F(ScreenPainterTest, TheEnginesOverlayIsDrawnOverEachElementUnderWhatFollowsInEveryFrameItPaints) {
    auto& canvas = Canvas("Canvas", 0, Color{1, 0, 0, 1});
    // Called for each element with the frame as painted so far. The name check matters: without it
    // the callback would run for the cover too and put blue back over it at (5, 15).
    engine.GetScreenPainter().SetOverlay([](const engine::SceneObject& element, engine::Texture2D& frame) {
        if (element.Name() == "Half") {
            frame.SetPixel(5, 5, Color{0, 0, 1, 1});
            frame.SetPixel(5, 15, Color{0, 0, 1, 1});
        }
    });
    // A later sibling over the top of the half.
    auto& cover = canvas.CreateChild("Cover");
    auto& coverRect = cover.AddComponent<engine::RectTransform>();
    // The upper half of the height is rows 10 to 19, counted from the bottom, so the cover hides
    // the overlay's pixel in row 15 but not the one in row 5.
    coverRect.anchorMin = {0, 0.5f};
    coverRect.anchorMax = {0.5f, 1};
    cover.AddComponent<engine::Image>(Color{0, 1, 0, 1});
    screen->RequestFrame();
    engine.Tick(0.1f);
    EXPECT_EQ(At(5, 5), kBlue);
    EXPECT_EQ(At(6, 5), kRed) << "the element under it";
    EXPECT_EQ(At(5, 15), kGreen) << "painted after the half, the cover hides the overlay";

    // The earlier request is used up, so the paint that follows comes from the look alone and must
    // carry the overlay as well.
    Fill(kGreen);
    auto& looker = canvas.AddComponent<Looker>(screen);
    looker.StartRoutine(looker.AtEnds(1));
    engine.Tick(0.1f);
    EXPECT_EQ(looker.seen, (std::vector<Color32>{kBlue}));

    // Paints at once, outside a tick, and without the overlay, so the blue pixel turns back to the
    // image's red.
    engine::ScreenPainter::Paint(engine, *screen);
    EXPECT_EQ(At(5, 5), kRed);
}

TEST(ScreenPainterUnbound, WithoutABoundScreenFramesGoOnAndNothingIsPainted) {
    engine::Engine engine;
    engine::Screen loose(4, 4);
    auto& object = engine.CreateObject("Looker");
    auto& looker = object.AddComponent<Looker>(nullptr);
    // This looker has no screen to read, so look must be off before the first wait ends, or the
    // read would dereference a null pointer.
    looker.look = false;
    looker.StartRoutine(looker.AtEnds(2));
    loose.RequestFrame();
    engine.Run(2, 0.1f);
    EXPECT_TRUE(loose.FrameRequested()) << "only the screen in the engine's services is painted";
}

} // namespace
