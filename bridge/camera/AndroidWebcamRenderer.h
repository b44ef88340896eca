#pragma once

#include "bridge/camera/GenericWebcamRenderer.h"

namespace Havlora {

// The camera renderer over the phone's Java camera controller.
class AndroidWebcamRenderer : public GenericWebcamRenderer {
protected:
    void Awake() override;
    // An AndroidCameraPlugin over Config; a camera that refused to initialise is an error and
    // no plug-in is kept.
    void InitializePlugin() override;
};

} // namespace Havlora
