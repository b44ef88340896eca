/*
 * Checks that a forced rebuild places the rows of nested vertical groups at once, with no engine
 * tick. Rows start at (0, 0), so a row still there shows that its group was skipped.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Vector2;

struct LayoutRebuilderTest : ::testing::Test {
    engine::Engine engine;
    engine::SceneObject& window = engine.CreateObject("window");

    engine::RectTransform& Row(engine::SceneObject& parent, float height) {
        return parent.CreateChild("row").AddComponent<engine::RectTransform>(Vector2{50, height});
    }
};

TEST_F(LayoutRebuilderTest, PlacesEveryEnabledGroupOfTheActiveSubtreeWithoutAFrame) {
    window.AddComponent<engine::VerticalLayoutGroup>();
    auto& first = Row(window, 20);
    auto& second = Row(window, 40);
    // This object is both a row of the window and a group with its own row, so the rebuild has to
    // go below the first level.
    second.Object().AddComponent<engine::VerticalLayoutGroup>().paddingTop = 5;
    auto& nested = Row(second.Object(), 10);

    auto& disabledList = window.CreateChild("disabled");
    disabledList.AddComponent<engine::VerticalLayoutGroup>().SetEnabled(false);
    auto& untouchedByDisabled = Row(disabledList, 10);
    auto& hiddenList = window.CreateChild("hidden");
    hiddenList.AddComponent<engine::VerticalLayoutGroup>();
    auto& untouchedByHidden = Row(hiddenList, 10);
    // Here the component stays enabled and its object is inactive, the reverse of the disabled
    // list above.
    hiddenList.SetActive(false);

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(window);

    // Positions are row centres below the top: 20 / 2 = 10, then 20 + 40 / 2 = 40. The nested row
    // has 5 of padding plus half its height, 10.
    EXPECT_EQ(first.anchoredPosition, (Vector2{0, -10}));
    EXPECT_EQ(second.anchoredPosition, (Vector2{0, -40}));
    EXPECT_EQ(nested.anchoredPosition, (Vector2{0, -10}));
    EXPECT_EQ(untouchedByDisabled.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(untouchedByHidden.anchoredPosition, (Vector2{0, 0}));
}

TEST_F(LayoutRebuilderTest, AnInactiveRootLaysOutNothing) {
    window.AddComponent<engine::VerticalLayoutGroup>();
    auto& row = Row(window, 20);
    window.SetActive(false);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(window);
    EXPECT_EQ(row.anchoredPosition, (Vector2{0, 0}));
}

} // namespace
