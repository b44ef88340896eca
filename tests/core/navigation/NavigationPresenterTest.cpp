/*
 * Follows a navigation event from the state machine to screen objects in a ticking engine. The
 * machine turns an event into a transition, the manager starts the presenter's LaunchTransition as
 * one of its own routines, and the presenter makes the landing screen, plays the animations and
 * removes the old screen. Expected values name exact frames, so they change if a step takes more
 * or fewer ticks. Beyond the plain path the tests cover overlapping, stopped and repeated
 * transitions, a presenter that disappears midway and a screen without a template.
 */
#include "core/navigation/NavigationPresenter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenRig.h"
#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/NavigationGraphBuilder.h"
#include "core/navigation/NavigationPrefabFactory.h"
#include "core/navigation/NavigationStateMachine.h"
#include "support/ConsoleLog.h"

namespace {

using namespace TovixCore;
using navigation_test::Lines;

// The order matters: the warning about a missing template prints the number, and Blank is 4 when
// counting from None as 0.
enum class Screen { None, Welcome, Login, Done, Blank, Exit };
enum class Step { Start, Next, Again, Blank, Leave };

using Machine = NavigationStateMachine<Screen, Step>;
using Presenter = NavigationPresenter<Screen>;

// Start: the first screen gets "None" with no exiting screen. Welcome -> Login and the repeat of
// Welcome take the default animation; Login -> Done slides Login out over Done.
class Flow : public AbstractNavigationStateGraph<Screen, Step> {
public:
    Flow() {
        // Nothing moves here, yet both halves of the change still take their frames, so the first
        // screen is not current at once.
        auto none = std::make_shared<const ScreenTransitionAnimation>(
            AnimationOrder::ExitingThenLanding, ScreenAnimationType::None, ScreenAnimationType::None,
            ScreenPosition::ExitingOnTop);
        // The old screen leaves first and must lie on top, or the landing screen would cover its
        // slide.
        auto slideOut = std::make_shared<const ScreenTransitionAnimation>(
            AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
            ScreenPosition::ExitingOnTop);
        NavigationGraphBuilder<Screen, Step> builder;
        builder.FromScreen(Screen::None)
            .When(Step::Start)
            .GoTo(Screen::Welcome, none)
            .Then()
            .FromScreen(Screen::Welcome)
            .When(Step::Next)
            .GoTo(Screen::Login)
            .When(Step::Again)
            .GoTo(Screen::Welcome)
            .When(Step::Blank)
            .GoTo(Screen::Blank)
            .Then()
            .FromScreen(Screen::Login)
            .When(Step::Next)
            .GoTo(Screen::Done, slideOut)
            .Then()
            .FromScreen(Screen::Done)
            .When(Step::Leave)
            .GoTo(Screen::Exit)
            .Then();
        ValidNavigation = builder.Build();
        SetDefaultScreen(Screen::None);
        SetExitScreen(Screen::Exit);
    }
};

// A screen's controller: holds the flow's state machine from before it wakes.
class ScreenController : public engine::Component, public engine::IInjectable {
public:
    // Shared with the container and the fixture, so the machine stays alive as long as a screen
    // can send to it.
    void InjectBindings(std::shared_ptr<INavigationStateMachine<Step>> stateMachine) {
        stateMachine_ = std::move(stateMachine);
    }
    // The container works out the arguments from the method's parameter types, so a new dependency
    // needs just another parameter and a binding.
    void Inject(const engine::Container& container) override {
        container.Invoke(*this, &ScreenController::InjectBindings);
    }
    void Send(Step step) { stateMachine_->HandleEvent(step); }
    bool injectedBeforeAwake = false;

protected:
    // Records the order of events: a screen may use its machine in Awake only if injection has
    // already happened.
    void Awake() override { injectedBeforeAwake = stateMachine_ != nullptr; }

private:
    std::shared_ptr<INavigationStateMachine<Step>> stateMachine_;
};

class TemplateMap : public IScreenToPrefabMap<Screen> {
public:
    std::map<Screen, engine::Prefab> templates;
    // A screen without an entry yields an empty prefab, not an exception. The presenter has to
    // recognise that and keep the current screen.
    engine::Prefab GetPrefabFromScreen(Screen screen) const override {
        auto it = templates.find(screen);
        return it == templates.end() ? engine::Prefab() : it->second;
    }
};

// The flow's manager: shows every requested screen through the presenter, from its own routines.
class Manager : public engine::Component {
public:
    void Join(Machine& machine, Presenter& presenter) {
        requests_ =
            machine.OnScreenRequested().Connect([this, &presenter](const Machine::Transition& transition) {
                // The routine belongs to the manager, not to the presenter. Stopping the manager's
                // routines therefore interrupts a transition, and destroying the presenter does
                // not by itself remove the routine's owner.
                StartRoutine(presenter.LaunchTransition(transition));
            });
        exit_ = machine.OnExit().Connect([this] { ++exits; });
    }
    int exits = 0;

private:
    engine::Subscription requests_;
    engine::Subscription exit_;
};

// Members are built from top to bottom and several initialisers use the engine, so it must stay
// above them. The subscription comes after the vector its callback fills and is therefore
// destroyed first.
struct NavigationPresenterTest : ::testing::Test {
    Lines lines; // outlives the engine
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::Container container;
    engine::SceneObject& root = engine.CreateObject("NavigationRoot");
    std::shared_ptr<Machine> machine = std::make_shared<Machine>(std::make_shared<Flow>());
    Presenter* presenter = nullptr;
    Manager& manager = engine.CreateObject("Manager").AddComponent<Manager>();
    std::vector<std::int64_t> finishedAt;
    engine::Subscription finished;

