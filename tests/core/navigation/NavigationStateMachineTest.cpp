/*
 * Drives a navigation state machine over a small four-screen graph and checks what its listeners
 * hear, when the current screen changes and which event raises the exit signal instead. The
 * fixture shares one graph with the machine and counts exits from its construction on; the tests
 * connect further listeners and hold the subscriptions in locals. HandleEvent looks up the
 * transition, moves and then calls the listeners before it returns, so the tests assert right
 * after the call, with no engine frame in between.
 */
#include "core/navigation/NavigationStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/NavigationGraphBuilder.h"

namespace {

using namespace TovixCore;

// Listen prints these values as integers, so their order matters: "analytics 1 on 1" holds only
// while Welcome is 1.
enum class Screen { None, Welcome, Login, Exit };
// Unknown is left out of the graph on purpose, so that it has no transition from any screen.
enum class Step { Start, Next, Again, Leave, Unknown };

class Flow : public AbstractNavigationStateGraph<Screen, Step> {
public:
    Flow() {
        NavigationGraphBuilder<Screen, Step> builder;
        builder.FromScreen(Screen::None)
            .When(Step::Start)
            .GoTo(Screen::Welcome)
            .Then()
            .FromScreen(Screen::Welcome)
            .When(Step::Next)
            .GoTo(Screen::Login)
            .When(Step::Again)
            .GoTo(Screen::Welcome)
            .When(Step::Leave)
            .GoTo(Screen::Exit)
            .Then()
            .FromScreen(Screen::Login)
            .When(Step::Leave)
            .GoTo(Screen::Exit)
            .Then();
        ValidNavigation = builder.Build();
        SetDefaultScreen(Screen::None);
        SetExitScreen(Screen::Exit);
    }
};

using Machine = NavigationStateMachine<Screen, Step>;

struct NavigationStateMachineTest : ::testing::Test {
    // Members are built in this order: the machine needs the graph, and exitHeard needs the
    // machine and the counter. On teardown exitHeard goes first, before the counter its callback
    // writes to.
    std::shared_ptr<const Flow> flow = std::make_shared<Flow>();
    Machine machine{flow};
    std::vector<std::string> heard;
    int exits = 0;
    engine::Subscription exitHeard = machine.OnExit().Connect([this] { ++exits; });

    engine::Subscription Listen(const std::string& who) {
        return machine.OnScreenRequested().Connect([this, who](const Machine::Transition& transition) {
            // CurrentScreen is read during the call, so equal numbers on both sides of "on" prove
            // that the machine had moved before it told its listeners.
            heard.push_back(who + " " + std::to_string(static_cast<int>(transition->LandingScreen)) + " on " +
                            std::to_string(static_cast<int>(machine.CurrentScreen())));
        });
    }
};

TEST_F(NavigationStateMachineTest, ARequestGoesToEveryListenerInOrderWithTheGraphsTransitionAfterTheMove) {
    EXPECT_EQ(machine.CurrentScreen(), Screen::None);
    auto analytics = Listen("analytics");
    auto manager = Listen("manager");
    Machine::Transition first;
    Machine::Transition second;
    auto a = machine.OnScreenRequested().Connect([&](const Machine::Transition& t) { first = t; });
    auto b = machine.OnScreenRequested().Connect([&](const Machine::Transition& t) { second = t; });

    machine.HandleEvent(Step::Start);
    EXPECT_EQ(heard, (std::vector<std::string>{"analytics 1 on 1", "manager 1 on 1"}));
    EXPECT_EQ(first, flow->GetScreenTransition(Screen::None, Step::Start));
    EXPECT_EQ(second, first);

    // The same screen again is still a request.
    machine.HandleEvent(Step::Again);
    // Two listeners times two requests: the step from Welcome to itself is raised like the first
    // one.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(machine.CurrentScreen(), Screen::Welcome);
    EXPECT_EQ(exits, 0);
}

TEST_F(NavigationStateMachineTest, TheExitScreenRaisesOnlyOnExitAndUnknownEventsChangeNothing) {
    auto manager = Listen("manager");
    machine.HandleEvent(Step::Start);
    heard.clear();

    machine.HandleEvent(Step::Leave);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(heard.empty());
    // Exit is the landing screen of this transition, yet the machine does not move there: it stays
    // on Welcome.
    EXPECT_EQ(machine.CurrentScreen(), Screen::Welcome);

    EXPECT_THROW(machine.HandleEvent(Step::Unknown), NoValidTransitionError);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(machine.CurrentScreen(), Screen::Welcome);
    // The lookup still starts from Welcome, so the refused event left the machine usable.
    EXPECT_EQ(machine.GetScreenTransition(Step::Next)->LandingScreen, Screen::Login);
}

TEST_F(NavigationStateMachineTest, AFailingListenerStopsTheRaiseAfterTheMove) {
    auto failing = machine.OnScreenRequested().Connect(
        [](const Machine::Transition&) { throw std::runtime_error("listener failed"); });
    auto later = Listen("later");
    EXPECT_THROW(machine.HandleEvent(Step::Start), std::runtime_error);
    // The exception leaves HandleEvent before the second listener is reached, and the move is not
    // rolled back.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(machine.CurrentScreen(), Screen::Welcome);
}

TEST_F(NavigationStateMachineTest, AnEventSentByAListenerIsLookedUpFromTheNewScreen) {
    bool sent = false;
    auto chaining = machine.OnScreenRequested().Connect([&](const Machine::Transition& transition) {
        if (transition->LandingScreen == Screen::Welcome && !sent) {
            sent = true;
            // This runs inside the raise for Start. Next is defined from Welcome but not from
            // None, so a lookup from the old screen would throw instead of reaching Login.
            machine.HandleEvent(Step::Next);
        }
    });
    machine.HandleEvent(Step::Start);
    EXPECT_EQ(machine.CurrentScreen(), Screen::Login);
    EXPECT_THROW(Machine(nullptr), std::invalid_argument);
}

} // namespace
