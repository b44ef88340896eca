/*
 * Turns a background template into a scene object under the given parent, named by the
 * background's ID.
 */
#include "bridge/ar/ARBackground.h"

#include "engine/scene/SceneObject.h"

namespace Havlora {

ARBackground& ARBackground::Instantiate(engine::SceneObject& parent) const {
    // The new component gets a copy of the template's fields, so the template stays usable for
    // further copies.
    engine::SceneObject& object = parent.CreateChild(fields_.bgID);
    BuildFaceObjects(object);
    return object.AddComponent<ARBackground>(fields_);
}

} // namespace Havlora
