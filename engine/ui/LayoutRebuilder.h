#pragma once

namespace engine {

class SceneObject;

// Lays a UI subtree out now rather than at the layout groups' next update, so what was just
// filled in has its place in this frame.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    // Every enabled layout group on the root and its active descendants, deepest first, so a
    // group places children that are already laid out themselves. An inactive root lays out nothing.
    static void ForceRebuildLayoutImmediate(SceneObject& root);
};

} // namespace engine
