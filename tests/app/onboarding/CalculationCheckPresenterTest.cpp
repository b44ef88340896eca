// The CalculationCheck screen built from its template and driven by taps on its keys: the right
// answer leads to the profile creation, a wrong or empty one shakes the screen and shows a new,
// different multiplication over an empty entry.

#include "app/onboarding/CalculationCheckPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ScreenTestKit.h"
#include "app/onboarding/CalculationCheckController.h"
#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/NumericInput.h"
#include "app/onboarding/NumericKeypadKey.h"
#include "app/onboarding/OnboardingFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::CalculationCheckController;
using TovixApp::CalculationCheckPresenter;
using TovixApp::MultiplicationChecker;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using TovixApp::OnboardingStateMachine;
using Operands = MultiplicationChecker::Operands;
using TovixCore::IntRange;

// Tries seeds from 0 upwards until the first pair drawn is the wanted one. It ends only for
// operands within 2 to 9, and it must draw just as the controller does for the seed to be of use.
std::uint32_t SeedFor(const Operands& wanted) {
    for (std::uint32_t seed = 0;; ++seed) {
        engine::Random random(seed);
        if (MultiplicationChecker::Generate(IntRange(2, 9), &random) == wanted) {
            return seed;
        }
    }
}

// The gate reached as a child's birth year leads there, its controller made per screen as the
// onboarding scene makes it, the engine's generator seeded so the first pair is 7 x 8.
class CalculationCheckPresenterTest : public ScreenFixture {
protected:
    // Seeding has to come before Show, because the controller draws its first pair as soon as it
    // is made. Any draw from the engine's generator in between would change the question from 7 x
    // 8.
    engine::SceneObject& ShowGate() {
        engine.Rng().Seed(SeedFor({7, 8}));
        // Each resolve makes a new controller, but all of them draw from the engine's one
        // generator, so a later screen continues the sequence instead of starting it again.
        container.BindTransient<CalculationCheckController>([this](const engine::Container& c) {
            return std::make_shared<CalculationCheckController>(c.Resolve<OnboardingStateMachine>(),
                                                                IntRange(2, 9), &engine.Rng());
        });
        // The events are the path the flow takes to reach the gate, in order. The right answer can
        // only lead onwards from that screen.
        return Show(CalculationCheckPresenter::Template(),
                    {OnboardingEvents::InitializeEvent, OnboardingEvents::GoToAgeCheck,
                     OnboardingEvents::GoToCalculationCheck});
    }
    // A click that is not taken fails the test, but the assertion leaves only this helper, so the
    // caller carries on. The tick gives the screen one step to react before the next tap or check.
    void Tap(std::string_view name) {
        ASSERT_TRUE(Find(gate, std::string(name)).GetComponent<engine::Button>()->Click()) << name;
        engine.Tick(kStep);
    }
    // Taps one key per character, so "56" taps Key5 and then Key6, while an empty string taps
    // nothing and leaves the entry as it is.
    void Type(std::string_view digits) {
        for (const char digit : digits) {
            Tap("Key" + std::string(1, digit));
        }
    }
    std::string Question() { return Find(gate, "operationToSolve").GetComponent<engine::Text>()->text; }
    TovixApp::NumericInput& Entry() {
        return *Find(gate, "numericInput").GetComponent<TovixApp::NumericInput>();
    }
    TovixApp::ErrorFeedback& Shake() { return *Find(gate, "Panel").GetComponent<TovixApp::ErrorFeedback>(); }

    // Set up by member initialisers, which run after the base fixture is built and in this order:
    // the presenter is looked up on the gate, so the gate must come first.
    engine::SceneObject& gate = ShowGate();
    CalculationCheckPresenter* presenter = gate.GetComponent<CalculationCheckPresenter>();
};

