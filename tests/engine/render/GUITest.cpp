/*
 * Draws images and labels into a small screen's frame and reads the pixels back, then checks when
 * components get their OnGUI call. Interface rectangles count y from the top and frame pixels
 * count it from the bottom, so positions are converted before a pixel is read. The drawing tests
 * fill the frame with black first; whatever is not black afterwards was drawn.
 */
#include "engine/render/GUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Screen.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// The frame pixel at (x, y) counted from the top-left, as the interface pass places it.
Color AtTopLeft(const engine::Screen& screen, int x, int y) {
    // On a screen 6 pixels high, y = 1 from the top is row 6 - 1 - 1 = 4 from the bottom.
    return screen.Frame().GetPixel(x, screen.Height() - 1 - y);
}

void Fill(engine::Screen& screen, const Color& colour) {
    std::vector<Color> pixels(static_cast<std::size_t>(screen.Width() * screen.Height()), colour);
    screen.Frame().SetPixels(pixels);
}

// Colours are compared exactly, which suits a background that is stored without rounding, such as
// black.
int CountNot(const engine::Screen& screen, const Color& colour) {
    int count = 0;
    for (const Color& pixel : screen.Frame().GetPixels()) {
        count += pixel == colour ? 0 : 1;
    }
    return count;
}

// 2 x 2: red and green on the top row, blue and a transparent white below.
engine::Texture2D Quadrants() {
    engine::Texture2D image(2, 2, engine::TextureFormat::RGBA32, false);
    // y = 1 is the top row, as texture rows count from the bottom. The transparent pixel is white,
    // so that drawing it without regard to alpha would show against black.
    image.SetPixel(0, 1, Color::Red());
    image.SetPixel(1, 1, Green);
    image.SetPixel(0, 0, Blue);
    image.SetPixel(1, 0, {1, 1, 1, 0});
    return image;
}

TEST(GUITest, StretchesTheImageOverTheRectangleCountedFromTheTopLeft) {
    engine::Screen screen(8, 6);
    Fill(screen, Color::Black());
    // Two image columns stretch over four pixels and two rows over two, so each image pixel covers
    // 2 x 1 on the screen. Of the 8 covered pixels, the 2 under the transparent one stay black,
    // which leaves 6 changed.
    engine::GUI::DrawTexture(screen, Rect{2, 1, 4, 2}, Quadrants());

    EXPECT_EQ(AtTopLeft(screen, 2, 1), Color::Red());
    EXPECT_EQ(AtTopLeft(screen, 3, 1), Color::Red());
    EXPECT_EQ(AtTopLeft(screen, 4, 1), Green);
    EXPECT_EQ(AtTopLeft(screen, 5, 1), Green);
    EXPECT_EQ(AtTopLeft(screen, 2, 2), Blue);
    EXPECT_EQ(AtTopLeft(screen, 3, 2), Blue);
    EXPECT_EQ(AtTopLeft(screen, 5, 2), Color::Black()) << "a transparent pixel leaves the frame as it was";
    EXPECT_EQ(CountNot(screen, Color::Black()), 6) << "nothing outside the rectangle changes";
}

