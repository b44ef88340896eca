#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Stacks the active children of its object from the top down, each centred and hung from the
// top of the object's rectangle, spacing apart; a child with a LayoutElement takes at least its
// minimum height. The layout is redone every frame, so children added or removed settle on the
// next one.
class VerticalLayoutGroup : public Component {
public:
    // Places the children now.
    void Layout();

    float spacing = 0;
    float paddingTop = 0;

protected:
    void Update() override { Layout(); }
};

} // namespace engine
