#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Shows a texture of the back camera, which a screen of its own drives, turned upright on an
// interface image.
class OpenGLTexture : public engine::Component {
public:
    static constexpr int kOutputWidth = 1280;
    static constexpr int kOutputHeight = 720;

    OpenGLTexture(std::weak_ptr<engine::RawImage> display, std::shared_ptr<engine::Material> material);

    // The camera side's texture under that number; 0 keeps the previous one, and so does a
    // number that names no texture (logged).
    void SetOpenGLTextureID(std::uint64_t id);
    // The camera texture turned by -90 degrees, unmirrored, into the output; nothing before a
    // texture was given.
    void UpdateOutputTexture();

    const std::shared_ptr<engine::RenderTexture>& OutputTexture() const { return outputTexture; }

protected:
    void Start() override;

private:
    std::weak_ptr<engine::RawImage> outputDisplay;
    std::shared_ptr<engine::Material> shader;
    std::shared_ptr<engine::RenderTexture> outputTexture;
    std::shared_ptr<engine::Texture2D> openGLTexture;
};

} // namespace Havlora
