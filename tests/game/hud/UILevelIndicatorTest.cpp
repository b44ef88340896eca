/*
 * Checks the level number shown for the world being played: its place in the bank's list counted
 * from 1, or 0 when there is no such place. The label is filled when the indicator's object
 * becomes active, so each case builds a new object through Shown.
 */
#include "game/hud/UILevelIndicator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "game/progress/ResourcesBankFixture.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;

class UILevelIndicatorTest : public BankTest {
protected:
    std::string Shown() {
        auto& object = engine.CreateObject("LevelNumber");
        object.SetActive(false);
        auto& text = object.AddComponent<engine::Text>();
        // The "?" tells a label that was never written from one that was set to "0".
        text.text = "?";
        object.AddComponent<UILevelIndicator>();
        object.SetActive(true);
        return text.text;
    }
};

TEST_F(UILevelIndicatorTest, ShowsTheNumberOfTheWorldBeingPlayed) {
    auto& bank = Make({ResourcesBankFixture::World("W1", {"a1"}), ResourcesBankFixture::World("W2", {"b1"}),
                       ResourcesBankFixture::World("W3", {"c1"})},
                      ItemConfigFixture::Shop());
    struct Row {
        std::optional<std::string> world;
        std::string shown;
    };
    // "W3" is third in the bank and gives 3; an unlisted world and no world both give 0.
    const Row rows[] = {{"W1", "1"}, {"W3", "3"}, {"Elsewhere", "0"}, {std::nullopt, "0"}};
    for (const Row& row : rows) {
        std::optional<MapLevelConfig> world;
        if (row.world) {
            // Built anew with other contents, so "W1" must be found without comparing the whole
            // world.
            world = ResourcesBankFixture::World(*row.world, {"x"});
        }
        bank.SetWorldConfig(world);
        EXPECT_EQ(Shown(), row.shown) << row.world.value_or("none");
    }
}

TEST_F(UILevelIndicatorTest, WithoutTheSaveFacadeItShowsZero) {
    // Make is not called here, so the indicator has no bank to ask and must still write its label.
    EXPECT_EQ(Shown(), "0");
}

} // namespace
} // namespace Havlora
