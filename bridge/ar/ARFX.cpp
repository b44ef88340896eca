/*
 * Places an effect template in the scene: a child named by its ID, holding the decorations and the
 * component.
 */
#include "bridge/ar/ARFX.h"

#include "engine/scene/SceneObject.h"

namespace Havlora {

ARFX& ARFX::Instantiate(engine::SceneObject& parent) const {
    engine::SceneObject& object = parent.CreateChild(fields_.FXID);
    BuildFaceObjects(object);
    return object.AddComponent<ARFX>(fields_);
}

} // namespace Havlora