TEST(GUITest, BlendsByAlphaAndClipsAtTheScreensEdges) {
    engine::Screen screen(4, 4);
    Fill(screen, Color::Black());
    engine::Texture2D halfWhite(1, 1, engine::TextureFormat::RGBA32, false);
    halfWhite.SetPixel(0, 0, {1, 1, 1, 0.5f});
    // The rectangle runs from -2 to 1 on both axes, so of its 9 pixels only (0, 0) is on the
    // screen.
    engine::GUI::DrawTexture(screen, Rect{-2, -2, 3, 3}, halfWhite);

    const Color blended = AtTopLeft(screen, 0, 0);
    // Half-covering white over black gives 0.5 x 1 + 0.5 x 0 = 0.5. The tolerance is one step of
    // an 8-bit channel, as 0.5 falls between two of them.
    EXPECT_NEAR(blended.r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(blended.a, 1.0f, 1.0f / 255);
    EXPECT_EQ(CountNot(screen, Color::Black()), 1) << "only the on-screen corner pixel is covered";
}

TEST(GUITest, RectanglesThatAreEmptyFlippedOrNotFiniteDrawNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Zero width, negative height, a NaN position and an infinite width. The last two need care
    // because C++ leaves converting NaN or infinity to int undefined.
    for (const Rect& position :
         {Rect{1, 1, 0, 2}, Rect{1, 1, 2, -2}, Rect{nan, 0, 2, 2}, Rect{0, 0, inf, 2}}) {
        engine::Screen screen(4, 4);
        Fill(screen, Color::Black());
        engine::GUI::DrawTexture(screen, position, Quadrants());
        EXPECT_EQ(CountNot(screen, Color::Black()), 0) << position.x << " " << position.width;
    }
}

// The rows and columns, from the top-left, of the pixels that are no longer black.
struct Inked {
    int count = 0;
    // The starting bounds lie outside the screens used here, so the first inked pixel replaces all
    // four. On a blank frame left stays greater than right, and a loop from one to the other does
    // not run.
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
Inked InkOn(const engine::Screen& screen) {
    Inked ink;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            if (AtTopLeft(screen, x, y) != Color::Black()) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

TEST(GUITest, ALabelDrawsItsTextInsideItsRectangleFromTheTopLeft) {
    engine::Screen screen(200, 100);
    Fill(screen, Color::Black());
    const engine::GUIStyle style{.fontSize = 20, .textColor = Blue};
    engine::GUI::Label(screen, Rect{100, 10, 100, 40}, "20.0 ms", style);

    const Inked ink = InkOn(screen);
    // Without ink the bounds would keep their starting values and the checks below would tell
    // nothing, so the test stops here.
    ASSERT_GT(ink.count, 20);
    EXPECT_GE(ink.left, 100);
    EXPECT_LT(ink.left, 110) << "aligned left";
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.bottom, 10 + 24) << "one line at the top of the rectangle";
    // Pixels on a letter's edge may be blended with the black behind them, so it is enough that
    // one pixel has the exact colour.
    bool pure = false;
    for (int y = ink.top; y <= ink.bottom && !pure; ++y) {
        for (int x = ink.left; x <= ink.right && !pure; ++x) {
            pure = AtTopLeft(screen, x, y) == Blue;
        }
    }
    EXPECT_TRUE(pure) << "fully covered pixels take the style's colour";

    // A second line sits under the first; a line wider than the rectangle stays inside it.
    Fill(screen, Color::Black());
    engine::GUI::Label(screen, Rect{0, 0, 60, 100}, "a very long first line\nsecond", style);
    const Inked two = InkOn(screen);
    EXPECT_LT(two.right, 60);
    // The single line above ended before row 34 in a rectangle starting at 10, that is within 24
    // rows; ink past row 24 here shows that more than one line was drawn.
    EXPECT_GT(two.bottom, 24);
}

TEST(GUITest, LabelsWithNothingToDrawLeaveTheFrame) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Rect position;
        std::string text;
        int fontSize;
    };
    // Each case spoils one thing, the text, the width, the position or the font size, and keeps
    // the others usable, so that no case is covered by another's reason.
    for (const Case& c : {Case{Rect{0, 0, 50, 20}, "", 12}, Case{Rect{0, 0, 0, 20}, "x", 12},
                          Case{Rect{nan, 0, 50, 20}, "x", 12}, Case{Rect{0, 0, 50, 20}, "x", 0}}) {
        engine::Screen screen(50, 20);
        Fill(screen, Color::Black());
        engine::GUI::Label(screen, c.position, c.text, engine::GUIStyle{.fontSize = c.fontSize});
        EXPECT_EQ(CountNot(screen, Color::Black()), 0) << c.text << " " << c.fontSize;
    }
}

// Logs its calls to a list that several painters can share, which makes the order across
// components visible. The list is held by reference and must outlive the component.
class Painter : public engine::Component {
public:
    explicit Painter(std::vector<std::string>& calls) : calls_(calls) {}
    bool fail = false;

protected:
    void Update() override { calls_.push_back("Update"); }
    void OnGUI() override {
        calls_.push_back("OnGUI");
        // Throws only after logging, so a failing call still appears in the list.
        if (fail) {
            throw std::runtime_error("bad brush");
        }
    }

private:
    std::vector<std::string>& calls_;
};

TEST(GUITest, TheEnginesInterfacePassFollowsUpdateForActiveEnabledComponents) {
    // Both lists are declared before engine and so are destroyed after it, as the painters and the
    // report handler refer to them.
    std::vector<std::string> calls;
    std::vector<std::string> reports;
    engine::Engine engine;
    engine.onReport.Add([&](engine::Severity, const std::string& text) { reports.push_back(text); });
    auto& first = engine.CreateObject("first").AddComponent<Painter>(calls);
    auto& second = engine.CreateObject("second").AddComponent<Painter>(calls);
    first.fail = true;
    engine.Tick(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Update", "Update", "OnGUI", "OnGUI"}))
        << "a failing pass does not stop the next component's";
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("OnGUI"), std::string::npos);

    calls.clear();
    second.SetEnabled(false);
    first.Object().SetActive(false);
    engine.Tick(0.1f);
    // One component is disabled and the other sits on an inactive object; either is enough to stop
    // Update as well as OnGUI.
    EXPECT_TRUE(calls.empty());
}

} // namespace
