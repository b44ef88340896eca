#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace TovixHavlora {

// Shows a landscape movie upright in portrait: when it starts it makes a target with the movie's
// width and height swapped and shows it on the object's raw image; each frame it copies the movie
// into it through the movie shader, turned by -90 degrees about the axis facing the viewer (the
// shader's matrix "_Rotation").
class UIRotateMovie : public engine::Component {
public:
    static constexpr const char* rotationProperty = "_Rotation";

    // Both are needed: std::invalid_argument without either.
    UIRotateMovie(std::shared_ptr<engine::RenderTexture> movie, std::shared_ptr<engine::Material> shader);

    const std::shared_ptr<engine::RenderTexture>& Renderer() const { return _renderer; }

    std::shared_ptr<engine::RenderTexture> MovieRenderTexture;
    std::shared_ptr<engine::Material> MovieShader;

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::RenderTexture> _renderer;
};

} // namespace TovixHavlora
