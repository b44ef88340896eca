/*
 * Adds up brushing time over the Completing loops and turns it into a rating popup once a state
 * begins in another zone. Active loops instead raise the miss popup when the wait grows too long.
 * The paths share one current popup, so showing a new one ends the one before it, while each
 * popup's destruction event takes it off the pausable list.
 */
#include "game/popups/ToothPopupFeedback.h"

#include <memory>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/session/GameDataManager.h"

namespace Havlora {

using TovixCore::GameObjectExtensions;
using TovixHavlora::Popup;

namespace {

// Without the game's data no threshold is met.
bool ThresholdMet(float threshold, float time) {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr && data->IsThresholdMet(threshold, time);
}

} // namespace

Popup* ToothPopupFeedback::CurrentPopup() const {
    const auto popup = currentPopup_.lock();
    // A popup destroyed during this frame can still be locked, so it is tested separately and
    // already counts as gone.
    if (!popup || popup->IsDestroyed()) {
        return nullptr;
    }
    return popup.get();
}

// The old popup is ended before the new one is stored, so never pass the popup already shown: it
// would be destroyed. Null just ends and forgets the current one.
void ToothPopupFeedback::SetCurrentPopup(Popup* popup) {
    if (Popup* shown = CurrentPopup()) {
        shown->OnAnimationEnd();
    }
    currentPopup_ = popup != nullptr ? popup->WeakFromThis<Popup>() : engine::ComponentHandle<Popup>{};
}

void ToothPopupFeedback::OnActiveBegin(const Info& info) {
    TovixFeedback::OnActiveBegin(info);
    JudgeOnZoneChange(info);
}

void ToothPopupFeedback::OnActiveLoop(const Info& info) {
    TovixFeedback::OnActiveLoop(info);
    // Time keeps growing during the wait, so another miss popup follows once the last is gone.
    if (ThresholdMet(BadThreshold, info.Time) && CurrentPopup() == nullptr) {
        Show(MissPopup);
    }
}

void ToothPopupFeedback::OnCompletingBegin(const Info& info) {
    TovixFeedback::OnCompletingBegin(info);
    if (Popup* shown = CurrentPopup(); shown != nullptr && shown->ID() == MissPopup.ID) {
        // The miss popup gets its trigger but stays current until its object is destroyed or a
        // rating replaces it.
        const auto* animator = GameObjectExtensions::DoWithComponent<engine::Animator>(
            *shown, [](engine::Animator& found) { found.SetTrigger("End"); });
        if (animator == nullptr) {
            return;
        }
    }
    JudgeOnZoneChange(info);
}

void ToothPopupFeedback::OnCompletingLoop(const Info& info) {
    TovixFeedback::OnCompletingLoop(info);
    // Summed here because info.Time restarts at each state change: brushing for 3 seconds,
    // leaving, then 2 more gives 5.
    accIn_ += GetEngine().GetTime().deltaTime;
}

void ToothPopupFeedback::JudgeOnZoneChange(const Info& info) {
    if (lastActive_ != info.Position && accIn_ > 0) {
        OnNewObjective();
    }
    lastActive_ = info.Position;
}

void ToothPopupFeedback::OnNewObjective() {
    const Popup::Template* chosen = nullptr;
    // The great threshold is tried first, as a time that meets both must earn the better popup.
    if (ThresholdMet(GreatThreshold, accIn_)) {
        chosen = &GreatPopup;
    } else if (ThresholdMet(GoodThreshold, accIn_)) {
        chosen = &GoodPopup;
    } else {
        return; // the time counts towards the next period
    }
    Show(*chosen);
    accIn_ = 0;
}

void ToothPopupFeedback::OnDestroyPopup(TovixObject& popup) {
    RemovePausable(std::dynamic_pointer_cast<ITovixPausable>(popup.shared_from_this()));
}

void ToothPopupFeedback::Show(const Popup::Template& popupTemplate) {
    if (!popupTemplate.Build) {
        return;
    }
    engine::SceneObject& root = popupTemplate.Build(Object());
    Popup* popup = GameObjectExtensions::DoWithComponent<Popup>(root, [](Popup&) {});
    if (popup == nullptr) {
        return;
    }
    SetCurrentPopup(popup);
    // Dead entries are dropped here and not in OnDestroyPopup, which runs from the subscription
    // its own entry holds. A replaced popup that is still alive keeps its entry, so its
    // destruction is still heard.
    std::erase_if(shown_, [](const Shown& entry) { return entry.popup.expired(); });
    shown_.push_back(
        {popup->WeakFromThis<Popup>(),
         popup->OnDestroyObject().Connect([this](TovixObject& destroyed) { OnDestroyPopup(destroyed); })});
    AddPausable(popup->WeakFromThis<Popup>());
}

} // namespace Havlora
