/*
 * Checks a sign-up form field by field and reports the first problem, then decides how the account
 * step goes on. Check and CheckAccount are separate entry points: neither calls the other, and
 * each ends in its own event or call. Connector failures arrive on a third path, only between
 * OnEnable and OnDisable, and share the errorInformation label with Check.
 */
#include "app/home/InscriptionInformationValidation.h"

#include <string>

#include "app/home/FormError.h"
#include "app/onboarding/EmailChecker.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "app/startup/BackendEvents.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace TovixApp {

namespace {

// An expired or unset handle is skipped, which lets the optional error texts be absent.
void Show(const engine::ObjectHandle& handle, bool shown) {
    if (const auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

} // namespace

void InscriptionInformationValidation::OnEnable() {
    HideErrorMsg();
    if (auto* connector = HavloraBackendConnector::Instance()) {
        failure_ = connector->OnConnectionFailure().Connect(
            *this, &InscriptionInformationValidation::OnConnectionFailure);
    }
}

void InscriptionInformationValidation::OnDisable() {
    failure_.Reset();
}

// Only these two failures write to the label; any other id leaves its text as it was. With "kim"
// in the e-mail field, an invalid account reads "kim is not a valid account".
void InscriptionInformationValidation::OnConnectionFailure(Havlora::ConnectionErrorID id) {
    const auto label = errorInformation.lock();
    if (label == nullptr) {
        return;
    }
    if (id == Havlora::ConnectionErrorID::AccountIsNotValid) {
        const auto field = Email.lock();
        label->text = (field != nullptr ? field->Text() : std::string{}) + notValidAccountText;
    } else if (id == Havlora::ConnectionErrorID::WrongOrMissingPassword) {
        label->text = wrongPasswordText;
    }
}

void InscriptionInformationValidation::HideErrorMsg() {
    Show(textErrorPassword, false);
    Show(textErrorEmail, false);
}

void InscriptionInformationValidation::Check() {
    // Clears the last failure's text and sets the colour here, so a connector message that arrives
    // later shows in red.
    if (const auto label = errorInformation.lock()) {
        label->text.clear();
        label->color = engine::Color::Red();
    }
    HideErrorMsg();

    const auto email = Email.lock();
    // Unlike the other fields, a missing e-mail field fails the form.
    if (email == nullptr || !EmailChecker::IsAcceptedEmail(email->Text())) {
        PlayFormError(Email);
        Show(textErrorEmail, true);
        return;
    }

    const auto password = Password.lock();
    const auto confirmation = ConfirmationPassword.lock();
    if (password != nullptr && confirmation != nullptr) {
        // Equality comes first: "abc" against an empty confirmation marks the confirmation field,
        // while two empty fields match and are caught by the next test.
        if (password->Text() != confirmation->Text()) {
            PlayFormError(&confirmation->Object());
            Show(textErrorPassword, true);
            return;
        }
        if (password->Text().empty()) {
            PlayFormError(&password->Object());
            return;
        }
    }

    const auto terms = ToggleTerms.lock();
    if (terms != nullptr && !terms->isOn) {
        PlayFormError(&terms->Object());
        return;
    }

    const auto policy = TogglePolicy.lock();
    // A missing policy toggle counts as accepted, as a missing terms toggle does above.
    if (policy == nullptr || policy->isOn) {
        OnCheckOk.Raise();
    } else {
        PlayFormError(&policy->Object());
    }
}

void InscriptionInformationValidation::CheckAccount() {
    const auto* connector = HavloraBackendConnector::Instance();
    const auto profile = connector != nullptr ? connector->CurrentProfile() : nullptr;
    // Without a connector the profile is null, so only bypassLocal can lead into this branch.
    if ((profile != nullptr && profile->IsLocal()) || bypassLocal) {
        if (auto* events = Object().GetComponent<BackendEvents>()) {
            // Set before the account creation starts, so that its outcome can reach these events.
            events->SetEvents();
        }
        if (const auto initializer = BackendInitializer.lock()) {
            initializer->CreateAccountFromLocalAccount(bypassLocal);
        }
        return;
    }
    OnFlowValidation.Raise();
}

} // namespace TovixApp
