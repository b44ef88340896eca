/*
 * Builds a list object with child rows and checks where the layout group puts them. The expected
 * positions are row centres measured down from the top edge, so they are negative. One test lets
 * engine frames run the layout, the other calls it directly.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(VerticalLayoutGroupTest, StacksTheShownChildrenFromTheTopEachFrame) {
    engine::Engine engine;
    auto& group = engine.CreateObject("list").AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 10;
    group.paddingTop = 5;
    auto add = [&](float height) -> engine::RectTransform& {
        return group.Object().CreateChild("row").AddComponent<engine::RectTransform>(
            engine::Vector2{50, height});
    };
    auto& a = add(20);
    auto& b = add(40);
    auto& c = add(30);
    // The layout has to pass over a child that has no RectTransform.
    group.Object().CreateChild("no rectangle");
    engine.Tick(0.1f);
    // A centre lies below the padding, the rows and gaps above it and half its own height: a at 5
    // + 10 = 15, b at 5 + 20 + 10 + 20 = 55, c at 5 + 20 + 10 + 40 + 10 + 15 = 100.
    EXPECT_EQ(a.anchoredPosition, (engine::Vector2{0, -15}));
    EXPECT_EQ(b.anchoredPosition, (engine::Vector2{0, -55}));
    EXPECT_EQ(c.anchoredPosition, (engine::Vector2{0, -100}));
    EXPECT_EQ(c.anchorMin, (engine::Vector2{0.5f, 1}));
    EXPECT_EQ(c.anchorMax, (engine::Vector2{0.5f, 1}));

    // A hidden row takes no room on the next frame.
    b.Object().SetActive(false);
    // The gap of the hidden row goes too: c is now at 5 + 20 + 10 + 15 = 50.
    engine.Tick(0.1f);
    EXPECT_EQ(c.anchoredPosition, (engine::Vector2{0, -50}));
}

TEST(VerticalLayoutGroupTest, RowTakesAtLeastTheMinimumHeightOfItsLayoutElement) {
    engine::Engine engine;
    auto& group = engine.CreateObject("list").AddComponent<engine::VerticalLayoutGroup>();
    auto add = [&](float height, float minHeight) -> engine::RectTransform& {
        auto& row = group.Object().CreateChild("row");
        row.AddComponent<engine::LayoutElement>().minHeight = minHeight;
        return row.AddComponent<engine::RectTransform>(engine::Vector2{50, height});
    };
    auto& shortRow = add(100, 250); // the minimum wins
    auto& tallRow = add(300, 250);  // its own height wins
    auto& last = add(20, -1);       // unset minimum
    // No spacing or padding is set, so the rows touch: 250 / 2 = 125, then 250 + 150 = 400, then
    // 250 + 300 + 10 = 560.
    group.Layout();
    EXPECT_EQ(shortRow.anchoredPosition, (engine::Vector2{0, -125}));
    EXPECT_EQ(tallRow.anchoredPosition, (engine::Vector2{0, -400}));
    EXPECT_EQ(last.anchoredPosition, (engine::Vector2{0, -560}));
}

} // namespace
