#pragma once

#include <string>

#include "app/onboarding/AbstractLoginController.h"
#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace engine {
class InputField;
}

namespace TovixApp {

class ErrorFeedback;
class PhoneAndValidationCodeChecker;

// The SMSLogin screen of the China build: the backend texts a code to the phone number, and the
// number with the code logs in; the onboarding then ends.
class SMSLoginController : public AbstractLoginController {
public:
    SMSLoginController() : AbstractLoginController(OnboardingScreens::SMSLogin) {}

    // The screen's template: "CountryIndexField", "PhoneNumberField", "SmsSendButton",
    // "ValidationCodeField", "loginButton", "loginLoader", the sign-up link text with
    // "signUpButton" over it, and "errorPopup".
    static engine::Prefab Template();

    // Set by the screen's template.
    engine::ComponentHandle<PhoneAndValidationCodeChecker> PhoneAndValidationCodeController;
    engine::ComponentHandle<ErrorFeedback> FeedBackPhoneNumber;
    engine::ComponentHandle<engine::InputField> PhoneNumberField;
    engine::ComponentHandle<engine::InputField> ValidationCodeField;
    engine::ComponentHandle<ErrorFeedback> FeedBackValidationCode;
    engine::ComponentHandle<engine::Button> SmsSendButton;

    void Login() override;
    // The send button's press: the code is texted to the number.
    void SendSMS();
    void GoToSignupFlow() override;
    void HandleLoginSuccess();
    void OnSMSCodeSent();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string PhoneNumber() const;
    std::string ValidationCode() const;

    engine::Subscription connected_;
    engine::Subscription codeSent_;
    engine::Subscription sendClick_;
};

} // namespace TovixApp
