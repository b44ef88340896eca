/*
 * Checks how a screen graph is built and searched. A chain of FromScreen, When and GoTo collects
 * transitions for one screen, and Then commits them to the graph that Build hands out. A lookup
 * finds the screen's map, then the event's list, and returns the first transition whose condition
 * holds at that moment. The tests count how often conditions are asked, separate the errors for a
 * missing map and a missing transition, and show that builders keep writing to a graph already
 * handed out.
 */
#include "core/navigation/NavigationGraphBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "core/navigation/AbstractNavigationStateGraph.h"

namespace {

using namespace TovixCore;

enum class Screen { None, Welcome, Login, SMSLogin, Exit };
// Unused has no transition on any screen here, so it stands for an event a map does not list.
enum class Step { Start, Login, Back, Unused };

using Builder = NavigationGraphBuilder<Screen, Step>;
using Graph = AbstractNavigationStateGraph<Screen, Step>;

// A condition that counts how often it is asked.
struct Question {
    bool answer = false;
    int asked = 0;
    // The condition captures this object's address, so the Question must stay in place and outlive
    // the graphs that use it. In return, changing answer affects the next lookup at once.
    TransitionCondition Condition() {
        return [this] {
            ++asked;
            return answer;
        };
    }
};

// Two transitions for one event work as an if and an else, and the order in which they were added
// decides which is tried first.
TEST(NavigationGraphTest, ConditionsAreAskedAtLookupInOrderAndStopAtTheFirstThatHolds) {
    Question china;
    Question never;
    Builder builder;
    builder.FromScreen(Screen::Welcome)
        .When(Step::Login, china.Condition())
        .GoTo(Screen::SMSLogin)
        .When(Step::Login, Graph::Not(china.Condition()))
        .GoTo(Screen::Login)
        .When(Step::Start)
        .GoTo(Screen::Login)
        .When(Step::Start, never.Condition())
        .GoTo(Screen::SMSLogin)
        .Then();
    auto graph = builder.Build();
    // Building asks nothing, so conditions may depend on state that does not exist yet at that
    // time.
    EXPECT_EQ(china.asked, 0);

    EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Login)->LandingScreen, Screen::Login);
    // With the answer false the first condition fails and the second asks the same Question again
    // through Not.
    EXPECT_EQ(china.asked, 2); // once itself, once through Not
    china.answer = true;
    EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Login)->LandingScreen, Screen::SMSLogin);
    // Now the first condition holds and the search stops there, which adds one question and not
    // two.
    EXPECT_EQ(china.asked, 3);

    for (int i = 0; i < 3; ++i) {
        // A When without a condition always holds, so a later transition for the same event can
        // never be reached.
        EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Start)->LandingScreen, Screen::Login);
    }
    EXPECT_EQ(never.asked, 0);
}

TEST(NavigationGraphTest, UnlistedEventsFailingConditionsAndScreensWithoutMapFail) {
    Question no;
    Builder builder;
    builder.FromScreen(Screen::Welcome).When(Step::Back, no.Condition()).GoTo(Screen::None).Then();
    // Without Then the transition stays in its map builder and the graph knows nothing of this
    // screen.
    builder.FromScreen(Screen::Login).When(Step::Back).GoTo(Screen::Welcome); // never committed
    auto graph = builder.Build();

    EXPECT_THROW(graph->GetScreenTransition(Screen::Welcome, Step::Unused), NoValidTransitionError);
    EXPECT_THROW(graph->GetScreenTransition(Screen::Welcome, Step::Back), NoValidTransitionError);
    // The lookup for the unlisted event asked no condition; the single question comes from Back.
    EXPECT_EQ(no.asked, 1);
    // The exit screen only lands; Login was never committed.
    EXPECT_THROW(graph->GetScreenTransition(Screen::Exit, Step::Back), KeyNotFoundError);
    // A screen without a map gives a different error from a screen whose map has no matching
    // transition, so callers can tell the two apart.
    EXPECT_THROW(graph->GetScreenTransition(Screen::Login, Step::Back), KeyNotFoundError);

    auto failing = []() -> bool { throw std::runtime_error("condition failed"); };
    // Committed after Build, yet visible in the graph obtained earlier. An exception from a
    // condition passes through the lookup unchanged and is not taken for a condition that failed.
    builder.FromScreen(Screen::SMSLogin).When(Step::Back, failing).GoTo(Screen::Welcome).Then();
    EXPECT_THROW(graph->GetScreenTransition(Screen::SMSLogin, Step::Back), std::runtime_error);
}

// Then adds a screen and never replaces one. Both a second chain for the same screen and a second
// Then on the same chain are refused, and the first landing screen remains.
TEST(NavigationGraphTest, CommittingAScreenTwiceFailsAndKeepsTheFirstMap) {
    Builder builder;
    auto welcome = builder.FromScreen(Screen::Welcome).When(Step::Login).GoTo(Screen::Login);
    welcome.Then();
    EXPECT_THROW(builder.FromScreen(Screen::Welcome).When(Step::Login).GoTo(Screen::SMSLogin).Then(),
                 DuplicateKeyError);
    EXPECT_THROW(welcome.Then(), DuplicateKeyError);
    EXPECT_EQ(builder.Build()->GetScreenTransition(Screen::Welcome, Step::Login)->LandingScreen,
              Screen::Login);
}

