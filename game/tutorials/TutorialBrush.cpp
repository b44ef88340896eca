/*
 * Turns the animation message "Hit" into a hit on a monster: the search climbs from this object to
 * its tooth, then goes down from the tooth.
 */
#include "game/tutorials/TutorialBrush.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/enemies/TovixEnemy.h"
#include "game/teeth/Tooth.h"

namespace Havlora {

void TutorialBrush::Awake() {
    RegisterMessage("Hit", [this](const std::string&) { Hit(); });
}

void TutorialBrush::Hit() {
    const Tooth* tooth = Object().GetComponentInParent<Tooth>();
    if (tooth == nullptr) {
        return;
    }
    if (TovixEnemy* enemy = tooth->Object().GetComponentInChildren<TovixEnemy>()) {
        enemy->Hit();
    }
}

} // namespace Havlora
