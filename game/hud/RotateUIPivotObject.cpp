/*
 * Start keeps a weak handle to the rectangle on the same object, and the Angle setter wraps the
 * value and writes it there as the z rotation.
 */
#include "game/hud/RotateUIPivotObject.h"

#include <cmath>
#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

void RotateUIPivotObject::Start() {
    if (auto* rect = TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
            *this, [](engine::RectTransform&) {})) {
        _rect = rect->WeakFromThis<engine::RectTransform>();
    }
}

void RotateUIPivotObject::Angle(float value) {
    _angle = std::fmod(value, 360.0f);
    // Without a live rectangle, as before Start has run, the angle is just stored.
    if (auto rect = _rect.lock(); rect && !rect->IsDestroyed()) {
        rect->Object().eulerAngles = {0, 0, _angle};
    }
}

} // namespace Havlora
