#pragma once

#include "bridge/camera/GenerateFBOCamera.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows what an off-screen camera draws, on the raw image of this object.
class BindOnCameraTarget : public engine::Component {
public:
    engine::ComponentHandle<GenerateFBOCamera> FBO;

protected:
    // std::logic_error without a camera to show.
    void Start() override;
};

} // namespace Havlora