    NavigationPresenterTest() {
        auto map = std::make_shared<TemplateMap>();
        auto controller = navigation_test::ScreenController(lines);
        for (const auto& entry : {std::pair{Screen::Welcome, "Welcome"}, std::pair{Screen::Login, "Login"},
                                  std::pair{Screen::Done, "Done"}}) {
            // Points to a string literal, so the copy captured by the template stays valid after
            // the loop and the constructor have ended.
            const char* name = entry.second;
            map->templates[entry.first] = [controller,
                                           name](engine::SceneObject& parent) -> engine::SceneObject& {
                auto& screen = parent.CreateChild(name);
                screen.AddComponent<engine::Animator>(controller);
                screen.AddComponent<ScreenController>();
                return screen;
            };
        }
        // The bindings must be in place before the presenter's object is injected below, because
        // that is when they are looked up.
        container.Bind<IScreenToPrefabMap<Screen>>(map);
        container.Bind<INavigationStateMachine<Step>>(machine);
        container.BindObject(NavigationPrefabFactory::ScreenRootId, root.Handle());
        container.Bind<Presenter::PrefabFactory>(std::make_shared<NavigationPrefabFactory>(container));

        auto& presenterObject = engine.CreateObject("Presenter");
        presenter = &presenterObject.AddComponent<Presenter>();
        container.InjectGameObject(presenterObject);
        // Connected before any test sends an event, so no request goes unheard.
        manager.Join(*machine, *presenter);
        finished = presenter->TransitionToNextScreenFinished().Connect([this](bool value) {
            EXPECT_TRUE(value);
            // Stores the frame of each completed change; the size of the list also tells how many
            // changes completed.
            finishedAt.push_back(engine.GetTime().frameCount);
        });
    }

