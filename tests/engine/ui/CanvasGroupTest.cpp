/*
 * Checks how the groups on an object and its ancestors combine into one alpha and two flags, asked
 * through static queries that need no tick and, with no group, give an alpha of 1 and
 * interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(CanvasGroupTest, NestedGroupsMultiplyAndLockUntilOneIgnoresItsParents) {
    engine::Engine engine;
    auto& window = engine.CreateObject("Window");
    auto& panel = window.CreateChild("Panel");
    auto& button = panel.CreateChild("Button");
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button), 1);
    EXPECT_TRUE(engine::CanvasGroup::IsInteractable(button));

    auto& outer = window.AddComponent<engine::CanvasGroup>();
    outer.alpha = 0.5f;
    outer.interactable = false;
    auto& inner = panel.AddComponent<engine::CanvasGroup>();
    inner.alpha = 2; // read as 1
    inner.blocksRaycasts = false;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button), 0.5f);
    EXPECT_FALSE(engine::CanvasGroup::IsInteractable(button));
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycasts(button));
    // The panel's flag works downwards only, so the window above it still blocks.
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycasts(window));

    inner.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button), 1);
    EXPECT_TRUE(engine::CanvasGroup::IsInteractable(button));

    // Put back first, so that only the disabling of the outer group can lift its 0.5 and its lock.
    inner.ignoreParentGroups = false;
    outer.SetEnabled(false); // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button), 1);
    EXPECT_TRUE(engine::CanvasGroup::IsInteractable(button));
}

} // namespace
