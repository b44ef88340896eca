/*
 * Finds the carrying enemy once, at start, and keeps a weak handle that later re-parenting doesn't
 * change.
 */
#include "game/enemies/TovixEnemyObject.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/TovixEnemy.h"

namespace Havlora {

void TovixEnemyObject::Start() {
    if (TovixEnemy* enemy = Object().GetComponentInParent<TovixEnemy>()) {
        owner_ = enemy->WeakFromThis<TovixEnemy>();
    }
}

} // namespace Havlora
