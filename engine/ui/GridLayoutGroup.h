#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Lays the active children of its object out in rows of constraintCount cells, left to right
// and then down, hung from the top-left corner of the object's rectangle: each child gets
// cellSize and sits spacing apart from its neighbours. The layout is redone every frame, so
// children added or removed settle on the next one.
class GridLayoutGroup : public Component {
public:
    // Places the children now.
    void Layout();

    // Columns per row; a count below 1 lays out one column.
    int constraintCount = 1;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    // The object's height follows its rows (cells and the spacing between them), as a scrolled
    // content's does; with the pivot at the top, the top edge stays put.
    bool fitHeight = false;

protected:
    void Update() override { Layout(); }
};

} // namespace engine
