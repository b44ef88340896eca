/*
 * Connects the multiplication gate to its screen. Start hands the controller two callbacks, one
 * writing the question and one playing the shake, then connects the validate button. A wrong
 * answer runs in a circle: OnValidate, the controller, the shake, a new pair, and RefreshUI, which
 * empties the entry for the next try. Template builds the screen with its keypad and links the
 * parts through weak handles.
 */
#include "app/onboarding/CalculationCheckPresenter.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "app/onboarding/CalculationCheckController.h"
#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/NumericInput.h"
#include "app/onboarding/NumericKeypad.h"
#include "app/onboarding/NumericKeypadKey.h"
#include "app/onboarding/ScreenKit.h"
#include "core/logging/MobileDebugView.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void CalculationCheckPresenter::InjectBindings(std::shared_ptr<CalculationCheckController> controller) {
    if (!controller) {
        throw std::invalid_argument("the calculation check needs its controller");
    }
    calculationCheckController = std::move(controller);
}

void CalculationCheckPresenter::Inject(const engine::Container& container) {
    OnboardingScreenController::Inject(container);
    // InjectBindings is overloaded, because the class also brings in the base version. The cast
    // picks the one that takes the controller; without it the member pointer would be ambiguous.
    container.Invoke(
        *this, static_cast<void (CalculationCheckPresenter::*)(std::shared_ptr<CalculationCheckController>)>(
                   &CalculationCheckPresenter::InjectBindings));
}

void CalculationCheckPresenter::Start() {
    if (!calculationCheckController) {
        // Without a controller the screen stays up but inert: no question is written and the
        // button is not connected. OnValidate tests for the controller again, since it is public
        // and can be called all the same.
        Havlora::MobileDebugView::LogError(Object().Name() + ": the calculation check has no controller");
        return;
    }
    // The controller is this screen's alone, but its callbacks still only reach a live screen.
    const std::weak_ptr<CalculationCheckPresenter> self = WeakFromThis<CalculationCheckPresenter>();
    // The first refresh happens inside this call, so operationToSolve and numericInput must be
    // linked by now for the first question to appear.
    calculationCheckController->SetCallbacks(
        [self](const MultiplicationChecker::Operands& operands) {
            if (const auto screen = self.lock()) {
                screen->RefreshUI(operands);
            }
        },
        [self] {
            if (const auto screen = self.lock()) {
                if (const auto shake = screen->errorFeedback.lock()) {
                    shake->PlayError();
                }
            }
        });
    if (const auto button = validateButton.lock()) {
        // The subscription is kept as a member because the handler uses a bare this and must not
        // outlast the screen.
        validate_ = button->onClick.Connect([this] { OnValidate(); });
    }
}

// Operands 6 and 7 read 6 x 7 = ?. The entry is emptied along with each new question, so digits of
// the last answer cannot become part of the next one.
void CalculationCheckPresenter::RefreshUI(const MultiplicationChecker::Operands& operands) {
    if (const auto operation = operationToSolve.lock()) {
        operation->text = std::to_string(operands.Left) + " x " + std::to_string(operands.Right) + " = ?";
    }
    if (const auto input = numericInput.lock()) {
        input->Clear();
    }
}

void CalculationCheckPresenter::OnValidate() {
    if (!calculationCheckController) {
        return;
    }
    if (!IsCurrentScreen()) {
        Havlora::MobileDebugView::LogInfo("Calculation check answer ignored: the flow has left the screen");
        return;
    }
    const auto input = numericInput.lock();
    // A missing entry counts as the answer 0, which is wrong for every pair without a 0 in it.
    calculationCheckController->ValidateResult(input ? input->Value() : 0);
}

