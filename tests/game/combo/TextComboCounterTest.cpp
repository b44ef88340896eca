/*
 * Tests the combo text, which takes over the manager's combo index when it is enabled and does not
 * follow later changes. Toggling the component and toggling its object both have to refresh it,
 * and an object without a text is reported.
 */
#include "game/combo/TextComboCounter.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

TEST(TextComboCounterTest, ShowsTheComboIndexEachTimeItIsEnabled) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    auto& data = engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    auto& object = engine.CreateObject("ComboText");
    auto& text = object.AddComponent<engine::Text>();
    auto& counter = object.AddComponent<TextComboCounter>();
    // Adding the component enables it at once, so the text is there without a Tick.
    EXPECT_EQ(text.text, "Combo x0");

    for (int kill = 0; kill < 3; ++kill) {
        data.UpdateCombo();
    }
    EXPECT_EQ(text.text, "Combo x0"); // only enabling refreshes it
    counter.SetEnabled(false);
    counter.SetEnabled(true);
    // Three kills have raised the index to 2 by now.
    EXPECT_EQ(text.text, "Combo x2");

    data.BrokenCombo();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(text.text, "Combo x0");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(TextComboCounterTest, AnObjectWithoutTextIsReported) {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    engine.CreateObject("Bare").AddComponent<TextComboCounter>();
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Bare is trying to access a null component of type Text"}));
}

} // namespace
} // namespace Havlora
