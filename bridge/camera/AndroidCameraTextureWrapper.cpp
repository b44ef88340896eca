/*
 * Wraps the controller's Java texture: the size is read at construction, the engine texture is
 * looked up by number on demand and kept in statics that the wrappers share.
 */
#include "bridge/camera/AndroidCameraTextureWrapper.h"

#include <string>

#include "bridge/camera/ExternalTexture.h"
#include "engine/Engine.h"

namespace Havlora {

AndroidCameraTextureWrapper::AndroidCameraTextureWrapper(engine::Engine& engine,
                                                         platform::JavaObject javaTexture,
                                                         std::int32_t rotation)
    : engine_(engine), javaTexture_(std::move(javaTexture)), Rotation_(rotation) {
    const std::int32_t width = Read(AndroidCameraTextureWrapper_GetTextureWidth);
    const std::int32_t height = Read(AndroidCameraTextureWrapper_GetTextureHeight);
    // Width and height trade places: a Java texture of 1280 by 720 is kept as {720, 1280, 0}.
    resolution_ = {height, width, 0};
}

std::int32_t AndroidCameraTextureWrapper::Read(std::string_view method) const {
    if (javaTexture_.IsNull()) {
        return 0;
    }
    return javaTexture_.Call<std::int32_t>(std::string(method));
}

std::shared_ptr<engine::Texture2D> AndroidCameraTextureWrapper::MainTexture() {
    auto registry = ExternalTexture::Registry(engine_);
    // The weak pointer yields null once its registry is gone, so a texture found in an earlier
    // engine's registry is not handed out for a new one.
    if (MainTexture_ && mainTextureSource_.lock() == registry) {
        return MainTexture_;
    }
    // The size calls stand for the external texture's making; the registered texture has its own.
    const std::int32_t id = Read(AndroidCameraTextureWrapper_GetTextureID);
    Read(AndroidCameraTextureWrapper_GetTextureWidth);
    Read(AndroidCameraTextureWrapper_GetTextureHeight);
    MainTexture_ = ExternalTexture::Find(*registry, static_cast<std::uint32_t>(id));
    mainTextureSource_ = registry;
    return MainTexture_;
}

} // namespace Havlora
