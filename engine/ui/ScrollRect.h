#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A scrolling view of a content area. Vertical position 1 is the top, 0 the bottom.
class ScrollRect : public Component {
public:
    float verticalNormalizedPosition = 1;
};

} // namespace engine
