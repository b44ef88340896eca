// A scroll view driven by the pointer through frames: a 100 x 100 view at (50, 50) of a 200 x 200
// canvas, its content hung from the view's top-left corner by its own.

#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector2;

constexpr float frame = 0.1f;

// Builds the scene, then lets tests play a finger through Hold, Release and Drag, which run a
// frame after each pointer change. What the view raises goes to `heard`, and taps on the cell are
// counted in `clicks`.
struct ScrollRectTest : ::testing::Test {
    ScrollRectTest() {
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(Vector2{200, 200});
        auto& viewObject = canvas.CreateChild("View");
        auto& viewRect = viewObject.AddComponent<engine::RectTransform>(Vector2{100, 100});
        // Anchors and pivot share the canvas's bottom-left corner, so the view covers 50 to 150 on
        // both axes and its top-left corner is (50, 150).
        viewRect.anchorMin = viewRect.anchorMax = viewRect.pivot = {0, 0};
        viewRect.anchoredPosition = {50, 50};
        viewObject.AddComponent<engine::Image>();
        scroll = &viewObject.AddComponent<engine::ScrollRect>();
        auto& contentObject = viewObject.CreateChild("Content");
        content = &contentObject.AddComponent<engine::RectTransform>(Vector2{300, 400});
        // Hung like this, (0, 0) puts the content's top-left corner on the view's. Scrolling right
        // makes x negative, down to 100 - 300 = -200, and scrolling down makes y positive, up to
        // 400 - 100 = 300.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        scroll->content = content->WeakFromThis<engine::RectTransform>();
        // A cell under the view's top-left corner.
        auto& cell = contentObject.CreateChild("Cell");
        // The cell covers x 50 to 90 and y 110 to 150 on the canvas, so the presses at (60, 140)
        // in the tests land on it.
        auto& cellRect = cell.AddComponent<engine::RectTransform>(Vector2{40, 40});
        cellRect.anchorMin = cellRect.anchorMax = cellRect.pivot = {0, 1};
        cell.AddComponent<engine::Image>();
        subscriptions.push_back(cell.AddComponent<engine::Button>().onClick.Connect([this] { ++clicks; }));
        subscriptions.push_back(scroll->onValueChanged.Connect([this](Vector2 at) { heard.push_back(at); }));
        // One frame runs before any input, so the tests start from a settled scene.
        engine.Tick(frame);
    }

    // Pressed at `from`, moved through `path` a frame a point, held there.
    void Hold(Vector2 from, const std::vector<Vector2>& path) {
        // The press gets a frame of its own before the first move, so the drag has a starting
        // point to be measured from.
        engine.GetInput().PressPointer(from);
        engine.Tick(frame);
        for (const Vector2& to : path) {
            engine.GetInput().MovePointer(to);
            engine.Tick(frame);
        }
    }
    void Release(Vector2 at) {
        engine.GetInput().ReleasePointer(at);
        engine.Tick(frame);
    }
    // The release is at the point already reached, so letting go adds no movement.
    void Drag(Vector2 from, Vector2 to) {
        Hold(from, {to});
        Release(to);
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    }

    // Declared first and so destroyed last, after the subscriptions to events of its objects.
    engine::Engine engine;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::Subscription> subscriptions;
    std::vector<Vector2> heard;
    int clicks = 0;
};

TEST_F(ScrollRectTest, AFingerMovesTheContentWhereItStillCoversTheViewAndThePositionFollows) {
    EXPECT_TRUE(heard.empty()) << "the content starts at the top-left: nothing changed";
    // Left 50 and up 60: a quarter of the 200 across, 60 of the 300 down.
    Hold({60, 140}, {{10, 200}});
    ExpectNear(content->anchoredPosition, {-50, 60}, "moved with the finger");
    // The vertical position counts from the bottom, with 1 at the top: 1 - 60 / 300 = 0.8.
    ExpectNear(scroll->NormalizedPosition(), {0.25f, 0.8f}, "position");
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0], {0.25f, 0.8f}, "raised");
    engine.Tick(frame);
    EXPECT_EQ(heard.size(), 1u) << "held still";

    // Far past both ends, then back inside: the content follows the finger from where it went down.
    engine.GetInput().MovePointer({-500, 1000});
    engine.Tick(frame);
    // The finger is now (-560, 860) from where it went down, far more than the content can move,
    // so both axes stop at their limits.
    ExpectNear(content->anchoredPosition, {-200, 300}, "held at the right and bottom ends");
    ExpectNear(scroll->NormalizedPosition(), {1, 0}, "ends");
    engine.GetInput().MovePointer({160, 40});
    engine.Tick(frame);
    ExpectNear(content->anchoredPosition, {0, 0}, "held at the left and top ends");
    Release({160, 40});
    ExpectNear(scroll->NormalizedPosition(), {0, 1}, "back at the start");
    // One for each of the three moves that changed the position; neither the still frame nor the
    // release adds any.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(clicks, 0) << "the view's drag took the press from the cell";

    // Five pixels are too few to start a drag, so the press stays with the cell's button and the
    // content does not move.
    Drag({60, 140}, {65, 140});
    EXPECT_EQ(clicks, 1) << "within the threshold: a tap";
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ScrollRectTest, TheFingersPixelsAreTurnedIntoTheCanvassUnits) {
    // A screen twice the canvas's size: 40 pixels are 20 units.
    engine.Services().Bind(std::make_shared<engine::Screen>(400, 400));
    Drag({120, 200}, {120, 240});
    ExpectNear(content->anchoredPosition, {0, 20}, "moved");
}

