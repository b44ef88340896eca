/*
 * Keeps one multiplication at a time and judges the answers to it. The constructor draws the first
 * pair, SetCallbacks shows it, and each wrong answer leads to another pair shown through the same
 * callback. A right answer raises an event and leaves the pair as it is.
 */
#include "app/onboarding/CalculationCheckController.h"

#include <stdexcept>
#include <utility>

namespace TovixApp {

// Members are initialised in the order the class declares them, so the range and the generator
// must stay declared before currentOperands, whose draw uses both.
CalculationCheckController::CalculationCheckController(
    std::shared_ptr<TovixCore::INavigationStateMachine<OnboardingEvents>> navigationStateMachine,
    TovixCore::IntRange multiplicationOperandRange, engine::Random* random)
    : navigationStateMachine(std::move(navigationStateMachine)),
      multiplicationOperandRange(multiplicationOperandRange), random_(random),
      currentOperands(MultiplicationChecker::Generate(this->multiplicationOperandRange, random_)) {
    // Needs this->, as the parameter of the same name has been moved from and is empty by now.
    if (!this->navigationStateMachine) {
        throw std::invalid_argument("CalculationCheckController needs the onboarding state machine");
    }
}

void CalculationCheckController::SetCallbacks(RefreshCallback refresh, WrongResultCallback wrongResult) {
    refreshCallback = std::move(refresh);
    wrongResultCallback = std::move(wrongResult);
    if (refreshCallback) {
        refreshCallback(currentOperands);
    }
}

void CalculationCheckController::ValidateResult(std::int32_t result) {
    if (MultiplicationChecker::Solve(currentOperands, result)) {
        navigationStateMachine->HandleEvent(OnboardingEvents::GoToProfileCreation);
        return;
    }
    if (wrongResultCallback) {
        wrongResultCallback();
    }
    GenerateNewOperands();
}

void CalculationCheckController::GenerateNewOperands() {
    currentOperands = MultiplicationChecker::GenerateDifferentOperands(currentOperands,
                                                                       multiplicationOperandRange, random_);
    if (refreshCallback) {
        refreshCallback(currentOperands);
    }
}

} // namespace TovixApp
