// The gate's logic on its own: the first pair is drawn when it is made and shown when the screen
// asks; a right answer moves the flow, a wrong one shakes and shows another pair.

#include "app/onboarding/CalculationCheckController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/composition/ProjectContextFixture.h"
#include "app/onboarding/OnboardingNavigationInstaller.h"
#include "app/onboarding/OnboardingScene.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"

namespace {

using TovixApp::CalculationCheckController;
using TovixApp::MultiplicationChecker;
using TovixApp::OnboardingEvents;
using Operands = MultiplicationChecker::Operands;
using TovixCore::IntRange;

// Keeps events in the order they arrive instead of changing screens, so a test can check both
// which events the controller sent and that it sent none.
class RecordingFlow : public TovixCore::INavigationStateMachine<OnboardingEvents> {
public:
    void HandleEvent(OnboardingEvents event) override { events.push_back(event); }
    std::vector<OnboardingEvents> events;
};

// A seed whose first draw in 2..9 is the pair asked.
std::uint32_t SeedFor(const Operands& wanted) {
    // The search has no upper bound, so a wanted pair with an operand outside 2 to 9 would never
    // be found.
    for (std::uint32_t seed = 0;; ++seed) {
        engine::Random random(seed);
        // This has to match the controller's own first draw. Another range, or a draw made before
        // it, would give a seed that leads to a different pair.
        if (MultiplicationChecker::Generate(IntRange(2, 9), &random) == wanted) {
            return seed;
        }
    }
}

// The order of the members matters. The flow and the seeded generator are passed to the
// controller's constructor, so they must be declared before it, and the generator, held by
// address, is then also destroyed after it.
struct CalculationCheckControllerTest : ::testing::Test {
    std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>();
    engine::Random random{SeedFor({7, 8})};
    CalculationCheckController controller{flow, IntRange(2, 9), &random};
    std::vector<std::string> calls;

    // Kept apart from construction so that a test can look at the controller before anyone
    // listens.
    void Listen() {
        controller.SetCallbacks(
            [this](const Operands& shown) { calls.push_back("show " + shown.ToString()); },
            [this] { calls.push_back("wrong"); });
    }
};

TEST_F(CalculationCheckControllerTest, TheFirstPairIsShownAsSoonAsTheScreenListens) {
    EXPECT_EQ(controller.CurrentOperands(), (Operands{7, 8}));
    EXPECT_TRUE(calls.empty());
    Listen();
    // The show call comes from SetCallbacks itself, with the pair drawn at construction. Nothing
    // was reported before that.
    EXPECT_EQ(calls, std::vector<std::string>{"show 7 x 8"});
}

TEST_F(CalculationCheckControllerTest, TheRightProductGoesToTheProfileCreationAndChangesNothingElse) {
    Listen();
    controller.ValidateResult(56);
    EXPECT_EQ(flow->events, std::vector<OnboardingEvents>{OnboardingEvents::GoToProfileCreation});
    // The single call is the one Listen caused. A second would mean that the right answer had
    // shown a pair again.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(controller.CurrentOperands(), (Operands{7, 8}));
}

TEST_F(CalculationCheckControllerTest, AWrongAnswerShakesThenShowsADifferentPair) {
    Listen();
    // Only 65 is checked against 7 x 8, as each wrong answer replaces the pair before the next one
    // is tried. No pair gives 65, 0 or -56, but 3 x 5 gives 15, so the last case relies on the
    // pairs that the seed leads to.
    for (const std::int32_t answer : {65, 0, -56, 15}) {
        // Drops the calls of Listen or of the round before, so the comparison below sees one
        // answer only.
        calls.clear();
        const Operands before = controller.CurrentOperands();
        controller.ValidateResult(answer);
        const Operands after = controller.CurrentOperands();
        EXPECT_NE(after, before) << answer;
        // The order is part of the check: the wrong signal comes first, then the new pair, which
        // is the one the controller now holds.
        EXPECT_EQ(calls, (std::vector<std::string>{"wrong", "show " + after.ToString()})) << answer;
    }
    EXPECT_TRUE(flow->events.empty());
}

TEST_F(CalculationCheckControllerTest, ManyWrongAnswersNeverRepeatAPairAndStayInTwoToNine) {
    // Each seed gets its own generator and gate, which gives 40 times 25, or 1000, redraws in all.
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random draws(seed);
        CalculationCheckController gate(flow, IntRange(2, 9), &draws);
        for (int attempt = 0; attempt < 25; ++attempt) {
            const Operands before = gate.CurrentOperands();
            gate.ValidateResult(1); // no product of 2 to 9 is 1
            const Operands after = gate.CurrentOperands();
            // Only neighbouring pairs are compared. An older pair may come back later without
            // failing this.
            ASSERT_NE(after, before) << "seed " << seed;
            ASSERT_TRUE(IntRange(2, 9).IsWithinRange(after.Left) && IntRange(2, 9).IsWithinRange(after.Right))
                << after;
        }
    }
    EXPECT_TRUE(flow->events.empty());
}

