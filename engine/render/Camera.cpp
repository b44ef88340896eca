/*
 * Validates the view's shape and finds the main camera. Both setters write the same aspect_, so
 * the later call wins, and a rejected value leaves the old one in place.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace engine {

void Camera::SetAspect(float aspect) {
    // NaN would slip past the comparison alone, since comparing it with 0 is false.
    if (!std::isfinite(aspect) || aspect <= 0.0f) {
        throw std::invalid_argument("camera aspect must be a positive number");
    }
    aspect_ = aspect;
}

void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    aspect_ = static_cast<float>(width) / static_cast<float>(height);
}

Camera* Camera::Main(const Engine& engine) {
    for (SceneObject* object : engine.FindAllWithTag(kMainCameraTag)) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            // A disabled camera does not end the search: the object's other cameras and then the
            // next tagged object are tried.
            if (camera->IsActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

} // namespace engine