    std::int64_t Frame() const { return engine.GetTime().frameCount; }
    // Takes an absolute frame, not a number of ticks, and does nothing if that frame has already
    // been reached.
    void RunTo(std::int64_t frame) {
        while (Frame() < frame) {
            engine.Tick(0.1f);
        }
    }
    // The lower-case "none" means that no screen object is current. It is not the name of the None
    // screen.
    std::string Current() const {
        auto* current = presenter->CurrentScreenObject();
        return current != nullptr ? current->Name() : "none";
    }
};

TEST_F(NavigationPresenterTest, FirstScreenIsMadeInjectedAnimatedAndThenCurrent) {
    machine->HandleEvent(Step::Start);
    // No tick has passed: the landing screen is made while the event is being handled, and only
    // its animation and the switch take time.
    ASSERT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome"}));
    engine::SceneObject& welcome = *root.Children().front();
    EXPECT_TRUE(welcome.GetComponent<ScreenController>()->injectedBeforeAwake);

    RunTo(4);
    EXPECT_EQ(Current(), "none");
    RunTo(5);
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(lines, (Lines{"Welcome:None@1"}));
    // The finished signal comes in the frame in which the screen becomes current.
    EXPECT_EQ(finishedAt, (std::vector<std::int64_t>{5}));
    RunTo(6);
    // The routine outlives the signal by two frames, from 5 to 7, and during that time it still
    // holds its turn.
    EXPECT_EQ(engine.Routines().Count(), 1u);
    RunTo(7);
    EXPECT_EQ(engine.Routines().Count(), 0u);

    // The screen sends the flow's events itself; reaching the exit asks nothing of the presenter.
    welcome.GetComponent<ScreenController>()->Send(Step::Next);
    RunTo(30);
    // The screen is fetched from the root again because the earlier reference belongs to an object
    // destroyed by the change to Login.
    root.Children().front()->GetComponent<ScreenController>()->Send(Step::Next);
    RunTo(50);
    root.Children().front()->GetComponent<ScreenController>()->Send(Step::Leave);
    engine.Run(10, 0.1f);
    EXPECT_EQ(manager.exits, 1);
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Done"}));
    // Welcome, Login and Done each completed once. Leaving raised the exit signal and left Done
    // standing.
    EXPECT_EQ(finishedAt.size(), 3u);
}

TEST_F(NavigationPresenterTest, NextScreenSlidesInAndTheOldOneGoesWhenTheAnimationEnds) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    // The handle does not keep the object alive, so it can show later that the screen was really
    // destroyed. A plain pointer could not be checked.
    engine::ObjectHandle welcome = presenter->CurrentScreenObject()->Handle();
    lines.clear();

    machine->HandleEvent(Step::Next);
    // Both screens exist during the change. Login comes after Welcome among the children, which is
    // how the landing screen gets on top.
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome", "Login"}));
    RunTo(16);
    // The event came at frame 10. The landing screen starts its animation in the next frame and
    // the exiting one follows at 13.
    EXPECT_EQ(lines, (Lines{"Login:In@11", "Welcome:None@13"}));
    EXPECT_EQ(Current(), "Welcome");
    // Destroying the old screen, switching the current one and signalling all fall in frame 17,
    // seven frames after the event.
    RunTo(17);
    EXPECT_TRUE(welcome.expired());
    EXPECT_EQ(Current(), "Login");
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Login"}));
    EXPECT_EQ(finishedAt, (std::vector<std::int64_t>{5, 17}));
}

