#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Layout hints of a UI element for the layout of its parent; a negative value means unset.
class LayoutElement : public Component {
public:
    float minHeight = -1;
    float preferredWidth = -1;
};

} // namespace engine
