#pragma once

#include <functional>

#include "core/popups/HavloraPopup.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"

namespace Havlora {

// An animated popup with a yes and an optional no button. A click runs the button's event and,
// when that side's auto-kill flag is set, makes the popup disappear.
class HavloraPopupYesNo : public HavloraPopup {
public:
    using Callback = std::function<void()>;

    // What the template wires; the buttons are connected with these when the popup is created.
    struct Setup {
        engine::ComponentHandle<engine::Button> YesButton; // required
        engine::ComponentHandle<engine::Button> NoButton;  // optional
        Callback onClickYes;
        Callback onClickNo;
        bool autoKillYes = false;
        bool autoKillNo = false;
    };

    // Without a yes button: std::invalid_argument.
    explicit HavloraPopupYesNo(Setup setup);

    // Replaces the events and flags, and leaves each button with this popup as its only click
    // listener.
    void Initialize(Callback yes, Callback no, bool autoKillYes, bool autoKillNo);

    virtual void OnYesClicked();
    virtual void OnNoClicked();

    bool AutoKillYes() const { return autoKillYes_; }
    bool AutoKillNo() const { return autoKillNo_; }

protected:
    void Awake() override;

    // For derived popups that override a click and still run its event.
    void InvokeYes() const;
    void InvokeNo() const;

private:
    void ConnectButtons(bool dropOtherListeners);

    engine::ComponentHandle<engine::Button> yesButton_;
    engine::ComponentHandle<engine::Button> noButton_;
    Callback onClickYes_;
    Callback onClickNo_;
    bool autoKillYes_;
    bool autoKillNo_;
    engine::Subscription yesClick_;
    engine::Subscription noClick_;
};

} // namespace Havlora
