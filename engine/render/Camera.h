#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Engine;
class RenderTexture;

// A camera as state: which render layers it draws and the shape of the screen it draws to.
class Camera : public Component {
public:
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // One bit per render layer; all layers are drawn by default.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Width / height of the view; 16:9 until a screen size is given.
    float Aspect() const { return aspect_; }
    // A value that is not a positive finite number raises.
    void SetAspect(float aspect);
    // Sizes in pixels, both above 0 (otherwise raises).
    void SetScreenSize(int width, int height);

    // The first active and enabled camera on an active object tagged "MainCamera", or none.
    static Camera* Main(const Engine& engine);

    // Distance from the camera of the nearest plane it draws.
    float nearClipPlane = 0.3f;

    // Where the camera draws; none: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

private:
    std::uint32_t cullingMask_ = kEverything;
    float aspect_ = 16.0f / 9.0f;
};

} // namespace engine