TEST_F(CalculationCheckControllerTest, WithoutCallbacksAWrongAnswerStillDrawsAgain) {
    // Listen is not called here, so the controller has to redraw with no callback to report to.
    controller.ValidateResult(65);
    EXPECT_NE(controller.CurrentOperands(), (Operands{7, 8}));
    controller.GenerateNewOperands();
    EXPECT_TRUE(flow->events.empty());
}

TEST(CalculationCheckControllerMakingTest, ARangeOfOneValueOrNoFlowIsRefused) {
    // With only the value 5 the one possible pair is 5 x 5, so a wrong answer could never be
    // followed by a different pair.
    EXPECT_THROW(CalculationCheckController(std::make_shared<RecordingFlow>(), IntRange(5, 5)),
                 std::invalid_argument);
    EXPECT_THROW(CalculationCheckController(nullptr, IntRange(2, 9)), std::invalid_argument);
    // Without a generator each draw takes a fresh one.
    CalculationCheckController fresh(std::make_shared<RecordingFlow>(), IntRange(2, 9));
    EXPECT_TRUE(IntRange(2, 9).IsWithinRange(fresh.CurrentOperands().Left));
}

// The onboarding scene makes a new gate for each screen, over the range 2 to 9 and the scene's
// own flow.
class CalculationCheckSceneTest : public composition_test::ProjectContextFixture {};

TEST_F(CalculationCheckSceneTest, TheSceneGivesEachGateScreenANewControllerOverTwoToNine) {
    TovixApp::OnboardingScene::Register(engine.Scenes());
    engine.Scenes().Load(TovixApp::OnboardingScene::SceneName);
    // Lets the loaded scene run a few frames before its installer is looked up.
    Frames(5);
    const engine::Container& scene = engine.Find("OnboardingNavigationInstaller")
                                         ->GetComponent<TovixApp::OnboardingNavigationInstaller>()
                                         ->SceneContainer();
    const auto first = scene.Resolve<CalculationCheckController>();
    const auto second = scene.Resolve<CalculationCheckController>();
    // The pointers are compared, not the operands: two controllers could draw the same pair by
    // chance and still be separate objects.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->OperandRange().Min(), 2);
    EXPECT_EQ(first->OperandRange().Max(), 9);
    // Its answer goes to the scene's flow, which is on the welcome screen and has no row for it.
    EXPECT_THROW(first->ValidateResult(first->CurrentOperands().Left * first->CurrentOperands().Right),
                 std::exception);
    // The refused event must leave the flow where it was.
    EXPECT_EQ(scene.Resolve<TovixApp::OnboardingStateMachine>()->CurrentScreen(),
              TovixApp::OnboardingScreens::Welcome);
}

} // namespace
