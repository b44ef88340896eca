/*
 * Applies a loose test to the typed address and shakes the field when it fails.
 */
#include "app/onboarding/EmailChecker.h"

#include "app/onboarding/ErrorFeedback.h"
#include "core/utils/TextParse.h"
#include "engine/ui/InputField.h"

namespace TovixApp {

bool EmailChecker::IsAcceptedEmail(std::string_view email) {
    return email.find('@') != std::string_view::npos && TovixCore::CodePointCount(email) >= minimumLength;
}

bool EmailChecker::EmailSyntaxChecking() {
    if (IsAcceptedEmail(Email())) {
        return true;
    }
    if (const auto feedback = FeedbackEmail.lock()) {
        feedback->PlayError();
    }
    return false;
}

std::string EmailChecker::Email() const {
    const auto field = EmailField.lock();
    return field ? field->Text() : std::string();
}

} // namespace TovixApp
