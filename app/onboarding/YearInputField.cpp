/*
 * Takes a year from an on-screen keypad and shows it digit by digit. Key presses edit
 * birthdayText, which Show copies to the field and Value turns into a number. The placeholder
 * wording lives in the same string: while birthdayText equals placeHolder, nothing has been typed.
 * Start has to run first, since it connects the keys and reads that wording.
 */
#include "app/onboarding/YearInputField.h"

#include <algorithm>

#include "core/localization/LocalizedTextItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {
// Four digits, each with its blank.
constexpr std::size_t kFullEntry = 8;
} // namespace

void YearInputField::Start() {
    // Drops earlier connections, so running Start again does not make one press count twice.
    keys_.clear();
    if (auto keyboard = Keyboard.lock()) {
        for (const auto& key : keyboard->Children()) {
            if (auto* button = key->GetComponent<engine::Button>()) {
                keys_.push_back(button->onClick.Connect([this, button] { KeyIsClicked(*button); }));
            }
        }
    }
    if (auto erase = EraseKey.lock()) {
        erase_ = erase->onClick.Connect([this] { BackSpace(); });
    }
    birthdayText.clear();
    if (auto field = AgeField.lock()) {
        // The field's own wording, translated even when its text item has not started yet.
        auto* localized = field->Object().GetComponent<Havlora::LocalizedTextItem>();
        placeHolder =
            localized != nullptr && !localized->ID().empty() ? localized->LocalizationValue() : field->text;
    }
    setTextToPlaceHolder();
}

void YearInputField::setTextToPlaceHolder() {
    birthdayText = placeHolder;
    if (auto field = AgeField.lock()) {
        field->color = PlaceHolderColor;
    }
}

void YearInputField::KeyIsClicked(engine::Button& button) {
    if (birthdayText == placeHolder) {
        birthdayText.clear();
    }
    // The year 2019 is kept as "2 0 1 9 ", eight characters, so a fifth digit is ignored.
    if (birthdayText.size() >= kFullEntry) {
        return;
    }
    const engine::SceneObject* label = button.Object().FindChild("Text");
    const engine::Text* digit = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    if (digit == nullptr) {
        Havlora::MobileDebugView::LogError("Year key " + button.Object().Name() + " has no \"Text\" child");
        // The wording was cleared above for a first key, so it is put back; otherwise the entry
        // would be empty while the field still showed it.
        if (birthdayText.empty()) {
            setTextToPlaceHolder();
        }
        return;
    }
    if (auto field = AgeField.lock()) {
        field->color = NormalColor;
    }
    birthdayText += digit->text + " ";
    Show();
}

void YearInputField::BackSpace() {
    if (birthdayText == placeHolder) {
        return;
    }
    // A digit goes together with its blank: "2 0 " becomes "2 ". The min keeps the position from
    // wrapping below zero on a shorter entry.
    birthdayText.erase(birthdayText.size() - std::min<std::size_t>(2, birthdayText.size()));
    if (!birthdayText.empty()) {
        if (auto field = AgeField.lock()) {
            field->color = NormalColor;
        }
    } else {
        setTextToPlaceHolder();
    }
    Show();
}

int YearInputField::Value() const {
    // Zero stands for no year, also when the digits do not parse. A partial entry still counts, "2
    // 0 " giving 20, so a caller that needs a full year has to check the range.
    if (birthdayText.empty() || birthdayText == placeHolder) {
        return 0;
    }
    std::string digits = birthdayText;
    std::erase(digits, ' ');
    return TovixCore::ParseInteger<int>(digits).value_or(0);
}

void YearInputField::Show() const {
    if (auto field = AgeField.lock()) {
        field->text = birthdayText;
    }
}

} // namespace TovixApp
