#pragma once

#include "app/onboarding/AbstractLoginController.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class EmailChecker;
class ErrorFeedback;

// The Login screen: the backend e-mails a login link to the typed address, and the flow goes on
// to the check-your-inbox screen, which waits for the link to be opened.
class EmailLoginController : public AbstractLoginController {
public:
    EmailLoginController() : AbstractLoginController(OnboardingScreens::Login) {}

    // The screen's template: "EmailField", "loginButton", "loginLoader", the sign-up link text
    // with "signUpButton" over it, and "errorPopup".
    static engine::Prefab Template();

    // Set by the screen's template.
    engine::ComponentHandle<EmailChecker> EmailChecking;
    engine::ComponentHandle<ErrorFeedback> FeedBackLogin;

    // The address is kept in the onboarding state before the link is asked for, so the
    // check-your-inbox screen sends a new link to it.
    void Login() override;
    void OnTovixLinkSent();
    void GoToSignupFlow() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription linkSent_;
};

} // namespace TovixApp
