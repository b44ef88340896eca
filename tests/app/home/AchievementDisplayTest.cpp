// The trophy grid: tiles named and pictured from their achievements, placed in rows that wrap at
// the display's width.

#include "app/home/AchievementDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/home/UIAchievement.h"
#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::AchievementData;
using TovixApp::AchievementDisplay;
using TovixApp::UIAchievement;

constexpr float frame = 1.0f / 60;

// The sizes are captured by value because the prefab runs later, when the display makes its tiles.
// The text sits on a child object, so it has to be looked up through the tile's children, not on
// the tile itself.
engine::Prefab Tile(float width, float height) {
    return [width, height](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& tile = parent.CreateChild("Tile");
        tile.AddComponent<engine::RectTransform>(engine::Vector2{width, height});
        tile.AddComponent<engine::RawImage>();
        tile.AddComponent<UIAchievement>();
        tile.CreateChild("Label").AddComponent<engine::Text>();
        return tile;
    };
}

// Each call makes its own texture, so two trophies never share a picture and a tile showing the
// wrong one is caught by comparing pointers.
std::shared_ptr<const AchievementData> Trophy(std::string title) {
    return std::make_shared<const AchievementData>(
        AchievementData{std::make_shared<engine::Texture2D>(4, 4), std::move(title), "unseen"});
}

class AchievementDisplayTest : public ::testing::Test {
protected:
    // Sets the template and the achievements before the caller's first tick, since the tests read
    // the tiles only after ticking. The engine's object owns the display; the returned reference
    // lasts as long as that object.
    AchievementDisplay& Display(float width, int count, float tileWidth = 100, float tileHeight = 80) {
        auto& object = engine.CreateObject("Trophies");
        object.AddComponent<engine::RectTransform>(engine::Vector2{width, 600});
        auto& display = object.AddComponent<AchievementDisplay>();
        display.achievementTemplate = Tile(tileWidth, tileHeight);
        for (int i = 0; i < count; ++i) {
            display.achievements.push_back(Trophy("Trophy " + std::to_string(i)));
        }
        return display;
    }

    // The handle is locked without a null check, so the tile must still be alive and carry a
    // RectTransform.
    static const engine::RectTransform& RectOf(const engine::ObjectHandle& tile) {
        return *tile.lock()->GetComponent<engine::RectTransform>();
    }

    engine::Engine engine;
};

TEST_F(AchievementDisplayTest, FourTilesFillARowOf450AndTheFifthStartsTheNext) {
    auto& display = Display(450, 6);
    engine.Tick(frame);

    ASSERT_EQ(display.Tiles().size(), 6u);
    struct Place {
        float x;
        float y;
    };
    // Rows start 10 below the top and are a tile's height plus 1 apart.
    const std::vector<Place> expected{{60, -10}, {170, -10}, {280, -10}, {390, -10}, {60, -91}, {170, -91}};
    // Columns are 110 apart, the tile's width of 100 plus 10. The fourth stands at 60 + 3 * 110 =
    // 390; a fifth would stand at 500, past the width of 450, so it goes back to x 60 and down by
    // 81 to -91.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& rect = RectOf(display.Tiles()[i]);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, expected[i].x) << "tile " << i;
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, expected[i].y) << "tile " << i;
        // Both anchors at the top-left corner make x grow rightwards from the left edge and y
        // negative below the top.
        EXPECT_EQ(rect.anchorMin, (engine::Vector2{0, 1}));
        EXPECT_EQ(rect.anchorMax, (engine::Vector2{0, 1}));
    }
}

TEST_F(AchievementDisplayTest, TheStartFollowsTheDisplaysLocalPosition) {
    auto& display = Display(450, 1);
    // Moved before the first tick, so the position is already there when the tiles are placed.
    display.Object().SetLocalPosition({20, 30, 0});
    engine.Tick(frame);

    // The usual start of (60, -10) shifted by (20, 30) gives (80, 20).
    const auto& rect = RectOf(display.Tiles()[0]);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 80);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 20);
}

TEST_F(AchievementDisplayTest, EachTileShowsItsTrophyAndTheGridIsBuiltOnce) {
    auto& display = Display(450, 2);
    // Several frames and then a switch off and on: a grid built again on either would leave more
    // than two children.
    engine.Run(3, frame);
    display.SetEnabled(false);
    engine.Tick(frame);
    display.SetEnabled(true);
    engine.Tick(frame);

    ASSERT_EQ(display.Object().Children().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto tile = display.Tiles()[i].lock();
        EXPECT_EQ(tile->Name(), display.achievements[i]->title);
        EXPECT_EQ(tile->GetComponent<engine::RawImage>()->texture, display.achievements[i]->representation);
        EXPECT_EQ(tile->GetComponentInChildren<engine::Text>()->text, display.achievements[i]->title);
    }
}

TEST(UIAchievementTest, AMissingPictureKeepsTheImageAndATileWithoutLabelStillTakesTheName) {
    engine::Engine engine;
    auto& tile = engine.CreateObject("Tile");
    const auto previous = std::make_shared<engine::Texture2D>(2, 2);
    tile.AddComponent<engine::RawImage>(previous);
    auto& info = tile.AddComponent<UIAchievement>();

    // Called directly without a tick, on a tile that has no Text child and with no picture to
    // show.
    info.SetAchievementInfo(nullptr, "First brush");

    EXPECT_EQ(tile.Name(), "First brush");
    EXPECT_EQ(tile.GetComponent<engine::RawImage>()->texture, previous);
}

} // namespace