TEST(NavigationGraphTest, BuildHandsOutOneGraphThatKeptMapBuildersStillFill) {
    Builder builder;
    auto welcome = builder.FromScreen(Screen::Welcome).When(Step::Login).GoTo(Screen::Login);
    welcome.Then();
    auto first = builder.Build();
    // Repeated builds return the same object, not copies.
    EXPECT_EQ(builder.Build(), first);

    // No Then follows, since the map is already in the graph and a second commit would throw. What
    // is added here goes straight into that shared map.
    welcome.When(Step::Back).GoTo(Screen::None).When(Step::Back).GoTo(Screen::None);
    EXPECT_EQ(first->GetScreenTransition(Screen::Welcome, Step::Back)->LandingScreen, Screen::None);
    // Equal transitions are not merged: adding Back twice leaves two entries, of which the lookup
    // returns the first that holds.
    EXPECT_EQ(first->graph.at(Screen::Welcome)->possibleTransitions.at(Step::Back).size(), 2u);
}

TEST(NavigationGraphTest, TransitionsShareTheDefaultAnimationAndAnAbsentConditionHolds) {
    Builder builder;
    auto custom = std::make_shared<const ScreenTransitionAnimation>(
        AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
        ScreenPosition::ExitingOnTop);
    builder.FromScreen(Screen::Welcome)
        .When(Step::Login)
        .GoTo(Screen::Login)
        .When(Step::Back)
        .GoTo(Screen::None)
        .When(Step::Start)
        .GoTo(Screen::Login, custom)
        .Then();
    auto graph = builder.Build();
    const auto& defaultAnimation = Builder::SingleTransitionBuilder::defaultAnimation();
    auto login = graph->GetScreenTransition(Screen::Welcome, Step::Login);
    // Compares pointers: transitions made without an animation refer to one shared object instead
    // of separate equal ones.
    EXPECT_EQ(login->TransitionAnimation, defaultAnimation);
    EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Back)->TransitionAnimation, defaultAnimation);
    EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Start)->TransitionAnimation, custom);
    EXPECT_EQ(defaultAnimation->Order, AnimationOrder::LandingThenExiting);
    EXPECT_EQ(defaultAnimation->ExitingAnimationType, ScreenAnimationType::None);
    EXPECT_EQ(defaultAnimation->LandingAnimationType, ScreenAnimationType::In);
    EXPECT_EQ(defaultAnimation->ScreenPosition, ScreenPosition::LandingOnTop);
    // Lookups hand out the graph's own object.
    EXPECT_EQ(graph->GetScreenTransition(Screen::Welcome, Step::Login), login);

    // Made without the builder, a transition keeps the null animation it is given; the default
    // comes in through GoTo. With no condition it counts as valid.
    const ScreenTransition<Screen> direct(Screen::Exit, nullptr);
    EXPECT_TRUE(direct.IsValidCallback());
    EXPECT_EQ(direct.TransitionAnimation, nullptr);
}

TEST(NavigationGraphTest, AMapBuilderOutlivingItsBuilderCannotCommit) {
    // Starts empty so that the map builder can be created inside the inner scope and still exist
    // after its builder is gone.
    std::optional<Builder::TransitionMapBuilder> kept;
    {
        Builder builder;
        kept.emplace(builder.FromScreen(Screen::Welcome));
    }
    EXPECT_THROW(kept->Then(), std::logic_error);
    // An empty condition cannot be negated and is refused here, when the graph is written, not at
    // a later lookup.
    EXPECT_THROW(Graph::Not({}), std::invalid_argument);
}

// A concrete flow, as the app writes one.
class Flow : public AbstractNavigationStateGraph<Screen, Step> {
public:
    // The conditions keep pointing at the Question passed in, so it has to outlive the flow.
    explicit Flow(Question& hasAccount) {
        Builder builder;
        builder.FromScreen(Screen::None)
            .When(Step::Start, hasAccount.Condition())
            .GoTo(Screen::Exit)
            .When(Step::Start, Not(hasAccount.Condition()))
            .GoTo(Screen::Welcome)
            .Then();
        // The flow answers its own lookups from the graph stored here, so callers use the derived
        // class directly.
        ValidNavigation = builder.Build();
        SetDefaultScreen(Screen::None);
        SetExitScreen(Screen::Exit);
    }
};

TEST(NavigationGraphTest, ConcreteFlowAnswersTheSameEventByTheLiveCondition) {
    Question hasAccount;
    const Flow flow(hasAccount);
    EXPECT_EQ(flow.DefaultScreen(), Screen::None);
    EXPECT_EQ(flow.ExitScreen(), Screen::Exit);
    EXPECT_EQ(flow.GetScreenTransition(Screen::None, Step::Start)->LandingScreen, Screen::Welcome);
    hasAccount.answer = true;
    EXPECT_EQ(flow.GetScreenTransition(Screen::None, Step::Start)->LandingScreen, Screen::Exit);
    // Welcome is only a landing screen in this flow and has no map of its own.
    EXPECT_THROW(flow.GetScreenTransition(Screen::Welcome, Step::Start), KeyNotFoundError);
}

} // namespace
