#pragma once

#include "bridge/camera/GenericWebcamRenderer.h"

namespace Havlora {

// The camera renderer over the desktop camera library; the window takes a phone's portrait shape.
class StandaloneWebcamRenderer : public GenericWebcamRenderer {
public:
    static constexpr int kWindowWidth = 1080;
    static constexpr int kWindowHeight = 1920;

protected:
    void Awake() override;
    void InitializePlugin() override;
};

} // namespace Havlora
