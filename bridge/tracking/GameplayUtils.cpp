/*
 * Turns detection ratios or pixels into world points. The three Get3DPos functions differ in how
 * they form the screen point; each hands it to ScreenToWorldPoint with the near plane as depth,
 * and that function checks the camera and does the projection.
 */
#include "bridge/tracking/GameplayUtils.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Havlora {

engine::Vector3 GameplayUtils::Get3DPosFromDetection(const CameraProjection& camera,
                                                     const engine::Vector2& Position) {
    return ScreenToWorldPoint(
        camera, {Position.x * camera.pixelWidth, Position.y * camera.pixelHeight, camera.nearClipPlane});
}

engine::Vector3 GameplayUtils::Get3DPosFromDetectionWithCustomSize(const CameraProjection& camera,
                                                                   const engine::Vector2& Position,
                                                                   const engine::Vector2& CustomSize) {
    // Flips y within the given size: ratio 0.25 of a height of 400 becomes 400 - 100 = 300.
    return ScreenToWorldPoint(
        camera, {Position.x * CustomSize.x, CustomSize.y - Position.y * CustomSize.y, camera.nearClipPlane});
}

engine::Vector3 GameplayUtils::Get3DPos(const CameraProjection& camera, const engine::Vector2& Position) {
    return ScreenToWorldPoint(camera, {Position.x, Position.y, camera.nearClipPlane});
}

engine::Vector2 GameplayUtils::GetROICenterFromRatio(const engine::Vector2& Position,
                                                     const engine::Vector2& Size) {
    // The middle of the near and far edges: corner 0.2 with size 0.4 gives (0.2 + 0.6) * 0.5 =
    // 0.4.
    return {(Position.x + (Position.x + Size.x)) * 0.5f, (Position.y + Position.y + Size.y) * 0.5f};
}

engine::Vector3 GameplayUtils::ScreenToWorldPoint(const CameraProjection& camera,
                                                  const engine::Vector3& screenPoint) {
    // Written as negated comparisons so that NaN is refused too; the pixel sizes are divisors
    // below.
    if (!(camera.pixelWidth > 0.0f) || !(camera.pixelHeight > 0.0f)) {
        throw std::invalid_argument("GameplayUtils: the camera has no pixels");
    }
    if (!(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f)) {
        throw std::invalid_argument("GameplayUtils: field of view must lie between 0 and 180 degrees");
    }
    if (!(camera.nearClipPlane > 0.0f)) {
        throw std::invalid_argument("GameplayUtils: the near plane must lie in front of the camera");
    }
    // The view's half height at the point's depth, then the point's place in -1..1 of the view.
    const double halfAngle = static_cast<double>(camera.fieldOfView) * std::numbers::pi / 360.0;
    // Dividing by 360 halves the angle and converts it to radians together. A 60 degree view at
    // depth 0.3 gives 0.3 * tan(30°), about 0.173.
    const double halfHeight = static_cast<double>(screenPoint.z) * std::tan(halfAngle);
    // The field of view is vertical, so width follows from the aspect ratio: 1920 by 1080 gives
    // about 0.308.
    const double halfWidth = halfHeight * camera.pixelWidth / camera.pixelHeight;
    // Pixel 0 maps to -1, the middle to 0 and the full width to 1.
    const double nx = 2.0 * screenPoint.x / camera.pixelWidth - 1.0;
    const double ny = 2.0 * screenPoint.y / camera.pixelHeight - 1.0;
    // Adding the position is enough because the camera looks straight along +z; a rotated camera
    // would need its rotation applied first.
    return camera.position + engine::Vector3{static_cast<float>(nx * halfWidth),
                                             static_cast<float>(ny * halfHeight), screenPoint.z};
}

} // namespace Havlora
