/*
 * Each frame copies the chosen corner's world coordinates onto the object's position, axis by
 * axis; an axis not aligned and z keep their values, and without a rectangle the object stays put.
 */
#include "app/home/AlginObjectOnPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

void AlginObjectOnPanel::Update() {
    const auto rect = Rect.lock();
    if (!rect) {
        return;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3& corner =
        Bottom ? (Right ? corners[3] : corners[0]) : (Right ? corners[2] : corners[1]);
    engine::Vector3& position = Object().position;
    position = {AlignOnX ? corner.x : position.x, AlignOnY ? corner.y : position.y, position.z};
}

} // namespace TovixApp
