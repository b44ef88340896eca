/*
 * Shows and hides a modal window and lays it out while it is transparent. ShowInternal sets the
 * texts, activates the overlay and window, then starts DelayLayout, which makes the window visible
 * after its wait. Cancel deactivates both objects, and an overlay click leads to it when Awake has
 * wired one. The parts are held weakly, so each use locks its handle and skips a part that is
 * gone.
 */
#include "core/popups/Popup.h"

#include <stdexcept>
#include <utility>

#include "core/localization/LocalizedTextItem.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutRebuilder.h"

namespace TovixCore {

Popup::Popup(Setup setup) : setup_(std::move(setup)) {
    if (setup_.popupWindow.expired()) {
        throw std::invalid_argument("Popup needs its window");
    }
}

void Popup::Awake() {
    const auto overlay = setup_.modalOverlay.lock();
    if (!setup_.allowCloseOnModalClick || !overlay) {
        return;
    }
    // Weak, as the overlay's trigger may outlive this component.
    GameObjectExtensions::AddListener(*overlay, engine::EventTriggerType::PointerClick,
                                      [self = WeakFromThis<Popup>()](const engine::PointerEventData& data) {
                                          // A successful lock is not enough: a destroyed popup can
                                          // still be held in memory by another owner.
                                          if (const auto popup = self.lock();
                                              popup && !popup->IsDestroyed()) {
                                              popup->OnOverlayClicked(data);
                                          }
                                      });
}

void Popup::Cancel() {
    if (const auto overlay = setup_.modalOverlay.lock()) {
        overlay->SetActive(false);
    }
    if (const auto window = setup_.popupWindow.lock()) {
        window->SetActive(false);
    }
}

void Popup::OnOverlayClicked(const engine::PointerEventData& /*eventData*/) {
    Cancel();
}

// The lock ends with the return, so the raw pointer keeps nothing alive and should not be stored.
engine::CanvasGroup* Popup::WindowCanvasGroup() const {
    return setup_.windowCanvasGroup.lock().get();
}

bool Popup::IsShown() const {
    const auto window = setup_.popupWindow.lock();
    // An inactive parent makes this false too. Transparency doesn't count, so it is already true
    // while the layout waits.
    return window != nullptr && !window->IsDestroyed() && window->ActiveInHierarchy();
}

std::string Popup::TitleKey() const {
    const auto title = setup_.localizedTitle.lock();
    return title != nullptr ? title->ID() : std::string();
}

std::string Popup::ContentKey() const {
    const auto description = setup_.localizedDescription.lock();
    return description != nullptr ? description->ID() : std::string();
}

engine::SceneObject* Popup::ModalOverlay() const {
    return setup_.modalOverlay.lock().get();
}

engine::SceneObject* Popup::PopupWindow() const {
    return setup_.popupWindow.lock().get();
}

void Popup::ShowInternal(const std::string& titleLocalizationKey, const std::string& contentLocalizationKey) {
    SetKey(setup_.localizedTitle, titleLocalizationKey);
    SetKey(setup_.localizedDescription, contentLocalizationKey);
    if (const auto overlay = setup_.modalOverlay.lock()) {
        overlay->SetActive(true);
    }
    if (const auto window = setup_.popupWindow.lock()) {
        window->SetActive(true);
    }
    // A layout still waiting from an earlier show would reveal the window a frame too early.
    StopRoutine(layoutRoutine_);
    // The id is kept so that the next show can stop this routine.
    layoutRoutine_ =
        StartRoutine(DelayLayout(engine::RoutineWait{engine::RoutineWait::Kind::NextFrame, 0, {}}));
}

// Works in two halves around the wait: alpha goes to 0, the wait passes, the layout is rebuilt,
// alpha goes to 1. Deactivating the window instead would make IsShown false meanwhile.
engine::Routine Popup::DelayLayout(engine::RoutineWait wait) {
    {
        // Held only until the wait, so a waiting layout keeps nothing alive.
        const auto window = setup_.popupWindow.lock();
        if (!window) {
            co_return;
        }
        // Reuses a group already on the window before adding one, and stores it so that later
        // shows skip the search.
        if (setup_.windowCanvasGroup.expired()) {
            auto* existing = window->GetComponent<engine::CanvasGroup>();
            auto& group = existing != nullptr ? *existing : window->AddComponent<engine::CanvasGroup>();
            setup_.windowCanvasGroup = group.WeakFromThis<engine::CanvasGroup>();
        }
        setup_.windowCanvasGroup.lock()->alpha = 0;
    }
    co_await engine::detail::WaitAwaiter{std::move(wait)};
    // Looked up again: the window or its group may have gone during the wait.
    if (const auto stillThere = setup_.popupWindow.lock()) {
        // Must come before alpha returns to 1, or the window would be seen with its old layout.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*stillThere);
    }
    if (const auto group = setup_.windowCanvasGroup.lock()) {
        // Restores alpha only, so a Cancel during the wait leaves the window inactive.
        group->alpha = 1;
    }
}

void Popup::SetKey(const engine::ComponentHandle<Havlora::LocalizedTextItem>& item, const std::string& key) {
    // An empty key keeps the earlier text: showing "a", "b" and then "", "c" leaves the title at
    // "a" and the description at "c".
    if (key.empty()) {
        return;
    }
    if (const auto text = item.lock()) {
        text->SetID(key);
    }
}

} // namespace TovixCore
