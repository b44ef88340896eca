/*
 * Blits a movie's render texture each frame, through a material that is given a rotation matrix,
 * into a second texture that the object's RawImage shows. Start must run before Update, because it
 * creates the target that Update dereferences.
 */
#include "core/ui/UIRotateMovie.h"

#include <stdexcept>
#include <utility>

#include "core/utils/GameObjectExtensions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RawImage.h"

namespace TovixHavlora {

UIRotateMovie::UIRotateMovie(std::shared_ptr<engine::RenderTexture> movie,
                             std::shared_ptr<engine::Material> shader)
    : MovieRenderTexture(std::move(movie)), MovieShader(std::move(shader)) {
    // The members are tested because the parameters have been moved from and are null by now.
    if (!MovieRenderTexture || !MovieShader) {
        throw std::invalid_argument("UIRotateMovie needs a movie render texture and a movie shader");
    }
}

void UIRotateMovie::Start() {
    // A 1920 x 1080 movie gets a 1080 x 1920 target.
    _renderer = std::make_shared<engine::RenderTexture>(
        MovieRenderTexture->Height(), MovieRenderTexture->Width(), MovieRenderTexture->Depth());
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [this](engine::RawImage& image) { image.texture = _renderer; });
}

void UIRotateMovie::Update() {
    MovieShader->SetMatrix(rotationProperty, engine::Matrix4x4::RotationZ(-90));
    engine::Graphics::Blit(*MovieRenderTexture, *_renderer, *MovieShader);
}

} // namespace TovixHavlora
