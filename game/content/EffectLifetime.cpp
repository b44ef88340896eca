/*
 * Waits out Lifetime in a routine begun at start, then destroys its own object.
 */
#include "game/content/EffectLifetime.h"

#include "engine/Engine.h"

namespace Havlora {

void EffectLifetime::Start() {
    StartRoutine(RemoveLater());
}

engine::Routine EffectLifetime::RemoveLater() {
    co_await engine::WaitForSeconds(Lifetime);
    GetEngine().Destroy(Object());
}

} // namespace Havlora
