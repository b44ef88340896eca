#pragma once

#include <vector>

#include "app/onboarding/AbstractAccountCreationController.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace engine {
class CanvasGroup;
}

namespace TovixApp {

class EmailChecker;

// The AccountCreation screen: an e-mail address, the two agreements, and one request that makes
// the account with the child's first profile.
class EmailAccountCreationController : public AbstractAccountCreationController {
public:
    EmailAccountCreationController()
        : AbstractAccountCreationController(OnboardingScreens::AccountCreation) {}

    // The screen's template: "EmailField", "ToggleTerm", "TogglePolicy", "AccountCreationButton",
    // "AccountCreationLoader", the login link text with "LoginButton" over it, and "errorPopup".
    static engine::Prefab Template();

    // Set by the screen's template.
    engine::ComponentHandle<TovixApp::EmailChecker> EmailChecker;
    engine::ComponentHandle<engine::Button> AccountCreationButton;
    engine::ObjectHandle AccountCreationLoader;
    std::vector<engine::ComponentHandle<engine::CanvasGroup>> FieldsToDisableDuringRequests;

    void Init() override;
    void Dispose() override;
    void ReenableInteractability() override { AllowAccountCreationRequest(true); }
    void SaveFieldState() override;

    // The account button's press: every wrong entry shakes; all right, the request goes out.
    void CreateAccount();
    // Ready (true) or waiting for the backend (false).
    void AllowAccountCreationRequest(bool allow);

private:
    engine::Subscription accountCreated_;
    engine::Subscription createClick_;
};

} // namespace TovixApp
