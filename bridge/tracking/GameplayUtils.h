#pragma once

#include "engine/math/Vector.h"

namespace Havlora {

// Conversions from detection ratios to screen and world positions.
class GameplayUtils {
public:
    // What the conversions need of the camera that renders the game: a perspective camera at
    // `position` looking along +z with y up, drawing to a screen of the given size in pixels.
    // Screen points are in pixels from the bottom-left corner.
    struct CameraProjection {
        float pixelWidth = 1920.0f;
        float pixelHeight = 1080.0f;
        float fieldOfView = 60.0f; // vertical, in degrees
        float nearClipPlane = 0.3f;
        engine::Vector3 position{};
    };

    // The world point of the screen point (x * width, y * height) at the near plane; y is not
    // flipped.
    static engine::Vector3 Get3DPosFromDetection(const CameraProjection& camera,
                                                 const engine::Vector2& Position);
    // The world point of (x * size.x, size.y - y * size.y) at the near plane: y flipped inside
    // the given size.
    static engine::Vector3 Get3DPosFromDetectionWithCustomSize(const CameraProjection& camera,
                                                               const engine::Vector2& Position,
                                                               const engine::Vector2& CustomSize);
    // The world point of the screen point itself at the near plane.
    static engine::Vector3 Get3DPos(const CameraProjection& camera, const engine::Vector2& Position);
    // The centre of a rectangle given by its corner and size, still in ratios.
    static engine::Vector2 GetROICenterFromRatio(const engine::Vector2& Position,
                                                 const engine::Vector2& Size);

    // The world point of a screen point (x, y in pixels) at depth z in front of the camera.
    // A camera with no pixels, no field of view or a near plane not in front of it raises.
    static engine::Vector3 ScreenToWorldPoint(const CameraProjection& camera,
                                              const engine::Vector3& screenPoint);
};

} // namespace Havlora
