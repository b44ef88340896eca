/*
 * Checks the onboarding transition table by driving a real state machine over it and comparing
 * what comes out with expected rows. Fresh builds a machine at the start and subscribes to it,
 * Reach replays a stored list of events up to a given screen, and the test then sets the switches
 * it wants and sends one more event. The subscriptions record each requested screen with its
 * animation and count the exits, and the assertions read those records. Two tests also ask the
 * graph directly, for rows that no event path reaches and for the moment at which guards are read.
 */
#include "app/onboarding/OnboardingStateGraph.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/onboarding/OnboardingFixture.h"

namespace {

using onboarding_test::Switches;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using TovixApp::OnboardingStateMachine;
using TovixCore::AnimationOrder;
using TovixCore::ScreenAnimationType;
using TovixCore::ScreenPosition;
using Screen = OnboardingScreens;
using Event = OnboardingEvents;

// None belongs to rows that leave the onboarding: no screen is requested there, so no animation is
// compared.
enum class Slide { PlainCut, SlideOut, Default, None };

// Folds the four animation fields into one label so that a mismatch prints as readable text. A
// combination that differs in even one field becomes "other", which Name never returns, so it
// cannot match an expected row by accident.
std::string Describe(const TovixCore::ScreenTransitionAnimation& animation) {
    const auto is = [&](AnimationOrder order, ScreenAnimationType exiting, ScreenAnimationType landing,
                        ScreenPosition top) {
        return animation.Order == order && animation.ExitingAnimationType == exiting &&
               animation.LandingAnimationType == landing && animation.ScreenPosition == top;
    };
    if (is(AnimationOrder::ExitingThenLanding, ScreenAnimationType::None, ScreenAnimationType::None,
           ScreenPosition::ExitingOnTop)) {
        return "plain cut";
    }
    if (is(AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
           ScreenPosition::ExitingOnTop)) {
        return "slide out";
    }
    if (is(AnimationOrder::LandingThenExiting, ScreenAnimationType::None, ScreenAnimationType::In,
           ScreenPosition::LandingOnTop)) {
        return "default";
    }
    return "other";
}

const char* Name(Slide slide) {
    switch (slide) {
    case Slide::PlainCut:
        return "plain cut";
    case Slide::SlideOut:
        return "slide out";
    case Slide::Default:
        return "default";
    // Breaks out to the final return, which also gives the function a value after the switch. With
    // no default label, a compiler can still warn when a new Slide is left out.
    case Slide::None:
        break;
    }
    return "none";
}

// How the flow reaches each screen from its start, with the switches that open the way.
struct Path {
    // Selects the variant where the same events fork: InitializeEvent then GoToLogin ends on Login
    // when false and on SMSLogin when true.
    bool china;
    std::vector<Event> events;
};
// Built once on the first call, so the returned reference stays valid for the whole run. A screen
// that has no entry, such as BrushValidation, makes the at() in Reach throw.
const std::map<Screen, Path>& Paths() {
    static const std::map<Screen, Path> paths{
        {Screen::None, {false, {}}},
        {Screen::Welcome, {false, {Event::InitializeEvent}}},
        {Screen::AgeCheck, {false, {Event::InitializeEvent, Event::GoToAgeCheck}}},
        {Screen::CalculationCheck,
         {false, {Event::InitializeEvent, Event::GoToAgeCheck, Event::GoToCalculationCheck}}},
        {Screen::ProfileCreation,
         {false, {Event::InitializeEvent, Event::GoToAgeCheck, Event::GoToProfileCreation}}},
        {Screen::AccountCreation,
         {false, {Event::InitializeEvent, Event::GoToAgeCheck, Event::GoToProfileCreation, Event::Next}}},
        {Screen::SMSAccountCreation,
         {true, {Event::InitializeEvent, Event::GoToAgeCheck, Event::GoToProfileCreation, Event::Next}}},
        {Screen::BrushMountingAnimation,
         {false,
          {Event::InitializeEvent, Event::GoToAgeCheck, Event::GoToProfileCreation, Event::Next,
           Event::Next}}},
        {Screen::Login, {false, {Event::InitializeEvent, Event::GoToLogin}}},
        {Screen::SMSLogin, {true, {Event::InitializeEvent, Event::GoToLogin}}},
        {Screen::CheckInbox, {false, {Event::InitializeEvent, Event::GoToLogin, Event::GoToCheckInbox}}},
    };
    return paths;
}

// One expected transition. The three flags are the switches in force when the event is sent, not
// those used on the way to the from screen.
struct Row {
    Screen from;
    Event event;
    bool remote;
    bool china;
    bool localProfile;
    Screen to;
    Slide slide;
};

struct OnboardingStateGraphTest : ::testing::Test {
    Switches switches;
    // Initialised from switches, so it has to be declared after it. The machines made by Fresh all
    // share this one table.
    std::shared_ptr<TovixApp::OnboardingStateGraph> graph = switches.Graph();
    std::unique_ptr<OnboardingStateMachine> machine;
    std::vector<std::string> requested;
    int exits = 0;
    // Members are destroyed in reverse order, so both subscriptions go before the records their
    // callbacks write to and before the machine they listen to.
    engine::Subscription screens;
    engine::Subscription exit;

