#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

namespace TovixCore {
class IChinaToggle;
}

namespace TovixApp {

class ErrorFeedback;

// The phone number and SMS code entries of the SMS screens: their tests, and their layout. The
// country-code entry shows outside the China build only; in the China build with Chinese texts
// the send button moves beside the number and the titles take one width.
class PhoneAndValidationCodeChecker : public engine::Component, public engine::IInjectable {
public:
    static constexpr std::size_t validationCodeLength = 6;

    // Set by the screen's template.
    engine::ObjectHandle CountryIndexField;
    engine::ComponentHandle<ErrorFeedback> FeedBackCountryIndex;
    engine::ComponentHandle<ErrorFeedback> FeedBackPhoneNumber;
    engine::ComponentHandle<ErrorFeedback> FeedBackValidationCode;
    engine::ComponentHandle<engine::InputField> PhoneNumberField;
    engine::ComponentHandle<engine::InputField> ValidationCodeField;
    engine::ObjectHandle SendNumberContener;
    engine::ComponentHandle<engine::Text> PhoneTitle;
    engine::ComponentHandle<engine::Text> CodeTitle;
    engine::ComponentHandle<engine::Text> FakeButton;
    engine::ComponentHandle<engine::Button> SmsSendButton;

    // Null is misuse.
    void InjectBindings(std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle);
    void Inject(const engine::Container& container) override;

    // The number is not looked at beyond being there: the backend answers for it.
    bool IsValidPhoneNumber() const;
    // The Chinese layout, at the end of the frame the screen woke in.
    engine::Routine updateFields();

    // Exactly 6 characters of any kind (UTF-8 code points).
    static bool IsValidValidationCode(std::string_view code);

    // The SMS screens' entries, built into `fields` (from its top: the phone title, the row of
    // "CountryIndexField", "PhoneNumberField" and "SendNumberContener", "SmsSendButton", the code
    // title and "ValidationCodeField"), with the checker over them put on `screen`.
    static PhoneAndValidationCodeChecker& BuildEntries(engine::SceneObject& screen,
                                                       engine::SceneObject& fields);
    // The height BuildEntries takes.
    static constexpr float entriesHeight = 620;

    // Gives a screen's controller the entries this checker stands over: both SMS screens read
    // them themselves.
    template <class Controller>
    void HandTo(Controller& controller) {
        controller.PhoneAndValidationCodeController = WeakFromThis<PhoneAndValidationCodeChecker>();
        controller.SmsSendButton = SmsSendButton;
        controller.PhoneNumberField = PhoneNumberField;
        controller.ValidationCodeField = ValidationCodeField;
        controller.FeedBackPhoneNumber = FeedBackPhoneNumber;
        controller.FeedBackValidationCode = FeedBackValidationCode;
    }
    // An entry's text; empty once it is gone.
    static std::string TextOf(const engine::ComponentHandle<engine::InputField>& field);

protected:
    void Awake() override;

private:
    std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle_;
};

} // namespace TovixApp
