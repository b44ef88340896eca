/*
 * Draws the left-eye part of the camera picture into a texture of its own, once per face update.
 * Start sizes that texture from the picture and shows it on the raw image; OnFaceUpdate then fills
 * it through the shader. Updates arrive only between OnEnable and OnDisable.
 */
#include "bridge/camera/CaptureEye.h"

#include <cmath>
#include <stdexcept>

#include "bridge/camera/WebcamRenderer.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

namespace {

// The bare pointer keeps nothing alive, so callers ask for it again each time and do not store it.
// Null covers both a missing renderer and a renderer without a picture.
const engine::RenderTexture* CameraPicture() {
    const WebcamRenderer* renderer = WebcamRenderer::Instance();
    return renderer == nullptr ? nullptr : renderer->DisplayTexture().get();
}

} // namespace

void CaptureEye::Start() {
    const engine::RenderTexture* picture = CameraPicture();
    if (picture == nullptr) {
        throw std::logic_error(Object().Name() + ": no camera picture to capture the eye from");
    }
    _texture = std::make_shared<engine::RenderTexture>(picture->Width(), picture->Height(), 0,
                                                       engine::TextureFormat::ARGB32);
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [this](engine::RawImage& image) {
            image.color = engine::Color::White();
            image.texture = _texture;
        });
    if (!shader) {
        MobileDebugView::LogError(Object().Name() + ": no eye-capture material to draw the eye with");
    }
}

void CaptureEye::OnEnable() {
    faceUpdate_ = FaceDetectionManager::OnFaceUpdate.Connect(*this, &CaptureEye::OnFaceUpdate);
}

void CaptureEye::OnDisable() {
    faceUpdate_.Reset();
}

void CaptureEye::OnFaceUpdate(const FaceData& data) {
    const engine::Rect& eye = data.LeftEye().Roi();
    const engine::RenderTexture* picture = CameraPicture();
    // A face can arrive before Start has made the texture, or after the renderer has gone; either
    // way the last drawn eye stays.
    if (eye.width == 0 || !_texture || !shader || picture == nullptr) {
        return;
    }
    const engine::Vector2 center = data.LeftEye().Center();
    const float width = static_cast<float>(_texture->Width());
    const float height = static_cast<float>(_texture->Height());
    // The corner is the centre less half the box, with y counted from the opposite edge: centre
    // (0.5, 0.4) and a box of 0.2 by 0.1 give (0.4, 0.65, 0.2, 0.1).
    shader->SetVector("_ZoneCoord",
                      {center.x - eye.width / 2, 1 - (center.y - eye.height / 2), eye.width, eye.height});
    // Rounding down keeps the centre a whole number for odd sizes: a width of 721 gives 360.
    shader->SetVector("_Center", {std::floor(width / 2), std::floor(height / 2), 0, 0});
    shader->SetFloat("_Width", width);
    shader->SetFloat("_Height", height);
    engine::Graphics::Blit(*picture, *_texture, *shader);
}

} // namespace Havlora