namespace {

using Area = ScreenKit::Area;

// Sizes for the whole keypad: three columns take 3 x 220 + 2 x 60 = 780 in width, four rows 4 x
// 170 + 3 x 40 = 800 in height.
constexpr float kKeyWidth = 220;
constexpr float kKeyHeight = 170;
constexpr float kKeyGapX = 60;
constexpr float kKeyGapY = 40;

// A text the screen writes itself, not a translation.
engine::Text& PlainText(engine::SceneObject& parent, const std::string& name, const Area& area, int size,
                        engine::Color color) {
    auto& text = ScreenKit::Group(parent, name, area).AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = color;
    text.alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// Area of a key relative to the pad, with row and column counted from 0. Row 2, column 1, the
// place of the 8, starts at x = 1 x 280 = 280 and y = 2 x 210 = 420.
Area KeyArea(int row, int column) {
    return {static_cast<float>(column) * (kKeyWidth + kKeyGapX),
            static_cast<float>(row) * (kKeyHeight + kKeyGapY), kKeyWidth, kKeyHeight};
}

// Digits as on a phone: 1 2 3 / 4 5 6 / 7 8 9 / - 0 erase.
NumericKeypad& Keypad(engine::SceneObject& parent) {
    // The pad reaches from y = 880 to 1680, which leaves 50 above the validate button at 1730;
    // larger keys or gaps need that button moved.
    auto& pad = ScreenKit::Group(parent, "numericKeypad",
                                 {150, 880, 3 * kKeyWidth + 2 * kKeyGapX, 4 * kKeyHeight + 3 * kKeyGapY});
    auto& keypad = pad.AddComponent<NumericKeypad>();
    for (int digit = 0; digit <= 9; ++digit) {
        // The digits 1 to 9 fill the rows by division and remainder: 6 gives row 5 / 3 = 1 and
        // column 5 % 3 = 2. The 0 is placed by hand, as the same sum would give it column -1.
        const Area area = digit == 0 ? KeyArea(3, 1) : KeyArea((digit - 1) / 3, (digit - 1) % 3);
        // The digit is written by a plain label inside the button, while the erase key below takes
        // a translation ID.
        auto& button = ScreenKit::Button(pad, "Key" + std::to_string(digit), {}, area);
        auto& label = PlainText(button.Object(), "Text", {0, 0, kKeyWidth, kKeyHeight}, ScreenKit::TitleSize,
                                engine::Color::White());
        label.text = std::to_string(digit);
        auto& key = button.Object().AddComponent<NumericKeypadKey>();
        key.button = button.WeakFromThis<engine::Button>();
        key.text = label.WeakFromThis<engine::Text>();
        // Added from 0 to 9, so a key's position in the list equals its digit. Besides this order
        // only the label's text tells the digit, so look at NumericKeypad before changing the
        // loop.
        keypad.keys.push_back(key.WeakFromThis<NumericKeypadKey>());
    }
    auto& erase = ScreenKit::Button(pad, "backspaceButton", "calculation_check_erase", KeyArea(3, 2));
    keypad.backspaceButton = erase.WeakFromThis<engine::Button>();
    return keypad;
}

} // namespace

engine::Prefab CalculationCheckPresenter::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& screen = ScreenKit::ScreenRoot(parent, "CalculationCheckScreen");
        ScreenKit::Image(screen, "Background", ScreenKit::Paper,
                         {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
        ScreenKit::Label(screen, "Title", "calculation_check_title", {80, 120, 920, 100},
                         ScreenKit::TitleSize);
        ScreenKit::Label(screen, "Instruction", "calculation_check_instruction", {80, 240, 920, 140});

        // The question and the answer shake together when the answer is wrong.
        auto& panel = ScreenKit::Group(screen, "Panel", {140, 420, 800, 400});
        auto& shake = panel.AddComponent<ErrorFeedback>();
        auto& operation =
            PlainText(panel, "operationToSolve", {0, 0, 800, 160}, ScreenKit::TitleSize, ScreenKit::Ink);

        // Coordinates are relative to the panel: 200 + 400 + 200 fills its width of 800, which
        // centres the field.
        auto& inputObject =
            ScreenKit::Image(panel, "numericInput", ScreenKit::FieldColor, {200, 200, 400, 160}).Object();
        auto& content =
            PlainText(inputObject, "content", {0, 0, 400, 160}, ScreenKit::TitleSize, ScreenKit::Ink);
        auto& input = inputObject.AddComponent<NumericInput>();
        input.content = content.WeakFromThis<engine::Text>();
        input.digitColor = ScreenKit::Ink;
        // The ink colour at 40 % opacity, which sets placeholders apart from typed digits.
        input.placeHolderColor = engine::Color{ScreenKit::Ink.r, ScreenKit::Ink.g, ScreenKit::Ink.b, 0.4f};
        input.completeInputWithPlaceHolder = true;
        // Answers reach 81.
        input.SetMaxDigitsCount(2);
        // Built on the screen and not on the panel, so the keys stay still while the panel shakes.
        input.numericKeypad = Keypad(screen).WeakFromThis<NumericKeypad>();

        auto& validate =
            ScreenKit::Button(screen, "validateButton", "calculation_check_validate", {240, 1730, 600, 140});

        // Added after the parts it refers to. The handles below must be set before Start runs,
        // since Start looks up validateButton once and a button linked later would stay
        // unconnected.
        auto& presenter = screen.AddComponent<CalculationCheckPresenter>();
        presenter.numericInput = input.WeakFromThis<NumericInput>();
        presenter.operationToSolve = operation.WeakFromThis<engine::Text>();
        presenter.validateButton = validate.WeakFromThis<engine::Button>();
        presenter.errorFeedback = shake.WeakFromThis<ErrorFeedback>();
        return screen;
    };
}

} // namespace TovixApp
