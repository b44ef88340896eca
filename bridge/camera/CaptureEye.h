#pragma once

#include <memory>

#include "bridge/tracking/FaceData.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows the child's left-eye region of the camera picture: on each face update the eye-capture
// shader gets the eye's box and the camera picture is drawn through it into this image's own
// texture.
class CaptureEye : public engine::Component {
public:
    // The eye-capture material.
    std::shared_ptr<engine::Material> shader;

    // None until the component starts.
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return _texture; }

    // A left eye without width changes nothing, nor does a face before the start.
    void OnFaceUpdate(const FaceData& data);

protected:
    // std::logic_error without a started camera renderer to size the texture by; without the
    // material the eye is never drawn, which is reported.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::RenderTexture> _texture;
    engine::Subscription faceUpdate_; // while enabled
};

} // namespace Havlora
