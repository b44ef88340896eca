/*
 * Takes the preview size from the camera library once, at construction, and looks its texture up
 * by number on demand, keeping the result in statics shared by all instances.
 */
#include "bridge/camera/StandaloneCameraTextureWrapper.h"

#include "bridge/camera/ExternalTexture.h"
#include "platform/native/VessaLibrary.h"

namespace Havlora {

StandaloneCameraTextureWrapper::StandaloneCameraTextureWrapper(engine::Engine& engine,
                                                               platform::VessaLibrary& library)
    : engine_(engine),
      library_(library), resolution_{library.GetTextureWidth(), library.GetTextureHeight(), 0} {}

std::shared_ptr<engine::Texture2D> StandaloneCameraTextureWrapper::MainTexture() {
    auto registry = ExternalTexture::Registry(engine_);
    // A texture from another engine's registry is not reused. After a failed lookup MainTexture_
    // is null, so the next call tries again.
    if (MainTexture_ && mainTextureSource_.lock() == registry) {
        return MainTexture_;
    }
    const std::uint32_t id = library_.GetTextureID();
    library_.GetTextureWidth();
    library_.GetTextureHeight();
    MainTexture_ = ExternalTexture::Find(*registry, id);
    mainTextureSource_ = registry;
    return MainTexture_;
}

} // namespace Havlora
