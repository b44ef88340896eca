/*
 * Makes a mask's scene copy from its template, with the face objects as children of the new
 * object.
 */
#include "bridge/ar/ARMasks.h"

#include "engine/scene/SceneObject.h"

namespace Havlora {

ARMasks& ARMasks::Instantiate(engine::SceneObject& parent) const {
    engine::SceneObject& object = parent.CreateChild(fields_.maskID);
    BuildFaceObjects(object);
    return object.AddComponent<ARMasks>(fields_);
}

} // namespace Havlora
