/*
 * Checks when a button's Click is accepted and when it reaches the listeners, calling it directly
 * with no tick or pointer input.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(ButtonTest, ClickRaisesOnlyOnAShownEnabledButton) {
    engine::Engine engine;
    auto& object = engine.CreateObject("button");
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(button.Click());
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    object.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    button.SetEnabled(true);
    // Click reports that the button took the click, not that anyone listened: it is still true
    // with no listeners left, and the count stays at 1.
    button.RemoveAllListeners();
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonTest, ANotInteractableButtonStaysShownButTakesNoClick) {
    engine::Engine engine;
    auto& button = engine.CreateObject("button").AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(button.IsActiveAndEnabled());
    button.interactable = true;
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(clicks, 1);
}

} // namespace
