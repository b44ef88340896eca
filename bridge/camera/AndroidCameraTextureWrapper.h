#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "bridge/camera/GenericCameraTextureWrapper.h"
#include "platform/java/JavaObject.h"

namespace engine {
class ExternalTextures;
}

namespace Havlora {

// The camera controller's Java texture object. Its size is read once, swapped, since the
// controller's texture lies sideways; the texture itself is the one the controller draws into,
// found by its number, never copied.
class AndroidCameraTextureWrapper : public GenericCameraTextureWrapper {
public:
    static constexpr std::string_view AndroidCameraTextureWrapper_GetTextureID = "GetTextureID";
    static constexpr std::string_view AndroidCameraTextureWrapper_GetTextureWidth = "GetTextureWidth";
    static constexpr std::string_view AndroidCameraTextureWrapper_GetTextureHeight = "GetTextureHeight";

    // A null texture object is never called and reads as size 0.
    AndroidCameraTextureWrapper(engine::Engine& engine, platform::JavaObject javaTexture,
                                std::int32_t rotation);

    WebcamResolution GetWebcamResolution() const override { return resolution_; }
    void SetWebcamResolution(WebcamResolution resolution) override { resolution_ = resolution; }
    std::int32_t Rotation() const override { return Rotation_; }
    bool Flipped() const override { return true; }
    // Found on the first read in the process and shared by every wrapper; a new engine (as in
    // tests) looks it up afresh. None while the number names no texture, and then asked again.
    std::shared_ptr<engine::Texture2D> MainTexture() override;

    const platform::JavaObject& JavaTexture() const { return javaTexture_; }

private:
    std::int32_t Read(std::string_view method) const;

    engine::Engine& engine_; // outlives the plug-in that owns this wrapper
    platform::JavaObject javaTexture_;
    std::int32_t Rotation_ = 0;
    WebcamResolution resolution_;

    static inline std::shared_ptr<engine::Texture2D> MainTexture_;
    static inline std::weak_ptr<engine::ExternalTextures> mainTextureSource_; // where it was found
};

} // namespace Havlora
