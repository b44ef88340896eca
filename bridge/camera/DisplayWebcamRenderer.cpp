/*
 * Puts the shared camera's picture on this object's renderer or image while the component is
 * enabled. OnEnable waits for the play event and then starts the camera; the event leads to
 * AttachCamera, which shows the texture and waits for a stop, and DetachCamera clears it and waits
 * for play again. So play_ and stop_ take turns, while rendered_ drives the per-frame copy that
 * keeps the shown texture fresh.
 */
#include "bridge/camera/DisplayWebcamRenderer.h"

#include "bridge/camera/WebcamRenderer.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

namespace {

using Extensions = TovixCore::GameObjectExtensions;

// The material is changed in place, so any other holder of the same material sees the new texture
// too. A null texture is set like any other.
void ShowOn(engine::Renderer& renderer, std::shared_ptr<engine::Texture2D> texture) {
    if (!renderer.material) {
        renderer.material = std::make_shared<engine::Material>();
    }
    renderer.material->SetMainTexture(std::move(texture));
}

} // namespace

void DisplayWebcamRenderer::OnEnable() {
    // Connected before StartCamera, which raises the play event before it returns; connecting
    // later would miss it and leave the object without a picture.
    play_ = WebcamRenderer::OnCameraPlay.Connect(*this, &DisplayWebcamRenderer::AttachCamera);
    // Drawn once per frame while enabled: the engine's late-frame pass stands for rendering.
    rendered_ = GetEngine().onLateFrame.Connect([this](const engine::Time&) { OnRendered(); });
    if (auto* renderer = WebcamRenderer::Instance()) {
        renderer->StartCamera();
    } else {
        MobileDebugView::LogError(Name() + ": no camera renderer to start");
    }
}

void DisplayWebcamRenderer::OnDisable() {
    // All three are dropped before StopCamera raises the stop event: DetachCamera would otherwise
    // run and connect play_ again on a disabled component.
    play_.Reset();
    stop_.Reset();
    rendered_.Reset();
    UpdateTextureContent(nullptr);
    if (auto* renderer = WebcamRenderer::Instance()) {
        renderer->StopCamera();
    }
}

void DisplayWebcamRenderer::AttachCamera() {
    play_.Reset();
    stop_ = WebcamRenderer::OnCameraStop.Connect(*this, &DisplayWebcamRenderer::DetachCamera);
    auto* renderer = WebcamRenderer::Instance();
    UpdateTextureContent(renderer != nullptr ? renderer->DisplayTexture() : nullptr);
}

void DisplayWebcamRenderer::DetachCamera() {
    stop_.Reset();
    play_ = WebcamRenderer::OnCameraPlay.Connect(*this, &DisplayWebcamRenderer::AttachCamera);
    UpdateTextureContent(nullptr);
}

void DisplayWebcamRenderer::OnRendered() {
    if (auto* renderer = WebcamRenderer::Instance()) {
        renderer->ExternalTextureUpdate();
    }
}

void DisplayWebcamRenderer::UpdateTextureContent(std::shared_ptr<engine::Texture2D> newTexture) {
    switch (type) {
    case RendererType::SpriteRenderer:
        Extensions::DoWithComponent<engine::SpriteRenderer>(
            *this, [&](engine::SpriteRenderer& sprite) { ShowOn(sprite, newTexture); });
        break;
    case RendererType::RawImage:
        Extensions::DoWithComponent<engine::RawImage>(*this, [&](engine::RawImage& image) {
            image.color = engine::Color::White();
            image.texture = newTexture;
        });
        break;
    case RendererType::Renderer:
        Extensions::DoWithComponent<engine::Renderer>(
            *this, [&](engine::Renderer& renderer) { ShowOn(renderer, newTexture); });
        break;
    }
}

} // namespace Havlora
