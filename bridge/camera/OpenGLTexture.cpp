/*
 * Copies a camera texture, chosen by number, into a fixed-size output that an interface image
 * shows. Start makes the output and hands it to the image; after that, SetOpenGLTextureID picks
 * the source and each UpdateOutputTexture call draws it once.
 */
#include "bridge/camera/OpenGLTexture.h"

#include <limits>
#include <string>

#include "bridge/camera/ExternalTexture.h"
#include "bridge/camera/WebcamRotationShader.h"
#include "core/logging/MobileDebugView.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

OpenGLTexture::OpenGLTexture(std::weak_ptr<engine::RawImage> display,
                             std::shared_ptr<engine::Material> material)
    : outputDisplay(std::move(display)), shader(std::move(material)) {}

void OpenGLTexture::Start() {
    outputTexture = std::make_shared<engine::RenderTexture>(kOutputWidth, kOutputHeight, 0,
                                                            engine::TextureFormat::ARGB32);
    // The image is held weakly; if it is gone, the output is still made and can be read through
    // OutputTexture().
    if (auto display = outputDisplay.lock()) {
        display->color = engine::Color::White();
        display->texture = outputTexture;
    }
}

void OpenGLTexture::SetOpenGLTextureID(std::uint64_t id) {
    if (id == 0) {
        return;
    }
    std::shared_ptr<engine::Texture2D> found;
    // Checked before narrowing: 4294967297 would otherwise become 1 and could pick an unrelated
    // texture.
    if (id <= std::numeric_limits<std::uint32_t>::max()) {
        found =
            ExternalTexture::Find(*ExternalTexture::Registry(GetEngine()), static_cast<std::uint32_t>(id));
    }
    if (!found) {
        MobileDebugView::LogError(Name() + ": no camera texture " + std::to_string(id));
        return;
    }
    openGLTexture = std::move(found);
}

void OpenGLTexture::UpdateOutputTexture() {
    if (!openGLTexture || !outputTexture) {
        return;
    }
    // Without a material the picture is copied as it is, not turned.
    if (!shader) {
        engine::Graphics::Blit(*openGLTexture, *outputTexture);
        return;
    }
    // Set before every blit because the material is shared and another holder may have changed
    // these values.
    shader->SetMatrix(WebcamRotationShader::kRotation, engine::Matrix4x4::RotationZ(-90.0f));
    shader->SetFloat(WebcamRotationShader::kFlip, 1.0f);
    engine::Graphics::Blit(*openGLTexture, *outputTexture, *shader);
}

} // namespace Havlora
