/*
 * Decides from a typed birth year where onboarding goes next, and builds the screen that asks for
 * it. Template creates the year entry, its keys and the validate button, then adds the controller
 * and gives it the entry and the button as weak handles. A press on validate runs GoToNextScreen,
 * which asks AgeInRange, raises the analytics event for the chosen branch and then sends the
 * onboarding event.
 */
#include "app/onboarding/AgeCheckController.h"

#include <chrono>
#include <string>

#include "app/onboarding/OnboardingScreenAnalytics.h"
#include "app/onboarding/ScreenKit.h"
#include "app/onboarding/YearInputField.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void AgeCheckController::Start() {
    // The handle is read once, here, so a button assigned after Start would stay unconnected.
    if (auto button = ValidateAndGoToNextScreen.lock()) {
        validate_ = button->onClick.Connect([this] { GoToNextScreen(); });
    }
}

bool AgeCheckController::AgeInRange() const {
    const auto input = BirthYearInput.lock();
    // A missing entry counts as year 0, which gives an age far above 99 and so fails the check.
    const int birthYear = input ? input->Value() : 0;
    const int year = static_cast<int>(GetEngine().GetWallClock().Today().year());
    // Only years are compared, not birthdays: in 2025 the birth year 2007 gives 18 and passes from
    // January on, 1926 gives 99 and passes, 1925 gives 100 and fails. A year in the future gives a
    // negative age and fails too.
    const int age = year - birthYear;
    return age >= MinimumAdultAge && age <= MaximumAge;
}

void AgeCheckController::GoToNextScreen() {
    if (AgeInRange()) {
        eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToChildProfileCreation);
        HandleEvent(OnboardingEvents::GoToProfileCreation);
    } else {
        eventOccured_.Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToCalculationCheck);
        HandleEvent(OnboardingEvents::GoToCalculationCheck);
    }
}

engine::Prefab AgeCheckController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        auto& screen = ScreenKit::ScreenRoot(parent, "AgeCheckScreen");
        auto& background = ScreenKit::Image(screen, "Background", ScreenKit::Paper, {});
        ScreenKit::Stretch(background.Object());
        ScreenKit::Label(screen, "Title", "onboarding_agecheck_title", Area{90, 160, 900, 160},
                         ScreenKit::TitleSize, engine::TextAnchor::UpperCenter);
        ScreenKit::Label(screen, "Question", "onboarding_agecheck_question", Area{90, 340, 900, 160},
                         ScreenKit::BodySize, engine::TextAnchor::UpperCenter);

        auto& entry = ScreenKit::Group(screen, "BirthYearInput", Area{90, 520, 900, 1020});
        auto& year = entry.AddComponent<YearInputField>();
        auto& shown =
            ScreenKit::Label(entry, "AgeField", "onboarding_agecheck_placeholder", Area{250, 0, 400, 120},
                             ScreenKit::TitleSize, engine::TextAnchor::MiddleCenter);
        year.AgeField = shown.WeakFromThis<engine::Text>();
        year.NormalColor = ScreenKit::Ink;

        // Three rows of three keys, then 0 in the middle of a fourth row, the erase key on its right
        // (outside the keyboard, which holds digits only).
        constexpr float keyWidth = 240;
        constexpr float keyHeight = 170;
        constexpr float gap = 30;
        constexpr float keyboardTop = 180;
        // A column step is 240 + 30 = 270 and a row step 170 + 30 = 200, so column 2, row 3 lies
        // at x = 30 + 540 = 570 and y = top + 600.
        const auto place = [&](int column, int row, float top) {
            return Area{gap + column * (keyWidth + gap), top + row * (keyHeight + gap), keyWidth, keyHeight};
        };
        auto& keyboard =
            ScreenKit::Group(entry, "Keyboard", Area{0, keyboardTop, 900, 4 * keyHeight + 3 * gap});
        for (int index = 0; index < 10; ++index) {
            // Indexes 0 to 8 give the digits 1 to 9, and index 9 gives 0. Index 4 is digit 5 in
            // column 1, row 1; the zero is placed by hand in column 1, row 3.
            const int value = (index + 1) % 10;
            const bool zero = value == 0;
            auto& button = ScreenKit::Button(keyboard, "Key" + std::to_string(value), {},
                                             place(zero ? 1 : index % 3, zero ? 3 : index / 3, 0));
            // The digit is literal text, so the button gets no localization key and carries a
            // plain Text child instead.
            auto& label = button.Object().CreateChild("Text");
            ScreenKit::Stretch(label);
            auto& digitText = label.AddComponent<engine::Text>(std::to_string(value));
            digitText.fontSize = ScreenKit::TitleSize;
            digitText.alignment = engine::TextAnchor::MiddleCenter;
        }
        // The erase key is a child of the entry, not of the keyboard, so it adds keyboardTop
        // itself: 180 + 600 = 780 puts it level with the zero key.
        auto& erase =
            ScreenKit::Button(entry, "EraseKey", "onboarding_agecheck_erase", place(2, 3, keyboardTop));
        year.Keyboard = keyboard.Handle();
        year.EraseKey = erase.WeakFromThis<engine::Button>();

        auto& validate = ScreenKit::Button(screen, "ValidateAndGoToNextScreen",
                                           "onboarding_agecheck_validate", Area{140, 1640, 800, 150});
        auto& controller = screen.AddComponent<AgeCheckController>();
        controller.BirthYearInput = year.WeakFromThis<YearInputField>();
        controller.ValidateAndGoToNextScreen = validate.WeakFromThis<engine::Button>();
        screen.AddComponent<OnboardingScreenAnalytics>();
        return screen;
    };
}

} // namespace TovixApp
