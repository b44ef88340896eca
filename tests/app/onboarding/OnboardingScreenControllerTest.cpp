/*
 * Checks that a screen controller passes an event to the state machine only while its own screen
 * is the current one. A small graph gives the machine three linked screens, and the fixture moves
 * it to the first before each test. Controllers made through Screen() are injected from one
 * container and so share one flow, which lets a test raise events from a screen that is not yet
 * shown or already left.
 */
#include "app/onboarding/OnboardingScreenController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/NavigationGraphBuilder.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using TovixApp::OnboardingStateMachine;

// Welcome -> AgeCheck -> CalculationCheck, enough to leave a screen behind.
class ShortFlow : public TovixCore::AbstractNavigationStateGraph<OnboardingScreens, OnboardingEvents> {
public:
    // GoToAgeCheck leads out of both Welcome and AgeCheck on purpose. An event let through from
    // the wrong screen would therefore move the flow visibly, to CalculationCheck, instead of
    // being refused by the graph.
    ShortFlow() {
        TovixCore::NavigationGraphBuilder<OnboardingScreens, OnboardingEvents> builder;
        builder.FromScreen(OnboardingScreens::None)
            .When(OnboardingEvents::InitializeEvent)
            .GoTo(OnboardingScreens::Welcome)
            .Then()
            .FromScreen(OnboardingScreens::Welcome)
            .When(OnboardingEvents::GoToAgeCheck)
            .GoTo(OnboardingScreens::AgeCheck)
            .Then()
            .FromScreen(OnboardingScreens::AgeCheck)
            .When(OnboardingEvents::GoToAgeCheck)
            .GoTo(OnboardingScreens::CalculationCheck)
            .Then();
        ValidNavigation = builder.Build();
        SetDefaultScreen(OnboardingScreens::None);
        SetExitScreen(OnboardingScreens::Exit);
    }
};

class ScreenUnderTest : public TovixApp::OnboardingScreenController {
public:
    // The base method is not public, so the using declaration below opens it to the tests.
    explicit ScreenUnderTest(OnboardingScreens screen) : OnboardingScreenController(screen) {}
    using OnboardingScreenController::HandleEvent;
};

struct OnboardingScreenControllerTest : ::testing::Test {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<OnboardingStateMachine> machine =
        std::make_shared<OnboardingStateMachine>(std::make_shared<ShortFlow>());
    engine::Container container;

    OnboardingScreenControllerTest() {
        container.Bind(machine);
        // Takes the flow from None to Welcome, where every test begins.
        machine->HandleEvent(OnboardingEvents::InitializeEvent);
    }

    ScreenUnderTest& Screen(OnboardingScreens screen) {
        auto& controller = engine.CreateObject("Screen").AddComponent<ScreenUnderTest>(screen);
        // The controller gets its machine only here; the last test shows what happens without this
        // step.
        controller.Inject(container);
        return controller;
    }
};

TEST_F(OnboardingScreenControllerTest, OnlyTheCurrentScreenMovesTheFlow) {
    auto& welcome = Screen(OnboardingScreens::Welcome);
    auto& ageCheck = Screen(OnboardingScreens::AgeCheck);
    EXPECT_EQ(welcome.Screen(), OnboardingScreens::Welcome);
    EXPECT_TRUE(welcome.IsCurrentScreen());
    EXPECT_FALSE(ageCheck.IsCurrentScreen());

    // Not yet shown: the age check's event would otherwise jump past it.
    ageCheck.HandleEvent(OnboardingEvents::GoToAgeCheck);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);

    welcome.HandleEvent(OnboardingEvents::GoToAgeCheck);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AgeCheck);

    // Left behind: a second tap on the welcome screen as it fades out does nothing.
    welcome.HandleEvent(OnboardingEvents::GoToAgeCheck);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AgeCheck);
    // One line for each of the two ignored events; the accepted one adds none. They are logged as
    // information, not errors, since a late tap is normal use.
    const auto infos = log.Lines(Havlora::LogLevel::Info);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos.back(), "Onboarding event GoToAgeCheck of screen Welcome ignored: the flow has left it");
    EXPECT_TRUE(log.Errors().empty());
}

// The event costs one error line and leaves the machine on Welcome. Injecting a null machine is
// treated more strictly and throws at once.
TEST_F(OnboardingScreenControllerTest, WithoutAStateMachineTheEventIsReportedAndDropped) {
    auto& orphan = engine.CreateObject("Orphan").AddComponent<ScreenUnderTest>(OnboardingScreens::Welcome);
    orphan.HandleEvent(OnboardingEvents::GoToAgeCheck);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_THROW(orphan.InjectBindings(nullptr), std::invalid_argument);
}

} // namespace
