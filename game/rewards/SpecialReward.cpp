/*
 * Carries a reward from its collect or disappear animation to its end. Collect fixes the outcome
 * once and fires the animator trigger; OnEndCollect, called when that animation is over, reads the
 * outcome back from IsWin. A missed reward is destroyed there, while a won one is unlocked and
 * handed to Fly, which moves it to the tagged icon frame by frame.
 */
#include "game/rewards/SpecialReward.h"

#include <algorithm>
#include <string>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "engine/render/SpriteRenderer.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

using TovixCore::GameObjectExtensions;

// Sets the flip instead of toggling it, so a second call does not mirror the sprite back.
void SpecialReward::RevertReward() {
    Revert = true;
    GameObjectExtensions::DoWithComponent<engine::SpriteRenderer>(
        *this, [this](engine::SpriteRenderer& sprite) { sprite.flipX = Revert; });
}

void SpecialReward::RevertChildReward() {
    Revert = true;
    GameObjectExtensions::DoWithComponentsInChildren<engine::SpriteRenderer>(
        *this, [this](engine::SpriteRenderer& sprite) { sprite.flipX = Revert; });
}

void SpecialReward::Collect(bool WinReward) {
    if (Lock) {
        return;
    }
    // Must be stored before the animation runs out, since OnEndCollect chooses between flight and
    // destruction by it.
    IsWin = WinReward;
    const char* trigger = WinReward ? "Collect" : "Disappear";
    GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [trigger](engine::Animator& animator) { animator.SetTrigger(trigger); });
    Lock = true;
}

void SpecialReward::OnEndCollect() {
    if (!IsWin) {
        GetEngine().Destroy(Object());
        return;
    }
    if (GameDataManager* data = GameDataManager::Instance()) {
        data->UnlockReward();
    }
    // Fly writes position and scale itself from here on, so the animator is switched off before
    // the routine starts.
    GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [](engine::Animator& animator) { animator.SetEnabled(false); });
    StartRoutine(Fly());
}

engine::Routine SpecialReward::Fly() {
    engine::SceneObject* found = GetEngine().FindWithTag(TargetTag);
    if (found == nullptr) {
        // Nowhere to fly: the reward stays where its animation left it.
        MobileDebugView::LogWarning(std::string("SpecialReward : no object tagged ") + TargetTag);
        co_return;
    }
    const engine::ObjectHandle target = found->Handle();
    engine::SceneObject& self = Object();
    const engine::Vector3 startPosition = self.position;
    const engine::Vector3 startScale = self.localScale;
    float t = 0;
    while (true) {
        // The icon is looked up again through its handle each frame: the flight follows it if it
        // moves and ends if it is destroyed.
        const auto icon = target.lock();
        if (!icon || icon->IsDestroyed() || engine::Approximately(self.position, icon->position)) {
            co_return;
        }
        t = std::min(t + GetEngine().GetTime().deltaTime, FlightDuration);
        if (t >= FlightDuration - engine::kTimeTolerance) {
            t = FlightDuration; // fixed steps add up just short of the end
        }
        // Halfway through the duration, progress is 0.5 and the reward sits midway between its
        // start and the icon's current position.
        const float progress = t / FlightDuration;
        // The last step lands exactly: far apart, the interpolation at 1 can miss the target by
        // more than the comparison allows, and the flight would never end.
        const bool landed = t >= FlightDuration;
        self.position = landed ? icon->position : engine::Lerp(startPosition, icon->position, progress);
        self.localScale = landed ? FlightEndScale : engine::Lerp(startScale, FlightEndScale, progress);
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace Havlora
