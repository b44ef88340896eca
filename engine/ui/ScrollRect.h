#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {

// A scrolling view of a content area. Vertical position 1 is the top, 0 the bottom;
// horizontal position 0 is the left end, 1 the right.
class ScrollRect : public Component {
public:
    float verticalNormalizedPosition = 1;
    float horizontalNormalizedPosition = 0;
    // The scrolled area; none until the scene sets it.
    ComponentHandle<RectTransform> content;
};

} // namespace engine
