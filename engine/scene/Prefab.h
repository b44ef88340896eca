#pragma once

#include <functional>

namespace engine {

class SceneObject;

// A template ("prefab"): builds one object tree under the given parent and returns its root.
// An empty template builds nothing.
using Prefab = std::function<SceneObject&(SceneObject& parent)>;

} // namespace engine
