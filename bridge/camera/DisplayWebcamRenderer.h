#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows the camera's DisplayTexture on its object while enabled, and keeps the camera playing
// meanwhile. It follows every stop and restart of the shared camera.
class DisplayWebcamRenderer : public engine::Component {
public:
    enum class RendererType : std::int32_t { Renderer = 0, SpriteRenderer = 1, RawImage = 2 };

    explicit DisplayWebcamRenderer(RendererType kind = RendererType::RawImage) : type(kind) {}

    RendererType type;

    // Shows DisplayTexture until the camera stops.
    void AttachCamera();
    // Shows nothing until the camera plays again.
    void DetachCamera();
    // Renderer and SpriteRenderer: the main texture of the object's renderer material (made when
    // it has none); RawImage: opaque white with that texture. A missing component is logged.
    void UpdateTextureContent(std::shared_ptr<engine::Texture2D> newTexture);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRendered();

    engine::Subscription play_;
    engine::Subscription stop_;
    engine::Subscription rendered_;
};

} // namespace Havlora
