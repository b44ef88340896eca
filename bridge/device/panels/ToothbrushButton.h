#pragma once

#include <functional>

#include "engine/scene/SceneObject.h"

namespace Havlora {

// A scene-object template of one button: builds it under the parent and returns it. The panels
// look for the button on the returned object and for the label among it and its children.
using ButtonTemplate = std::function<engine::SceneObject&(engine::SceneObject& parent)>;

// The default toothbrush button: a button with a rectangle and an image, holding "Text".
class ToothbrushButton {
public:
    static constexpr float width = 600;
    static constexpr float height = 120;
    static constexpr float fontSize = 32;

    static engine::SceneObject& Build(engine::SceneObject& parent);
};

} // namespace Havlora
