/*
 * Connects a yes and a no button to replaceable events and closes the popup after a click when
 * that side's flag is set. Awake connects the buttons with what the template gave; Initialize may
 * later swap events and flags and connect again. Clicks go through OnYesClicked and OnNoClicked,
 * which read the current members, so they follow the latest values.
 */
#include "core/popups/HavloraPopupYesNo.h"

#include <stdexcept>

#include "engine/ui/Button.h"

namespace Havlora {

HavloraPopupYesNo::HavloraPopupYesNo(Setup setup)
    : yesButton_(std::move(setup.YesButton)), noButton_(std::move(setup.NoButton)),
      onClickYes_(std::move(setup.onClickYes)), onClickNo_(std::move(setup.onClickNo)),
      autoKillYes_(setup.autoKillYes), autoKillNo_(setup.autoKillNo) {
    // Tests the member, since setup.YesButton has already been moved from.
    if (yesButton_.expired()) {
        throw std::invalid_argument("HavloraPopupYesNo needs its yes button");
    }
}

void HavloraPopupYesNo::Awake() {
    // Other listeners on the buttons are kept here; Initialize removes them.
    ConnectButtons(false);
}

void HavloraPopupYesNo::Initialize(Callback yes, Callback no, bool autoKillYes, bool autoKillNo) {
    onClickYes_ = std::move(yes);
    onClickNo_ = std::move(no);
    autoKillYes_ = autoKillYes;
    autoKillNo_ = autoKillNo;
    ConnectButtons(true);
}

void HavloraPopupYesNo::OnYesClicked() {
    // The event runs before the closing starts. With the flag false the popup stays open until
    // something else calls Disappear.
    InvokeYes();
    if (autoKillYes_) {
        Disappear();
    }
}

void HavloraPopupYesNo::OnNoClicked() {
    InvokeNo();
    if (autoKillNo_) {
        Disappear();
    }
}

void HavloraPopupYesNo::InvokeYes() const {
    if (onClickYes_) {
        onClickYes_();
    }
}

void HavloraPopupYesNo::InvokeNo() const {
    if (onClickNo_) {
        onClickNo_();
    }
}

void HavloraPopupYesNo::ConnectButtons(bool dropOtherListeners) {
    // Virtual calls, so a derived popup's clicks run.
    const auto connect = [dropOtherListeners](const engine::ComponentHandle<engine::Button>& handle,
                                              engine::Subscription& click, auto onClick) {
        // Without this, Initialize after Awake could leave two connections and run one click
        // twice.
        click.Reset();
        auto button = handle.lock();
        if (!button) {
            return;
        }
        if (dropOtherListeners) {
            button->RemoveAllListeners();
        }
        click = button->onClick.Connect(onClick);
    };
    connect(yesButton_, yesClick_, [this] { OnYesClicked(); });
    connect(noButton_, noClick_, [this] { OnNoClicked(); });
}

} // namespace Havlora
