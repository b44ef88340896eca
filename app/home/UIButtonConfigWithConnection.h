#pragma once

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// A button whose click depends on the account. When enabled it takes its button's click,
// makes the button (un)interactable without a current profile, and counts from the persisted
// save whether the child has finished a game. A click raises exactly one event:
//   waiting for parental consent                     OnClickWaitingForParentalConsent
//   connected, local profile and ignoreIfLocalAccount OnClickWithoutConnection
//   connected otherwise                              OnClickWithConnection
//   not connected, first game and !ignoreFirstGame   OnClickFirstGame
//   not connected otherwise                          OnClickWithoutConnection
// With parental consent and no current profile, the click first asks the backend to connect;
// with a profile held it only reads the connection state.
class UIButtonConfigWithConnection : public engine::Component {
public:
    static constexpr const char* MissingButtonLine =
        "UIButtonConfigWithConnection with requirement 'Button' return null component";

    bool isInteractableWithoutBackend = false;
    bool ignoreIfLocalAccount = false;
    engine::Event<> OnClickWithConnection;
    engine::Event<> OnClickWithoutConnection;
    engine::Event<> OnClickWaitingForParentalConsent;
    engine::Event<> OnClickFirstGame;
    bool ignoreFirstGame = true;
    bool ignoreInteractable = false;
    // No finished game in the save when last enabled.
    bool firstGame = false;

    // Bound to the button on the same object when enabled.
    void OnClick();

protected:
    void OnEnable() override;

private:
    engine::Subscription click_;
};

} // namespace TovixApp
