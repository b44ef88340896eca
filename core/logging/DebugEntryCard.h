#pragma once

#include "engine/scene/SceneObject.h"

namespace Havlora {

// The default entry card of the debug console: a card with a layout element and a rectangle
// transform, holding "Text" (the message), "Number"/"Text" (the repeat counter), "bkg" (the
// background image) and "Close" (a button).
class DebugEntryCard {
public:
    static constexpr float width = 1000;
    static constexpr float textWidth = 960;
    static constexpr float fontSize = 30;

    // Builds one card under the parent and returns it; fits MobileDebugView::CardTemplate.
    static engine::SceneObject& Build(engine::SceneObject& parent);
};

} // namespace Havlora
