/*
 * Builds the phone number and SMS code entries, tests what is typed in them and rearranges them
 * for the Chinese layout. BuildEntries creates the objects under `fields` and then fills the
 * checker's weak handles, so the checker owns none of them and a vanished entry locks to null. The
 * China toggle has to be injected before Awake, which reads it to show or hide the country code
 * and to decide whether updateFields runs. A screen's controller asks the two tests and TextOf
 * when one of its buttons is pressed.
 */
#include "app/onboarding/PhoneAndValidationCodeChecker.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/ScreenKit.h"
#include "core/composition/IChinaToggle.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/utils/TextParse.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

// Gives zero for a text without a RectTransform, so such a text cannot widen the common title
// width.
float Width(const engine::Text& text) {
    const auto* rect = text.Object().GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->RectSize().x : 0.0f;
}

// Reuses the LayoutElement already on the object and adds one only when there is none, so repeated
// calls change a single component.
void SetPreferredWidth(engine::Text& text, float width) {
    auto* layout = text.Object().GetComponent<engine::LayoutElement>();
    if (layout == nullptr) {
        layout = &text.Object().AddComponent<engine::LayoutElement>();
    }
    layout->preferredWidth = width;
}

} // namespace

void PhoneAndValidationCodeChecker::InjectBindings(
    std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle) {
    // Throws before the member is touched, so a refused call leaves an earlier toggle in place.
    if (!chinaToggle) {
        throw std::invalid_argument("the phone entries need the China toggle");
    }
    chinaToggle_ = std::move(chinaToggle);
}

void PhoneAndValidationCodeChecker::Inject(const engine::Container& container) {
    container.Invoke(*this, &PhoneAndValidationCodeChecker::InjectBindings);
}

// A missing toggle counts as no China build: the country code shows and the layout stays as built.
// A China build in another language only hides the country code.
void PhoneAndValidationCodeChecker::Awake() {
    const bool china = chinaToggle_ && chinaToggle_->IsChinaBuild();
    const auto* language = Havlora::LanguageManager::Instance();
    if (china && language != nullptr && language->CurrentLanguage() == Havlora::ELanguage::CHI) {
        StartRoutine(updateFields());
    }
    if (const auto country = CountryIndexField.lock()) {
        country->SetActive(!china);
    }
}

// Nothing is trimmed, so a single blank already counts as a number; a vanished entry counts as
// none.
bool PhoneAndValidationCodeChecker::IsValidPhoneNumber() const {
    const auto field = PhoneNumberField.lock();
    return field && !field->Text().empty();
}

// Counts code points, not bytes: six full-width digits take 18 bytes in UTF-8 and still pass,
// while five plain digits fail.
bool PhoneAndValidationCodeChecker::IsValidValidationCode(std::string_view code) {
    return TovixCore::CodePointCount(code) == validationCodeLength;
}

engine::Routine PhoneAndValidationCodeChecker::updateFields() {
    // The titles are measured below, so the frame's layout has to come first. The handles are
    // locked after the wait because their objects may be gone when the routine resumes.
    co_await engine::WaitForEndOfFrame();
    const auto button = SmsSendButton.lock();
    const auto container = SendNumberContener.lock();
    if (button && container) {
        auto& buttonObject = button->Object();
        buttonObject.SetParent(*container);
        auto* buttonText = buttonObject.GetComponentInChildren<engine::Text>();
        if (buttonText != nullptr) {
            buttonText->alignment = engine::TextAnchor::MiddleLeft;
        }
        if (auto* rect = buttonObject.GetComponent<engine::RectTransform>()) {
            // The button is built 900 wide, and a third of that is 300, the width BuildEntries
            // gives SendNumberContener. The height is kept.
            rect->sizeDelta = {rect->sizeDelta.x / 3.0f, rect->sizeDelta.y};
            if (const auto fake = FakeButton.lock()) {
                if (auto* fakeRect = fake->Object().GetComponent<engine::RectTransform>()) {
                    fakeRect->sizeDelta = rect->sizeDelta;
                }
                if (buttonText != nullptr) {
                    fake->text = buttonText->text;
                }
                // BuildEntries leaves this item off; it is switched on only here, once the button
                // has moved away.
                if (auto* localized = fake->Object().GetComponent<Havlora::LocalizedTextItem>()) {
                    localized->SetEnabled(true);
                }
            }
        }
    }
    const auto phoneTitle = PhoneTitle.lock();
    const auto codeTitle = CodeTitle.lock();
    if (phoneTitle && codeTitle) {
        // Titles measuring 180 and 240 both get 240.
        const float width = std::max(Width(*phoneTitle), Width(*codeTitle));
        SetPreferredWidth(*phoneTitle, width);
        SetPreferredWidth(*codeTitle, width);
    }
}

