/*
 * Places an animated decoration between the eyes in world space, using the camera panel's corners
 * as the frame for the face's image ratios. The base class calls SetObjectPosition on each face
 * update because the constructor picks the Custom type.
 */
#include "bridge/ar/GAFARObjects.h"

#include <algorithm>
#include <cmath>

#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

namespace {

// Forehead width (an image ratio) to the decoration's scale.
constexpr float kForeheadScale = 8.0f;

} // namespace

void GAFARObjects::SetObjectPosition(const FaceData& rect) {
    // The panel's corners place the decoration; without the panel it stays as it is.
    const engine::RectTransform* panel = CameraPanel();
    if (panel == nullptr) {
        return;
    }
    const float forehead = rect.Forehead().Roi().width;
    const auto [lx, ly] = rect.LeftEye().Center();
    const auto [rx, ry] = rect.RightEye().Center();

    const auto corners = panel->GetWorldCorners();
    // Corners 0 and 2 are opposite ends of the panel, so their differences give its width and
    // height in world units.
    const float x0 = corners[0].x;
    const float y0 = corners[0].y;
    const float width = corners[2].x - x0;
    const float height = corners[2].y - y0;

    // Halfway between the eyes, with y flipped because image ratios run from the top: eyes at 0.40
    // and 0.44 give 0.42, hence 0.58 of the height above y0.
    Object().position = {x0 + (lx + std::abs(rx - lx) * 0.5f) * width,
                         y0 + (1 - (std::min(ly, ry) + std::abs(ry - ly) * 0.5f)) * height, 0};
    // A forehead of 0.25 of the image gives a scale of 2.
    Object().localScale = {forehead * kForeheadScale, forehead * kForeheadScale, 1};
    Object().eulerAngles = {0, 0, rect.Rotation().z * RollToDegrees};
    // Just the children are switched, so this object stays enabled, keeps its face subscription
    // and can show them again when a head returns.
    HideChildrens(rect.Head().Roi().width <= 0);
}

void GAFARObjects::HideChildrens(bool hide) {
    TovixCore::GameObjectExtensions::SetActiveChildrens(Object(), !hide);
}

} // namespace Havlora