TEST_F(CalculationCheckPresenterTest, TheTemplateHoldsTheNamedControls) {
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->Screen(), OnboardingScreens::CalculationCheck);
    // The object's name, the value of its key and the label it shows must all agree on the digit.
    for (int digit = 0; digit <= 9; ++digit) {
        auto& key = Find(gate, "Key" + std::to_string(digit));
        EXPECT_EQ(key.GetComponent<TovixApp::NumericKeypadKey>()->Value(), digit);
        EXPECT_EQ(key.FindChild("Text")->GetComponent<engine::Text>()->text, std::to_string(digit));
    }
    for (const char* name : {"backspaceButton", "validateButton"}) {
        EXPECT_NE(Find(gate, name).GetComponent<engine::Button>(), nullptr) << name;
    }
    EXPECT_NE(Find(gate, "content").GetComponent<engine::Text>(), nullptr);
    // Two digits are enough, since the largest product is 9 x 9 = 81.
    EXPECT_EQ(Entry().MaxDigitsCount(), 2);
    EXPECT_EQ(Find(gate, "Title").GetComponent<engine::Text>()->text, "Grown-ups only");
    onboarding_test::ExpectEveryTextTranslated(gate);
}

TEST_F(CalculationCheckPresenterTest, FiftySixForSevenTimesEightLeadsToTheProfileCreation) {
    EXPECT_EQ(Question(), "7 x 8 = ?");
    Type("56");
    EXPECT_EQ(Entry().Value(), 56);
    Tap("validateButton");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
    EXPECT_FALSE(Shake().IsShaking());
}

TEST_F(CalculationCheckPresenterTest, ThePassedGateLeadsToTheProfileCreationEvenWithALocalProfileStored) {
    // The switches change once the gate is already on screen, so it is the step out of the gate
    // that must not depend on them.
    switches.Set(false, false, true);
    Type("56");
    Tap("validateButton");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
}

TEST_F(CalculationCheckPresenterTest, AWrongOrEmptyAnswerShakesAndAsksANewMultiplication) {
    // Both rounds use the same screen, since a wrong answer does not leave it. The second
    // validates an entry in which nothing was typed.
    for (const std::string_view typed : {"65", ""}) {
        engine.Run(40, kStep); // the shake before has settled
        const std::string before = Question();
        Type(typed);
        Tap("validateButton");
        EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::CalculationCheck) << typed;
        EXPECT_TRUE(Shake().IsShaking()) << typed;
        // Comparing the texts is enough, because a redraw never gives the same pair twice in a
        // row.
        EXPECT_NE(Question(), before) << typed;
        // The entry is emptied after the wrong 65, which is also what makes the next round a truly
        // empty answer.
        EXPECT_TRUE(Entry().Digits().empty()) << typed;
        engine.Run(40, kStep);
        EXPECT_FALSE(Shake().IsShaking()) << typed;
    }
}

TEST_F(CalculationCheckPresenterTest, ExtraDigitsAndErasingTheEmptyEntryChangeNothing) {
    Tap("backspaceButton");
    EXPECT_TRUE(Entry().Digits().empty());
    // The entry holds two digits, so the 1 is dropped and 56 stays. Erasing once leaves 5, and
    // typing 6 makes 56 again, which then passes.
    Type("561");
    EXPECT_EQ(Entry().Value(), 56);
    Tap("backspaceButton");
    Type("6");
    Tap("validateButton");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
}

TEST_F(CalculationCheckPresenterTest, ALeftScreenTakesNoMoreAnswers) {
    Type("56");
    Tap("validateButton");
    ASSERT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
    const std::string question = Question();
    // Tap requires the click to be taken, so the button itself still works after the screen is
    // left. The second answer has to be ignored further on, without moving the flow, redrawing or
    // shaking.
    Tap("validateButton");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
    EXPECT_EQ(Question(), question);
    EXPECT_FALSE(Shake().IsShaking());
    // A late tap must not be logged as an error either.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CalculationCheckPresenterTest, EveryVisitDrawsAFreshPair) {
    // A second screen made from the same container gets a controller of its own, which draws the
    // generator's next pair.
    engine::Random replay(SeedFor({7, 8}));
    // Skips the 7 x 8 that the fixture's gate has already drawn, so that the next draw is the one
    // the second controller will make.
    MultiplicationChecker::Generate(IntRange(2, 9), &replay);
    const Operands next = MultiplicationChecker::Generate(IntRange(2, 9), &replay);
    // The first gate stays on the canvas, so two screens and their two controllers exist side by
    // side.
    auto* again = container.InstantiatePrefab(CalculationCheckPresenter::Template(), canvas);
    engine.Tick(kStep);
    EXPECT_EQ(Find(*again, "operationToSolve").GetComponent<engine::Text>()->text, next.ToString() + " = ?");
    // The new screen's draw must not alter the question on the first one.
    EXPECT_EQ(Question(), "7 x 8 = ?");
}

} // namespace
