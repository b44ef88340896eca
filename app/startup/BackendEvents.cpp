/*
 * Finds the initializer by its object's name and hands over this scene's shared event set, so
 * listeners added here hear later backend answers.
 */
#include "app/startup/BackendEvents.h"

#include "engine/Engine.h"

namespace TovixApp {

void BackendEvents::SetEvents() {
    engine::SceneObject* object = GetEngine().Find(BackendConnectionInitializer::ObjectName);
    if (object == nullptr) {
        return;
    }
    if (auto* initializer = object->GetComponent<BackendConnectionInitializer>()) {
        initializer->SetEditorEvents(events_, ErrorInformation);
    }
}

} // namespace TovixApp
