#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks the root of a UI tree. Root canvases are painted and hit in the order of sortingOrder,
// a higher one over a lower; among equals, a later root over an earlier one.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

} // namespace engine