    OnboardingStateGraphTest() { Fresh(); }

    // A new flow over the same table, at its start.
    void Fresh() {
        // The old subscriptions are dropped first, because the assignment below destroys the
        // machine they were made on.
        screens.Reset();
        exit.Reset();
        machine = std::make_unique<OnboardingStateMachine>(graph);
        requested.clear();
        exits = 0;
        screens = machine->OnScreenRequested().Connect(
            [this](const OnboardingStateMachine::Transition& transition) {
                // Each entry reads as screen, " by ", animation label, the same form the row test
                // builds from its expected values.
                requested.push_back(
                    std::string(*TovixApp::OnboardingScreensNames.Name(transition->LandingScreen)) + " by " +
                    Describe(*transition->TransitionAnimation));
            });
        exit = machine->OnExit().Connect([this] { ++exits; });
    }

    // Walks a machine from its start to the screen, so Fresh has to come first. Remote and local
    // profile are held false because either would divert the walk: remote turns InitializeEvent
    // into an exit, and a local profile makes AgeCheck skip ProfileCreation.
    void Reach(Screen screen) {
        const Path& path = Paths().at(screen);
        switches.Set(false, path.china, false);
        for (const Event event : path.events) {
            machine->HandleEvent(event);
        }
        // A failed ASSERT returns from Reach only; the calling test carries on, with the walk's
        // requests still in the list.
        ASSERT_EQ(machine->CurrentScreen(), screen);
        // Forgets the screens passed on the way, leaving only what the event under test requests.
        requested.clear();
    }
};

TEST_F(OnboardingStateGraphTest, EveryRowLandsWithItsAnimationUnderItsGuards) {
    // Flags are in the order remote, china, local profile. For example, AgeCheck with
    // GoToProfileCreation and false, true, true is walked to by two events with all switches off,
    // then must land on SMSAccountCreation with the default animation, because the stored profile
    // skips ProfileCreation and the China build picks the SMS screen.
    const std::vector<Row> rows{
        {Screen::None, Event::InitializeEvent, false, false, false, Screen::Welcome, Slide::PlainCut},
        {Screen::None, Event::InitializeEvent, true, false, false, Screen::Exit, Slide::None},
        {Screen::None, Event::InitializeEvent, false, true, true, Screen::Welcome, Slide::PlainCut},
        {Screen::Welcome, Event::GoToLogin, false, false, false, Screen::Login, Slide::SlideOut},
        {Screen::Welcome, Event::GoToLogin, false, true, false, Screen::SMSLogin, Slide::Default},
        {Screen::Welcome, Event::GoToAgeCheck, false, true, true, Screen::AgeCheck, Slide::Default},
        {Screen::AgeCheck, Event::GoToProfileCreation, false, false, false, Screen::ProfileCreation,
         Slide::Default},
        {Screen::AgeCheck, Event::GoToProfileCreation, false, true, false, Screen::ProfileCreation,
         Slide::Default},
        {Screen::AgeCheck, Event::GoToProfileCreation, false, false, true, Screen::AccountCreation,
         Slide::Default},
        {Screen::AgeCheck, Event::GoToProfileCreation, false, true, true, Screen::SMSAccountCreation,
         Slide::Default},
        {Screen::AgeCheck, Event::GoToCalculationCheck, false, false, true, Screen::CalculationCheck,
         Slide::Default},
        // The gate's row has no guard: a stored local profile still gets profile creation.
        {Screen::CalculationCheck, Event::GoToProfileCreation, false, true, true, Screen::ProfileCreation,
         Slide::Default},
        {Screen::ProfileCreation, Event::Next, false, false, false, Screen::AccountCreation, Slide::Default},
        {Screen::ProfileCreation, Event::Next, false, true, false, Screen::SMSAccountCreation,
         Slide::Default},
        {Screen::AccountCreation, Event::GoToLogin, false, false, false, Screen::Login, Slide::SlideOut},
        {Screen::AccountCreation, Event::Next, false, false, false, Screen::BrushMountingAnimation,
         Slide::Default},
        {Screen::BrushMountingAnimation, Event::GoToMountingValidation, false, false, false, Screen::Exit,
         Slide::None},
        {Screen::SMSAccountCreation, Event::GoToLogin, false, true, false, Screen::SMSLogin, Slide::Default},
        {Screen::SMSAccountCreation, Event::Next, false, true, false, Screen::Exit, Slide::None},
        {Screen::Login, Event::GoBackToWelcome, false, false, false, Screen::Welcome, Slide::Default},
        {Screen::Login, Event::GoToCheckInbox, false, false, false, Screen::CheckInbox, Slide::Default},
        {Screen::SMSLogin, Event::GoBackToWelcome, false, true, false, Screen::Welcome, Slide::Default},
        {Screen::SMSLogin, Event::CompleteOnboarding, false, true, false, Screen::Exit, Slide::None},
        {Screen::CheckInbox, Event::CompleteOnboarding, false, false, false, Screen::Exit, Slide::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(*TovixApp::OnboardingScreensNames.Name(row.from)) + " + " +
                     std::string(*TovixApp::OnboardingEventsNames.Name(row.event)) + " remote " +
                     std::to_string(row.remote) + " china " + std::to_string(row.china) + " local " +
                     std::to_string(row.localProfile));
        // The previous row may have ended on another screen or at the exit, and Reach's events
        // only fit a machine at its start.
        Fresh();
        Reach(row.from);
        // Has to follow Reach, which sets the switches for its own walk and would overwrite these.
        switches.Set(row.remote, row.china, row.localProfile);
        machine->HandleEvent(row.event);
        // Leaving is signalled only through OnExit: no screen is requested, and the machine goes
        // on reporting the screen it left from.
        if (row.to == Screen::Exit) {
            EXPECT_EQ(exits, 1);
            EXPECT_TRUE(requested.empty());
            EXPECT_EQ(machine->CurrentScreen(), row.from);
        } else {
            EXPECT_EQ(exits, 0);
            // Comparing the whole list also catches a second request caused by the same event.
            EXPECT_EQ(requested,
                      std::vector<std::string>{std::string(*TovixApp::OnboardingScreensNames.Name(row.to)) +
                                               " by " + Name(row.slide)});
            EXPECT_EQ(machine->CurrentScreen(), row.to);
        }
    }
}

// Paths holds no route to BrushValidation, so its rows are read straight from the graph rather
// than by sending events.
TEST_F(OnboardingStateGraphTest, TheUnreachedValidationScreenKeepsItsRows) {
    const auto complete = graph->GetScreenTransition(Screen::BrushValidation, Event::CompleteOnboarding);
    EXPECT_EQ(complete->LandingScreen, Screen::Exit);
    const auto back = graph->GetScreenTransition(Screen::BrushValidation, Event::GoToBrushMountingAnimation);
    EXPECT_EQ(back->LandingScreen, Screen::BrushMountingAnimation);
    EXPECT_EQ(Describe(*back->TransitionAnimation), "default");
    EXPECT_EQ(graph->DefaultScreen(), Screen::None);
    EXPECT_EQ(graph->ExitScreen(), Screen::Exit);
}

// Having a row elsewhere does not help an event: GoToLogin works from Welcome but is refused from
// AgeCheck. The refusal is an exception that leaves the screen, the requests and the exit count as
// they were.
TEST_F(OnboardingStateGraphTest, EventsWithoutARowChangeNothing) {
    struct Missing {
        Screen from;
        Event event;
    };
    for (const Missing& missing : {Missing{Screen::None, Event::Next}, Missing{Screen::Welcome, Event::Next},
                                   Missing{Screen::AgeCheck, Event::GoToLogin},
                                   Missing{Screen::CalculationCheck, Event::GoToCalculationCheck},
                                   Missing{Screen::ProfileCreation, Event::GoToLogin},
                                   Missing{Screen::BrushMountingAnimation, Event::CompleteOnboarding},
                                   Missing{Screen::Login, Event::CompleteOnboarding},
                                   Missing{Screen::CheckInbox, Event::GoBackToWelcome}}) {
        // Each starting screen occurs once in the list, so its name alone identifies the failing
        // case.
        SCOPED_TRACE(*TovixApp::OnboardingScreensNames.Name(missing.from));
        Fresh();
        Reach(missing.from);
        EXPECT_THROW(machine->HandleEvent(missing.event), std::out_of_range);
        EXPECT_EQ(machine->CurrentScreen(), missing.from);
        EXPECT_TRUE(requested.empty());
        EXPECT_EQ(exits, 0);
    }
    // The exit is no screen of the table.
    EXPECT_THROW(graph->GetScreenTransition(Screen::Exit, Event::InitializeEvent), std::out_of_range);
}

TEST_F(OnboardingStateGraphTest, GuardsAreReadWhenTheEventArrives) {
    switches.Set(true, false, false);
    // A lambda, so that each use asks the graph again instead of reusing an earlier answer.
    const auto transition = [&] { return graph->GetScreenTransition(Screen::None, Event::InitializeEvent); };
    EXPECT_EQ(transition()->LandingScreen, Screen::Exit);
    // Written straight to the field, with no call that could tell the graph. The landing still
    // changes from Exit to Welcome, which shows that the guard's answer is not kept from the first
    // lookup.
    switches.connection->remote = false;
    EXPECT_EQ(transition()->LandingScreen, Screen::Welcome);
}

} // namespace