PhoneAndValidationCodeChecker& PhoneAndValidationCodeChecker::BuildEntries(engine::SceneObject& screen,
                                                                           engine::SceneObject& fields) {
    using Area = ScreenKit::Area;
    auto& phoneTitle = ScreenKit::Label(fields, "PhoneTitle", "onboarding_phone_title", Area{0, 0, 900, 60});
    auto& row = ScreenKit::Group(fields, "PhoneRow", Area{0, 70, 900, 140});
    auto& country =
        ScreenKit::Field(row, "CountryIndexField", "onboarding_country_code", Area{0, 0, 200, 140});
    auto& countryShake = country.Object().AddComponent<ErrorFeedback>();
    auto& phone =
        ScreenKit::Field(row, "PhoneNumberField", "onboarding_phone_placeholder", Area{220, 0, 680, 140});
    auto& phoneShake = phone.Object().AddComponent<ErrorFeedback>();
    // Where the send button goes in the Chinese layout, and the text standing in its old place.
    auto& sendContainer = ScreenKit::Group(row, "SendNumberContener", Area{600, 0, 300, 140});
    auto& fake = ScreenKit::Label(fields, "FakeButton", "onboarding_sms_send", Area{0, 230, 900, 120});
    fake.Object().GetComponent<Havlora::LocalizedTextItem>()->SetEnabled(false);
    auto& send = ScreenKit::Button(fields, "SmsSendButton", "onboarding_sms_send", Area{0, 230, 900, 120});
    auto& codeTitle = ScreenKit::Label(fields, "CodeTitle", "onboarding_code_title", Area{0, 400, 900, 60});
    // The last entry ends at 470 + 140 = 610, inside the 620 of entriesHeight from which a screen
    // places what comes below. A taller layout here must raise that constant too.
    auto& code = ScreenKit::Field(fields, "ValidationCodeField", "onboarding_code_placeholder",
                                  Area{0, 470, 900, 140});
    auto& codeShake = code.Object().AddComponent<ErrorFeedback>();

    // The checker sits on the screen, not on `fields`. A handle left unset below would raise no
    // error: it would lock to null and be skipped or read as empty.
    auto& checker = screen.AddComponent<PhoneAndValidationCodeChecker>();
    checker.CountryIndexField = country.Object().Handle();
    checker.FeedBackCountryIndex = countryShake.WeakFromThis<ErrorFeedback>();
    checker.FeedBackPhoneNumber = phoneShake.WeakFromThis<ErrorFeedback>();
    checker.FeedBackValidationCode = codeShake.WeakFromThis<ErrorFeedback>();
    checker.PhoneNumberField = phone.WeakFromThis<engine::InputField>();
    checker.ValidationCodeField = code.WeakFromThis<engine::InputField>();
    checker.SendNumberContener = sendContainer.Handle();
    checker.PhoneTitle = phoneTitle.WeakFromThis<engine::Text>();
    checker.CodeTitle = codeTitle.WeakFromThis<engine::Text>();
    checker.FakeButton = fake.WeakFromThis<engine::Text>();
    checker.SmsSendButton = send.WeakFromThis<engine::Button>();
    return checker;
}

// The caller cannot tell a vanished entry from an empty one.
std::string PhoneAndValidationCodeChecker::TextOf(const engine::ComponentHandle<engine::InputField>& field) {
    const auto entry = field.lock();
    return entry ? entry->Text() : std::string();
}

} // namespace TovixApp
