#include "engine/render/GUI.h"

#include <gtest/gtest.h>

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
    return screen.Frame().GetPixel(x, screen.Height() - 1 - y);
}

void Fill(engine::Screen& screen, const Color& colour) {
    std::vector<Color> pixels(static_cast<std::size_t>(screen.Width() * screen.Height()), colour);
    screen.Frame().SetPixels(pixels);
}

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
    image.SetPixel(0, 1, Color::Red());
    image.SetPixel(1, 1, Green);
    image.SetPixel(0, 0, Blue);
    image.SetPixel(1, 0, {1, 1, 1, 0});
    return image;
}

TEST(GUITest, StretchesTheImageOverTheRectangleCountedFromTheTopLeft) {
    engine::Screen screen(8, 6);
    Fill(screen, Color::Black());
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
    engine::GUI::DrawTexture(screen, Rect{-2, -2, 3, 3}, halfWhite);

    const Color blended = AtTopLeft(screen, 0, 0);
    EXPECT_NEAR(blended.r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(blended.a, 1.0f, 1.0f / 255);
    EXPECT_EQ(CountNot(screen, Color::Black()), 1) << "only the on-screen corner pixel is covered";
}

TEST(GUITest, RectanglesThatAreEmptyFlippedOrNotFiniteDrawNothing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const Rect& position :
         {Rect{1, 1, 0, 2}, Rect{1, 1, 2, -2}, Rect{nan, 0, 2, 2}, Rect{0, 0, inf, 2}}) {
        engine::Screen screen(4, 4);
        Fill(screen, Color::Black());
        engine::GUI::DrawTexture(screen, position, Quadrants());
        EXPECT_EQ(CountNot(screen, Color::Black()), 0) << position.x << " " << position.width;
    }
}

class Painter : public engine::Component {
public:
    explicit Painter(std::vector<std::string>& calls) : calls_(calls) {}
    bool fail = false;

protected:
    void Update() override { calls_.push_back("Update"); }
    void OnGUI() override {
        calls_.push_back("OnGUI");
        if (fail) {
            throw std::runtime_error("bad brush");
        }
    }

private:
    std::vector<std::string>& calls_;
};

TEST(GUITest, TheEnginesInterfacePassFollowsUpdateForActiveEnabledComponents) {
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
    EXPECT_TRUE(calls.empty());
}

} // namespace
