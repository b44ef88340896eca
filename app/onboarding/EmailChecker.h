#pragma once

#include <string>
#include <string_view>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace engine {
class InputField;
}

namespace TovixApp {

class ErrorFeedback;

// Tests the e-mail field of an account or login screen. The rule is deliberately loose: the
// backend decides whether an address is real.
class EmailChecker : public engine::Component {
public:
    static constexpr std::size_t minimumLength = 6;

    // Set by the screen's template.
    engine::ComponentHandle<engine::InputField> EmailField;
    engine::ComponentHandle<ErrorFeedback> FeedbackEmail;

    // Accepted when the field's text holds an "@" anywhere and at least 6 characters; otherwise
    // the field shakes.
    bool EmailSyntaxChecking();
    // The field's text; empty without a field.
    std::string Email() const;
    bool FieldIsNotEmpty() const { return !Email().empty(); }

    // The rule alone; characters are counted as UTF-8 code points.
    static bool IsAcceptedEmail(std::string_view email);
};

} // namespace TovixApp
