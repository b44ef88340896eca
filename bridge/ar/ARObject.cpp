/*
 * Turns each face update into the place, size and tilt of a picture laid over the camera image.
 * Start measures the camera panel, the canvas and the picture once, and the placement steps later
 * read those stored sizes instead of measuring again. Enabling connects the object to the face
 * updates, and HandleFaceInfo then picks a placement by objectType. The hat placement uses the
 * start-up sizes together with the picture's eye points, so Start has to run before its results
 * mean anything.
 */
#include "bridge/ar/ARObject.h"

#include <cmath>

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/EnumNames.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

namespace {

using T = ARObject::ARType;
constexpr auto kTypeNames = TovixCore::MakeEnumNames<T>({{T::HatObject, "HatObject"},
                                                         {T::NoseObject, "NoseObject"},
                                                         {T::HeadMasks, "HeadMasks"},
                                                         {T::ChinObject, "ChinObject"},
                                                         {T::GlassesObject, "GlassesObject"},
                                                         {T::EyebrowObject, "EyebrowObject"},
                                                         {T::MouthObject, "MouthObject"},
                                                         {T::LeftEye, "LeftEye"},
                                                         {T::RightEye, "RightEye"},
                                                         {T::LeftEars, "LeftEars"},
                                                         {T::RightEars, "RightEars"},
                                                         {T::FaceMask, "FaceMask"},
                                                         {T::Custom, "Custom"}},
                                                        "AR object type");

} // namespace

std::optional<ARObject::ARType> ARObject::TypeFromName(std::string_view name) {
    return kTypeNames.FromName(name);
}

engine::Vector2 ARObject::GetTextureSize() const {
    const auto sizeOf = [](const engine::Texture2D& texture) {
        return engine::Vector2{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    };
    // The raw image wins when it has a texture; one without a texture falls through to the sprite
    // check rather than ending the search.
    if (const auto* raw = Object().GetComponent<engine::RawImage>(); raw != nullptr && raw->texture) {
        return sizeOf(*raw->texture);
    }
    // Three things must be present in turn, the image, its sprite and the sprite's texture, since
    // each is reached through the one before it.
    if (const auto* image = Object().GetComponent<engine::Image>();
        image != nullptr && image->sprite && image->sprite->Texture()) {
        return sizeOf(*image->sprite->Texture());
    }
    return {};
}

float ARObject::GetTextureRatio() const {
    const engine::Vector2 size = GetTextureSize();
    // A 800 by 600 picture gives 1.33; the zero test keeps a missing picture, measured as (0, 0),
    // from dividing by zero.
    return size.y == 0 ? 0.0f : size.x / size.y;
}

void ARObject::Start() {
    using TovixCore::GameObjectExtensions;
    // The panel is found by tag because it need not be a parent of this object. Without it the
    // camera size keeps its initial value and CameraPanel() gives null.
    if (const engine::SceneObject* panel = GetEngine().FindWithTag(CameraRendererTag)) {
        GameObjectExtensions::DoWithComponent<engine::RectTransform>(
            *panel, [this](engine::RectTransform& rect) {
                // Held weakly, so this object does not keep the panel's rectangle alive; users
                // must test the pointer they get from it.
                cameraPanel_ = rect.WeakFromThis<engine::RectTransform>();
                cameraRendererSize_ = rect.RectSize();
            });
    }
    GameObjectExtensions::DoWithComponentInParent<engine::Canvas>(*this, [this](engine::Canvas& canvas) {
        GameObjectExtensions::DoWithComponent<engine::RectTransform>(
            canvas, [this](engine::RectTransform& rect) { canvasSize_ = rect.RectSize(); });
    });
    GameObjectExtensions::DoWithComponent<engine::RectTransform>(*this, [this](engine::RectTransform& rect) {
        rect_ = rect.WeakFromThis<engine::RectTransform>();
        // Both anchors go to the parent's lower left corner, so that sizeDelta is the size itself
        // and anchoredPosition counts from that corner, as the eye placement expects.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {0, 0};
        // Measured once the anchors meet, as the layout then stands.
        baseSize_ = useScale_ ? rect.RectSize() : rect.sizeDelta;
    });
    baseTextureSize_ = GetTextureSize();
}

void ARObject::OnEnable() {
    // The connection lives as long as faceUpdate_ holds it, which is why OnDisable only has to
    // reset that member.
    faceUpdate_ = FaceDetectionManager::OnFaceUpdate.Connect(*this, &ARObject::HandleFaceInfo);
}

void ARObject::OnDisable() {
    faceUpdate_.Reset();
}

void ARObject::HandleFaceInfo(const FaceData& data) {
    // A subclass built with the Custom type gets its own SetObjectPosition called from here, while
    // one built as a hat uses the eye placement.
    switch (objectType) {
    case ARType::Custom:
        SetObjectPosition(data);
        break;
    case ARType::HatObject:
        SetObjectPositionByEyePosition(data);
        break;
    default:
        break;
    }
}

// Empty on purpose of the dispatch: a Custom object that does not override it stays where it is.
void ARObject::SetObjectPosition(const FaceData&) {}

void ARObject::SetObjectPositionByEyePosition(const FaceData& data) {
    // The rectangle may be gone, or not yet found by Start; the update is then skipped whole,
    // before anything is written.
    const auto rect = rect_.lock();
    if (!rect) {
        return;
    }
    const auto [tw, th] = baseTextureSize_;
    const float bw = baseSize_.x;
    const float ratio = GetTextureRatio();
    const auto [cw, ch] = cameraRendererSize_;
    const auto [vw, vh] = canvasSize_;

    // The picture's eye distance in layout units against the forehead's width on the canvas.
    const float eyes = std::abs(eyesRXPixels_ - eyesLXPixels_) / (tw / bw);
    // The forehead width is a share of the image. With an 800 pixel texture laid out 400 wide, eye
    // points 340 and 460 lie 60 units apart; a forehead of 0.3 on a canvas 1000 wide is 300, so
    // the picture grows to 400 * 300 / 60 = 2000.
    const float forehead = std::abs(data.Forehead().Roi().width * vw);
    const float width = bw * forehead / eyes;
    rect->sizeDelta = {width, width / ratio};

    // The pivot becomes the picture's left eye point, so moving and turning happen around that
    // eye. In an 800 by 600 texture, (340, 460) from the top gives (0.425, 0.233) from the bottom.
    rect->pivot = {eyesLXPixels_ / tw, 1 - eyesYPixels_ / th};

    // The left eye on the camera panel, y flipped to run from the bottom, then moved from the
    // panel's frame to the canvas's: half the width difference but the whole height difference.
    const engine::Vector2 eye = data.LeftEye().Center();
    const engine::Vector2 onPanel{eye.x * cw, ch - eye.y * ch};
    // With a 1200 by 1600 panel and a 1000 by 1500 canvas, an eye at (0.4, 0.5) is (480, 800) on
    // the panel and (380, 700) on the canvas.
    rect->anchoredPosition = {onPanel.x - (cw - vw) * 0.5f, onPanel.y - (ch - vh)};

    Object().eulerAngles = {0, 0, data.Rotation().z * RollToDegrees};
}

} // namespace Havlora
