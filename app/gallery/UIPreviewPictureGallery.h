#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Sizes the gallery's preview for the screen's shape: larger on a 3:4 screen.
class UIPreviewPictureGallery : public engine::Component {
public:
    // A 3:4 screen's aspect lies strictly between these.
    static constexpr float ThreeByFourMin = 0.748f;
    static constexpr float ThreeByFourMax = 0.755f;
    static constexpr float ThreeByFourScale = 1.25f;
    static constexpr float OtherScale = 0.9f;

    // Set in the scene.
    engine::ObjectHandle picture;
    engine::ObjectHandle MEP_IOS;
    engine::ObjectHandle MEP_OTHER;

    // The preview's scale for a camera aspect (width / height).
    static float PreviewScale(float aspect);

protected:
    // Without a main camera the preview keeps its scale (logged).
    void Start() override;
};

} // namespace Havlora
