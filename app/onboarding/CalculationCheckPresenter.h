#pragma once

#include <memory>

#include "app/onboarding/MultiplicationChecker.h"
#include "app/onboarding/OnboardingScreenController.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class CalculationCheckController;
class ErrorFeedback;
class NumericInput;

// The CalculationCheck screen: shows the gate's multiplication, takes the answer from the
// keypad entry, and shakes when it is wrong.
class CalculationCheckPresenter : public OnboardingScreenController {
public:
    CalculationCheckPresenter() : OnboardingScreenController(OnboardingScreens::CalculationCheck) {}

    using OnboardingScreenController::InjectBindings;
    void InjectBindings(std::shared_ptr<CalculationCheckController> calculationCheckController);
    void Inject(const engine::Container& container) override;

    // Shows "{Left} x {Right} = ?" and empties the entry.
    void RefreshUI(const MultiplicationChecker::Operands& operands);
    // The validate button: the entry's value is the answer. A screen the flow has left takes no
    // answer, so a second tap during the slide cannot shake or move the screen after it.
    void OnValidate();

    // The screen: "operationToSolve", the entry "numericInput" with its "content", the keypad
    // "numericKeypad" with "Key0" to "Key9" and "backspaceButton", and "validateButton".
    static engine::Prefab Template();

    engine::ComponentHandle<NumericInput> numericInput;
    engine::ComponentHandle<engine::Text> operationToSolve;
    engine::ComponentHandle<engine::Button> validateButton;
    engine::ComponentHandle<ErrorFeedback> errorFeedback;

protected:
    void Start() override;

private:
    std::shared_ptr<CalculationCheckController> calculationCheckController;
    engine::Subscription validate_;
};

} // namespace TovixApp
