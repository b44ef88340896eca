/*
 * Checks that the component swaps a button's listeners for one that counts clicks, and that the
 * count is shared between buttons. The test adds a listener of its own, switches the component off
 * and on, then clicks two buttons in turn and follows the count.
 */
#include "app/home/ActiveEventOnCombo.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace {

using TovixApp::ActiveEventOnCombo;

engine::Button& ComboButton(engine::Engine& engine, const char* name) {
    auto& object = engine.CreateObject(name);
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ActiveEventOnCombo>();
    return button;
}

TEST(ActiveEventOnComboTest, ReplacesTheButtonsListenersWithOneSharedCountThatWrapsAtFive) {
    // The count is static and outlives the engine, so it is cleared here and again at the end.
    ActiveEventOnCombo::Counter = 0;
    engine::Engine engine;
    engine::Button& first = ComboButton(engine, "Combo");
    int codeListener = 0;
    first.onClick.Add([&] { ++codeListener; });
    // Enabled again: the listener added by code goes, and only one counting listener stays.
    auto* combo = first.Object().GetComponent<ActiveEventOnCombo>();
    combo->SetEnabled(false);
    combo->SetEnabled(true);
    engine::Button& second = ComboButton(engine, "Combo2");
    engine.Tick(1.0f / 60);

    first.Click();
    EXPECT_EQ(codeListener, 0);
    EXPECT_EQ(ActiveEventOnCombo::Counter, 1);
    second.Click();
    second.Click();
    first.Click();
    EXPECT_EQ(ActiveEventOnCombo::Counter, 4);
    // The fifth click in all, after 1 + 2 + 1: the count would reach 5 and reads 0.
    second.Click();
    EXPECT_EQ(ActiveEventOnCombo::Counter, 0) << "back to 0 on reaching 5";
    first.Click();
    EXPECT_EQ(ActiveEventOnCombo::Counter, 1);
    ActiveEventOnCombo::Counter = 0;
}

} // namespace
