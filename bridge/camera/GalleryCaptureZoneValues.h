#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Tells the gallery picture shader, each frame, which band of the shown picture to capture:
// the full width, as tall as the picture is wide, centred vertically.
class GalleryCaptureZoneValues : public engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    engine::ComponentHandle<engine::RawImage> image_;
};

} // namespace Havlora
