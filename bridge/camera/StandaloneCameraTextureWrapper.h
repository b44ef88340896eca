#pragma once

#include <cstdint>
#include <memory>

#include "bridge/camera/GenericCameraTextureWrapper.h"

namespace engine {
class ExternalTextures;
}

namespace platform {
class VessaLibrary;
}

namespace Havlora {

// The desktop camera library's preview texture: upright size as the library gives it, turned by
// 270 degrees and mirrored.
class StandaloneCameraTextureWrapper : public GenericCameraTextureWrapper {
public:
    // Reads the size from the library; both outlive the wrapper.
    StandaloneCameraTextureWrapper(engine::Engine& engine, platform::VessaLibrary& library);

    WebcamResolution GetWebcamResolution() const override { return resolution_; }
    void SetWebcamResolution(WebcamResolution resolution) override { resolution_ = resolution; }
    std::int32_t Rotation() const override { return 270; }
    bool Flipped() const override { return true; }
    // As the Android wrapper's: found once per process (per engine), none while the library's
    // number names no texture.
    std::shared_ptr<engine::Texture2D> MainTexture() override;

private:
    engine::Engine& engine_;
    platform::VessaLibrary& library_;
    WebcamResolution resolution_;

    static inline std::shared_ptr<engine::Texture2D> MainTexture_;
    static inline std::weak_ptr<engine::ExternalTextures> mainTextureSource_;
};

} // namespace Havlora
