#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class Engine;
}

namespace Havlora {

class MobileDebugView;

// Builds the debug console's object tree in the active scene: a canvas root carrying the
// console, a scroll view over "Content" (which stacks the cards top to bottom), and a button bar
// "Buttons" whose "DisplayButton" and "HideButton" show and hide the list and whose
// "CleanButton" clears it. The list starts shown, so "DisplayButton" starts hidden.
class DebugConsolePrefab {
public:
    static constexpr engine::Vector3 scrollviewPosition{500, 800, 0};

    // The console component on the returned root; it may have removed itself if a console
    // already exists.
    static engine::SceneObject& Build(engine::Engine& engine);
};

} // namespace Havlora
