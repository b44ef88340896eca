#pragma once

#include <memory>

#include "engine/Forward.h"

namespace Havlora {

// The webcam shader: draws the camera preview upright into the display texture.
//
// With the material's "_Rotation" M (its upper-left 2 x 2; no translation is read) and "_Flip"
// f, the target pixel whose centre is at u (fractions of the target from its bottom-left corner)
// shows the source pixel under s = M (u - 1/2) + 1/2, where s.x := 1 - s.x when f is 0; points
// outside take the nearest edge pixel. With M a turn by -r degrees, the target shows the source
// mirrored left to right (f = 0), then turned r degrees counter-clockwise.
//
// Quarter turns between textures of matching sizes map whole pixels onto whole pixels and run
// as a row loop over the raw bytes; any other angle or size samples each pixel.
class WebcamRotationShader {
public:
    WebcamRotationShader() = delete;

    static constexpr const char* kRotation = "_Rotation";
    static constexpr const char* kFlip = "_Flip";

    static std::shared_ptr<const engine::Shader> Create();
    static void Draw(const engine::Texture2D& source, engine::Texture2D& target,
                     const engine::Material& material);
    // The same by sampling every pixel, whatever the angle: the reference for Draw.
    static void Sample(const engine::Texture2D& source, engine::Texture2D& target,
                       const engine::Material& material);
};

} // namespace Havlora
