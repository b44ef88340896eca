#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// Keeps the rectangle on its object at a width / height ratio: one side follows the other, or
// the rectangle fits inside or covers its parent's, centred. Applied when enabled and each frame.
class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    // Resizes the rectangle now; nothing for None, a ratio that is not above 0, no rectangle,
    // or (for the parent modes) no parent rectangle.
    void Apply();

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

} // namespace engine
