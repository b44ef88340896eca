#pragma once

#include <vector>

#include "app/onboarding/AbstractAccountCreationController.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace engine {
class CanvasGroup;
class InputField;
} // namespace engine

namespace TovixApp {

class PhoneAndValidationCodeChecker;

// The SMSAccountCreation screen of the China build: the backend texts a code to the phone
// number, and the number with the code makes the account with the child's first profile.
class SMSAccountCreationController : public AbstractAccountCreationController {
public:
    SMSAccountCreationController()
        : AbstractAccountCreationController(OnboardingScreens::SMSAccountCreation) {}

    // The screen's template: "CountryIndexField", "PhoneNumberField", "SmsSendButton",
    // "ValidationCodeField", "ToggleTerm", "TogglePolicy", "AccountCreationButton",
    // "AccountCreationLoader", the login link text with "LoginButton" over it, and "errorPopup".
    static engine::Prefab Template();

    // Set by the screen's template.
    engine::ComponentHandle<PhoneAndValidationCodeChecker> PhoneAndValidationCodeController;
    engine::ComponentHandle<engine::Button> SmsSendButton;
    engine::ComponentHandle<engine::Button> AccountCreationButton;
    engine::ObjectHandle AccountCreationLoader;
    engine::ComponentHandle<engine::InputField> PhoneNumberField;
    engine::ComponentHandle<engine::InputField> ValidationCodeField;
    engine::ComponentHandle<ErrorFeedback> FeedBackPhoneNumber;
    engine::ComponentHandle<ErrorFeedback> FeedBackValidationCode;
    std::vector<engine::ComponentHandle<engine::CanvasGroup>> FieldsToDisableDuringRequests;

    void Init() override;
    void Dispose() override;
    void SaveFieldState() override;
    void ReenableInteractability() override;

    // Ready (true) or waiting for the code (false).
    void AllowValidationCodeRequest(bool allow);
    // Ready (true) or waiting for the account (false).
    void AllowAccountCreationRequest(bool allow);
    // The send button's press: the code is texted to the number.
    void SendSMS();
    // The account button's press: every wrong entry shakes; all right, the request goes out.
    void RequestAccountCreation();
    void HandleSMSCodeSent();

private:
    std::string PhoneNumber() const;
    std::string ValidationCode() const;
    void SetFieldsAllowed(bool allow);

    engine::Subscription accountCreated_;
    engine::Subscription codeSent_;
    engine::Subscription sendClick_;
    engine::Subscription createClick_;
};

} // namespace TovixApp