TEST_F(ScrollRectTest, OnlyEnabledAxesWhereTheContentIsLargerThanTheViewMove) {
    struct Case {
        const char* name;
        bool horizontal;
        bool vertical;
        Vector2 size;
        Vector2 moved;
        Vector2 position;
    };
    // All cases make the same drag, 50 left and 60 up. An axis that is switched off, or on which
    // the content does not overflow the view, keeps both its offset and its position; a content
    // 100 wide in the 100 wide view leaves nothing to scroll.
    for (const Case& c : {Case{"vertical only", false, true, {300, 400}, {0, 60}, {0, 0.8f}},
                          Case{"horizontal only", true, false, {300, 400}, {-50, 0}, {0.25f, 1}},
                          Case{"as wide as the view", true, true, {100, 400}, {0, 60}, {0, 0.8f}},
                          Case{"smaller than the view", true, true, {80, 50}, {0, 0}, {0, 1}}}) {
        // The content is shared by all cases, so offset, size and position go back to the top-left
        // each time. The position is set after the size, since it is a share of the overflow.
        content->anchoredPosition = {};
        content->sizeDelta = c.size;
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        scroll->SetNormalizedPosition({0, 1});
        Drag({60, 140}, {10, 200});
        ExpectNear(content->anchoredPosition, c.moved, c.name);
        ExpectNear(scroll->NormalizedPosition(), c.position, c.name);
    }
}

TEST_F(ScrollRectTest, ADisabledViewNeitherMovesNorTakesThePress) {
    scroll->SetEnabled(false);
    Drag({60, 140}, {10, 200});
    EXPECT_EQ(content->anchoredPosition, (Vector2{0, 0}));
    EXPECT_TRUE(heard.empty());

    // Disabled in the middle of a drag: the rest of it moves nothing either.
    scroll->SetEnabled(true);
    Hold({60, 140}, {{60, 160}});
    // The content has moved 160 - 140 = 20 by now. Enabling the view again must not take up the
    // same press: had the drag gone on, the last move would have put the content at 210 - 140 =
    // 70.
    scroll->SetEnabled(false);
    engine.GetInput().MovePointer({60, 200});
    engine.Tick(frame);
    scroll->SetEnabled(true);
    engine.GetInput().MovePointer({60, 210});
    engine.Tick(frame);
    Release({60, 210});
    EXPECT_EQ(content->anchoredPosition, (Vector2{0, 20}));
}

TEST_F(ScrollRectTest, APositionSetFromCodeMovesTheContentAndIsRaised) {
    scroll->SetNormalizedPosition({0.5f, 0.5f});
    // No frame has run yet. Half of the 200 across is -100, and half of the 300 down is 150.
    ExpectNear(content->anchoredPosition, {-100, 150}, "moved at once");
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0], {0.5f, 0.5f}, "raised");

    // Each axis is treated on its own: 2 is cut to 1, while the NaN leaves the vertical 0.5 alone
    // and does not spoil the horizontal value.
    scroll->SetNormalizedPosition({2, NAN});
    ExpectNear(scroll->NormalizedPosition(), {1, 0.5f}, "held within 0 and 1; not a number keeps");
    ExpectNear(content->anchoredPosition, {-200, 150}, "moved");
    scroll->SetNormalizedPosition({1, 0.5f});
    EXPECT_EQ(heard.size(), 2u) << "no change, nothing raised";

    // A field written as before: the content follows at the frame's end.
    scroll->verticalNormalizedPosition = 0;
    engine.Tick(frame);
    ExpectNear(content->anchoredPosition, {-200, 300}, "the field applied");
    ASSERT_EQ(heard.size(), 3u);
    ExpectNear(heard[2], {1, 0}, "raised");
}

TEST_F(ScrollRectTest, AContentThatShrinksSettlesBackAndOneNoLargerThanTheViewRestsAtItsPivotsSide) {
    scroll->SetNormalizedPosition({1, 0});
    // A grid that lays out fewer rows: 240 high, still taller than the view.
    auto& grid = content->Object().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {300, 40};
    grid.spacing = {0, 10};
    // The grid now sets the content's height, so the overflow changes without anyone touching the
    // scroll view.
    grid.fitHeight = true;
    for (int i = 0; i < 4; ++i) {
        content->Object().CreateChild("Row").AddComponent<engine::RectTransform>();
    }
    // One tick has to do both steps, the grid's new height first and the view's correction after
    // it. The content was at y 300, but with 240 of height only 240 - 100 = 140 is left to scroll.
    engine.Tick(frame);
    EXPECT_FLOAT_EQ(content->RectSize().y, 40 * 5 + 10 * 4) << "five rows with the cell";
    ExpectNear(content->anchoredPosition, {-200, 140}, "its bottom back at the view's");
    ExpectNear(scroll->NormalizedPosition(), {1, 0}, "still at the end");

    // One row: it comes back to the top; the position stays where it was.
    for (const auto& child : content->Object().Children()) {
        // The cell made by the fixture has another name and stays visible, which leaves one row of
        // 40.
        if (child->Name() == "Row") {
            child->SetActive(false);
        }
    }
    // The grid fits only the height, so the width is narrowed by hand. At 50 x 40 the content is
    // smaller than the view on both axes and has no overflow for the position to act on.
    content->sizeDelta.x = 50;
    engine.Tick(frame);
    ExpectNear(content->anchoredPosition, {0, 0}, "at the top-left, its pivot's corner");
    // The position keeps its (1, 0) although the content rests at the top-left, so here the two no
    // longer mirror each other.
    ExpectNear(scroll->NormalizedPosition(), {1, 0}, "no change");
}

} // namespace
