/*
 * Builds an item's face objects from its rows, then finds them again by walking the scene tree and
 * switches them on or off. Building works on the new scene object and leaves the template's own
 * collection alone; the placed component fills its collection in Initialize.
 */
#include "bridge/ar/ARItemObjects.h"

#include <cstddef>

#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

bool ARItemObjects::Initialize() {
    arObjects_.clear();
    Collect(Object());
    SetVisibility(false);
    return true;
}

void ARItemObjects::Collect(const engine::SceneObject& object) {
    for (ARObject* found : object.GetComponents<ARObject>()) {
        // Weak handles leave ownership with the scene, so an object destroyed later is skipped
        // when shown or hidden.
        arObjects_.push_back(found->WeakFromThis<ARObject>());
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) {
            Collect(*child);
        }
    }
}

void ARItemObjects::SetVisibility(bool value) {
    for (const auto& handle : arObjects_) {
        if (auto arObject = handle.lock()) {
            arObject->Object().SetActive(value);
        }
    }
    // Records the last group call only: DisplayElement leaves it alone, so it can be false while
    // one object shows.
    visibility_ = value;
}

void ARItemObjects::DisplayElement(int index) {
    if (index < 0 || index >= NbElements()) {
        return;
    }
    if (auto arObject = arObjects_[static_cast<std::size_t>(index)].lock()) {
        arObject->Object().SetActive(true);
    }
}

void ARItemObjects::BuildFaceObjects(engine::SceneObject& itemObject) const {
    // Three rows with one unknown type give two children, so NbElements can be below the row
    // count.
    for (const ARObjectRow& row : objectRows_) {
        const auto type = ARObject::TypeFromName(row.objectType);
        if (!type) {
            MobileDebugView::LogError("AR item " + itemObject.Name() + ": unknown face object type \"" +
                                      row.objectType + "\" of " + row.name);
            continue;
        }
        // An interface element: the AR object places its own rectangle on the face.
        auto& face = itemObject.CreateChild(row.name);
        face.AddComponent<engine::RectTransform>();
        face.AddComponent<ARObject>(*type);
    }
}

} // namespace Havlora
