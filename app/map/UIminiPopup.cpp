/*
 * Closes the bubble on a press outside it or when it is disabled, with deletePopup choosing
 * between hiding and destroying.
 */
#include "app/map/UIminiPopup.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace TovixApp {

void UIminiPopup::Start() {
    if (!mustKill) {
        Object().SetActive(false);
    }
}

void UIminiPopup::Update() {
    engine::Engine& engine = GetEngine();
    if (engine.GetInput().GetMouseButton(0) && !engine::EventSystem::IsPointerOver(engine, Object())) {
        deletePopup();
    }
}

void UIminiPopup::OnDisable() {
    deletePopup();
}

void UIminiPopup::deletePopup() {
    if (!mustKill) {
        Object().SetActive(false);
        return;
    }
    // Destruction can disable the object and so come back here through OnDisable; the flag keeps
    // the request single.
    if (!killed_) {
        killed_ = true;
        GetEngine().Destroy(Object());
    }
}

} // namespace TovixApp
