#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/onboarding/MultiplicationChecker.h"
#include "app/onboarding/OnboardingEvents.h"
#include "core/navigation/INavigationStateMachine.h"
#include "core/utils/IntRange.h"

namespace engine {
class Random;
}

namespace TovixApp {

// The grown-up gate: one multiplication to answer; a right answer moves the onboarding on to the
// profile creation, a wrong one asks another multiplication.
class CalculationCheckController {
public:
    using Operands = MultiplicationChecker::Operands;
    using RefreshCallback = std::function<void(const Operands&)>;
    using WrongResultCallback = std::function<void()>;

    // Draws the first pair at once; a range of fewer than two values is std::invalid_argument.
    // `random` is the generator of every draw, which must outlive the controller; none draws
    // from a fresh generator each time.
    CalculationCheckController(
        std::shared_ptr<TovixCore::INavigationStateMachine<OnboardingEvents>> navigationStateMachine,
        TovixCore::IntRange multiplicationOperandRange, engine::Random* random = nullptr);

    // Stores both and shows the current pair through `refreshCallback` at once.
    void SetCallbacks(RefreshCallback refreshCallback, WrongResultCallback wrongResultCallback);
    // The right product raises GoToProfileCreation; anything else runs the wrong-result callback,
    // then draws and shows a different pair.
    void ValidateResult(std::int32_t result);
    void GenerateNewOperands();

    const Operands& CurrentOperands() const { return currentOperands; }
    const TovixCore::IntRange& OperandRange() const { return multiplicationOperandRange; }

private:
    std::shared_ptr<TovixCore::INavigationStateMachine<OnboardingEvents>> navigationStateMachine;
    TovixCore::IntRange multiplicationOperandRange;
    engine::Random* random_; // not owned; none for a fresh generator at each draw
    Operands currentOperands;
    RefreshCallback refreshCallback;
    WrongResultCallback wrongResultCallback;
};

} // namespace TovixApp
