/*
 * Picks a tooth's effect point, treating a destroyed anchor like a missing one.
 */
#include "game/teeth/Tooth.h"

namespace Havlora {

engine::Vector3 Tooth::EffectPosition() const {
    if (auto anchor = RealTransform.lock(); anchor && !anchor->IsDestroyed()) {
        return anchor->position;
    }
    return Object().position;
}

} // namespace Havlora
