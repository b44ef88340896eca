#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"

namespace Havlora {

// A camera size in pixels and its refresh rate.
struct WebcamResolution {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t refreshRate = 0;

    friend bool operator==(const WebcamResolution&, const WebcamResolution&) = default;
};

// The camera plug-in's preview texture with how it must be turned to stand upright.
class GenericCameraTextureWrapper {
public:
    GenericCameraTextureWrapper() = default;
    GenericCameraTextureWrapper(const GenericCameraTextureWrapper&) = delete;
    GenericCameraTextureWrapper& operator=(const GenericCameraTextureWrapper&) = delete;
    virtual ~GenericCameraTextureWrapper() = default;

    virtual WebcamResolution GetWebcamResolution() const = 0;
    virtual void SetWebcamResolution(WebcamResolution resolution) = 0;
    // Degrees the preview is turned by.
    virtual std::int32_t Rotation() const = 0;
    // Mirrored left to right, as a front camera shows.
    virtual bool Flipped() const = 0;
    // The preview's texture; none while the camera side has none to give.
    virtual std::shared_ptr<engine::Texture2D> MainTexture() = 0;
};

} // namespace Havlora
