#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/tracking/FaceData.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/json/Json.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Havlora {

// One picture of an AR item that follows the face: while enabled it places, sizes and turns its
// own rectangle from each face update. Items show and hide it through its scene object.
class ARObject : public engine::Component {
public:
    enum class ARType : std::int32_t {
        HatObject = 0,
        NoseObject = 1,
        HeadMasks = 2,
        ChinObject = 3,
        GlassesObject = 4,
        EyebrowObject = 5,
        MouthObject = 6,
        LeftEye = 7,
        RightEye = 8,
        LeftEars = 9,
        RightEars = 10,
        FaceMask = 11,
        Custom = 12,
    };

    // The camera picture panel that the eye placement measures.
    static constexpr const char* CameraRendererTag = "CameraRenderer";
    // The face message's roll is in radians and turns the other way from the interface.
    static constexpr float RollToDegrees = -57.29578f;

    explicit ARObject(ARType type = ARType::HatObject) : objectType(type) {}

    static std::optional<ARType> TypeFromName(std::string_view name);

    // Pixel size of the shown picture: the raw image's texture, else the image sprite's, else
    // (0, 0).
    engine::Vector2 GetTextureSize() const;
    // Width over height of that picture; 0 without one.
    float GetTextureRatio() const;

    // The face-update handler: Custom objects place themselves, hats sit on the eyes, every
    // other kind stays where it was laid out.
    virtual void HandleFaceInfo(const FaceData& data);
    virtual void SetObjectPosition(const FaceData& rect);

    // What the object measured when it started.
    engine::RectTransform* Rect() const { return rect_.lock().get(); }
    engine::RectTransform* CameraPanel() const { return cameraPanel_.lock().get(); }
    engine::Vector2 CameraRendererSize() const { return cameraRendererSize_; }
    engine::Vector2 CanvasSize() const { return canvasSize_; }
    engine::Vector2 BaseSize() const { return baseSize_; }
    engine::Vector2 BaseTextureSize() const { return baseTextureSize_; }

    ARType objectType;
    // The picture's eye points, in its pixels (x from the left, y from the top); set per picture.
    float eyesLXPixels_ = 340;
    float eyesRXPixels_ = 460;
    float eyesYPixels_ = 460;
    // Take the base size from the laid-out rectangle rather than from its size delta.
    bool useScale_ = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetObjectPositionByEyePosition(const FaceData& data);

private:
    engine::ComponentHandle<engine::RectTransform> rect_;
    engine::Vector2 cameraRendererSize_;
    engine::Vector2 canvasSize_;
    engine::Vector2 baseSize_;
    engine::Vector2 baseTextureSize_;
    engine::ComponentHandle<engine::RectTransform> cameraPanel_;
    engine::Subscription faceUpdate_; // while enabled
};

// A face object of an item template: the child object's name and the object's kind by name.
struct ARObjectRow {
    std::string name;
    std::string objectType = "HatObject";
};
TOVIX_JSON_RECORD(ARObjectRow, name, objectType)

} // namespace Havlora
