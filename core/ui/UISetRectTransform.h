#pragma once

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace TovixHavlora {

// Copies the size of its own rectangle onto another element.
class UISetRectTransform : public engine::Component {
public:
    void change(engine::RectTransform& rectToChange);
};

} // namespace TovixHavlora