// The state machine moves on at once while the presenter finishes one change before it begins the
// next, so for a while the two name different screens.
TEST_F(NavigationPresenterTest, AnEventDuringATransitionWaitsItsTurnAndLeavesNoOrphan) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    machine->HandleEvent(Step::Next);
    RunTo(12);
    lines.clear();
    machine->HandleEvent(Step::Next); // from Login, which is still sliding in
    EXPECT_EQ(machine->CurrentScreen(), Screen::Done);
    // The waiting change has made nothing yet. Creating Done now would leave an extra screen
    // behind if its turn never came.
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome", "Login"}));

    RunTo(18);
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Login"}));
    RunTo(19); // the Login change ends, and the Done change starts from Login
    // Done is placed before Login this time, because this transition keeps the exiting screen on
    // top. The change starts at 19 and not at 17, since the turn passes on when the routine ends.
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Done", "Login"}));
    RunTo(27);
    // The exiting screen goes first here, at 19, and the landing one follows at 23, the reverse of
    // the change to Login.
    EXPECT_EQ(lines, (Lines{"Welcome:None@13", "Login:Out@19", "Done:None@23"}));
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Done"}));
    EXPECT_EQ(Current(), "Done");
    EXPECT_EQ(finishedAt, (std::vector<std::int64_t>{5, 17, 27}));
    // The same two frames after the finished signal as before: 27 to 29.
    RunTo(29);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(NavigationPresenterTest, AStoppedTransitionDestroysItsLandingScreenAndGivesUpItsTurn) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    machine->HandleEvent(Step::Next);
    engine::ObjectHandle login = root.Children().back()->Handle();
    RunTo(12);
    // The transition runs among the manager's routines, so this cuts it off while Login is sliding
    // in.
    manager.StopAllRoutines();
    RunTo(13);
    EXPECT_TRUE(login.expired());
    // The half-finished change is undone: its landing screen goes and the old one stays current,
    // although the machine is already on Login.
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome"}));

    // The state machine is on Login: on to Done at once, with Welcome kept on top to slide out.
    machine->HandleEvent(Step::Next);
    // Done appears without a tick. Had the stopped change kept its turn, this one would wait for
    // ever.
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Done", "Welcome"}));
    RunTo(40);
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Done"}));
    // Welcome and Done; the interrupted change to Login never signals that it finished.
    EXPECT_EQ(finishedAt.size(), 2u);
}

TEST_F(NavigationPresenterTest, APresenterDestroyedMidTransitionEndsTheChangeAndItsLandingScreen) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    machine->HandleEvent(Step::Next);
    engine::ObjectHandle login = root.Children().back()->Handle();
    RunTo(12);
    engine.Destroy(presenter->Object()); // gone at the end of frame 13
    // The presenter pointer is no longer valid from here on, so the checks use the root, the
    // handle and the routine count, and not Current.
    RunTo(20);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_TRUE(login.expired());
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome"}));
}

// Asking for the screen already shown is a full change: a second Welcome is made and takes over.
// The names look the same before and after, so the expired handle is what proves the replacement.
TEST_F(NavigationPresenterTest, TheSameScreenAgainReplacesTheFirstObject) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    engine::ObjectHandle first = presenter->CurrentScreenObject()->Handle();
    machine->HandleEvent(Step::Again);
    RunTo(40);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome"}));
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(finishedAt.size(), 2u);
}

TEST_F(NavigationPresenterTest, AScreenWithoutTemplateKeepsTheCurrentScreenAndIsLogged) {
    machine->HandleEvent(Step::Start);
    RunTo(10);
    machine->HandleEvent(Step::Blank);
    RunTo(11);
    // Even without a screen to show, the routine lasts until frame 12 before it gives up its turn.
    EXPECT_EQ(engine.Routines().Count(), 1u);
    RunTo(12);
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(navigation_test::ChildNames(root), (Lines{"Welcome"}));
    // The one entry is from the start. A change that showed nothing does not report itself as
    // finished.
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Warning),
              (Lines{"NavigationPresenter: screen 4 has no template; the current screen stays"}));

    // A null screen is ignored: the current one is neither dropped nor replaced, and no signal is
    // sent.
    presenter->SetNewScreen(nullptr);
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(NavigationPresenterTest, MisuseThrowsBeforeAnythingIsMade) {
    // This presenter was never injected, so it has neither a map nor a factory to make a screen
    // with.
    auto& lone = engine.CreateObject("Lone").AddComponent<Presenter>();
    EXPECT_THROW(lone.CreateLandingScreen(Screen::Welcome), std::logic_error);
    EXPECT_THROW(manager.StartRoutine(presenter->LaunchTransition(nullptr)), std::invalid_argument);
    EXPECT_THROW(lone.InjectBindings(nullptr, nullptr), std::invalid_argument);
    // The root must be empty after all three failures: the arguments are checked before any object
    // is created.
    EXPECT_TRUE(root.Children().empty());
}

} // namespace
