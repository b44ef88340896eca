/*
 * Checks where a grid layout puts its cells and how high a fitted grid becomes. The first test
 * lets frames do the layout, changing the column count and hiding a cell between them, then calls
 * Layout directly. The second adds cells to a stretched grid in steps and measures its height
 * after each layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

namespace {

TEST(GridLayoutGroupTest, FillsRowsOfTheColumnCountFromTheTopLeftEachFrame) {
    engine::Engine engine;
    auto& grid = engine.CreateObject("grid").AddComponent<engine::GridLayoutGroup>();
    grid.constraintCount = 3;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&grid.Object().CreateChild("cell").AddComponent<engine::RectTransform>());
    }
    grid.Object().CreateChild("no rectangle");
    engine.Tick(0.1f);
    // Positions are cell centres measured from the parent's top-left, so column c is at 50 + c *
    // 110 and row r at -(25 + r * 70).
    EXPECT_EQ(cells[0]->anchoredPosition, (engine::Vector2{50, -25}));
    EXPECT_EQ(cells[2]->anchoredPosition, (engine::Vector2{270, -25}));
    EXPECT_EQ(cells[3]->anchoredPosition, (engine::Vector2{50, -95})) << "the fourth cell starts a row";
    EXPECT_EQ(cells[4]->sizeDelta, (engine::Vector2{100, 50}));
    EXPECT_EQ(cells[4]->anchorMin, (engine::Vector2{0, 1}));

    // Four columns take the fourth cell onto the first row; a hidden cell takes no place.
    grid.constraintCount = 4;
    cells[1]->Object().SetActive(false);
    engine.Tick(0.1f);
    EXPECT_EQ(cells[3]->anchoredPosition, (engine::Vector2{270, -25}));
    EXPECT_EQ(cells[4]->anchoredPosition, (engine::Vector2{380, -25}));

    // A count of 0 is laid out as 1. With cells[1] still hidden, cells[2] comes second in the
    // column, at -(25 + 70) = -95.
    grid.constraintCount = 0;
    grid.Layout();
    EXPECT_EQ(cells[2]->anchoredPosition, (engine::Vector2{50, -95})) << "one column";
}

TEST(GridLayoutGroupTest, AFittedGridIsAsHighAsItsRowsWhateverItsAnchorsSpan) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("view");
    parent.AddComponent<engine::RectTransform>(engine::Vector2{400, 300});
    auto& object = parent.CreateChild("grid");
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Stretched over half the parent's height: the size delta makes up the rest.
    rect.anchorMin = {0, 0.5f};
    rect.anchorMax = {1, 1};
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.constraintCount = 3;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.fitHeight = true;
    struct Case {
        int cells;
        float height;
    };
    int made = 0;
    for (const Case& c : {Case{0, 0}, Case{1, 50}, Case{3, 50}, Case{4, 120}, Case{7, 190}}) {
        for (; made < c.cells; ++made) {
            object.CreateChild("cell").AddComponent<engine::RectTransform>();
        }
        // Seven cells in three columns make three rows: 3 * 50 + 2 * 20 = 190. The anchors already
        // span 150, so the size delta must add 40; with no cells it must be -150.
        grid.Layout();
        EXPECT_FLOAT_EQ(rect.RectSize().y, c.height) << c.cells << " cells";
    }
    EXPECT_FLOAT_EQ(rect.RectSize().x, 400) << "the width is left as it was";
}

} // namespace
