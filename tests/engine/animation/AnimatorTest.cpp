/*
 * Steps an engine in 0.1 s frames and compares lines of text, most stamped with frame numbers,
 * with exact expected lists. The fixture puts an animator and a receiver on one object: the
 * controller's states write entries and exits to one list, the receiver writes animation events to
 * a second, and engine reports go to a third. Some tests swap in a smaller controller before the
 * first frame. Parameters are mostly set between frames and act in the next animation step, so the
 * frame number in an expected line proves the order of transitions, events and time.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using Lines = std::vector<std::string>;

// Writes every state entry and exit, with the frame and the state's normalized time.
class Tracer : public engine::StateMachineBehaviour {
public:
    // The list is held by reference and may be written to as late as engine teardown, so it must
    // outlive the tracer.
    explicit Tracer(Lines& lines) : lines_(lines) {}
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
        Write(animator, "enter " + state.name);
    }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
        // The time is rounded to six decimals and then cut to three characters: 0.1 becomes
        // "0.100000" and then "0.1", while 0.99999999 still reads "1.0". From 10 on the decimals
        // would be lost.
        Write(animator, "exit " + state.name + " at " + std::to_string(state.normalizedTime).substr(0, 3));
    }
    // Counts written lines, exits as well as entries, because both callbacks go through Write.
    int entries = 0;

private:
    void Write(engine::Animator& animator, const std::string& what) {
        ++entries;
        lines_.push_back(what + "@" + std::to_string(animator.GetEngine().GetTime().frameCount));
    }
    Lines& lines_;
};

// Receives animation events as messages of its object.
class Receiver : public engine::Component {
public:
    explicit Receiver(Lines& lines) : lines_(lines) {}

protected:
    void Awake() override {
        for (const char* name : {"Hit", "End", "Boom"}) {
            // The handler keeps the name as a plain pointer; it points to a string literal, so it
            // stays valid after the loop has ended.
            RegisterMessage(name, [this, name](const std::string& payload) {
                // Converted to a string so that the text is compared and not the pointer. "Boom"
                // throws before the line is written, so it leaves no trace in the events list.
                if (std::string(name) == "Boom") {
                    throw std::runtime_error("boom");
                }
                lines_.push_back(std::string(name) + "(" + payload + ")@" +
                                 std::to_string(GetEngine().GetTime().frameCount));
            });
        }
    }

private:
    Lines& lines_;
};

// Idle -> (trigger "Go") -> Run (0.5 s, events at 0 and 0.5) -> (exit time 1) -> Idle;
// from any state: bool "dead" -> Dead; float "speed" > 2 from Idle -> Fast.
std::shared_ptr<AnimatorController> MakeController(Lines& lines) {
    auto controller = std::make_shared<AnimatorController>();
    // "speed" is given 1, below the threshold of 2, so Idle does not leave for Fast until a test
    // raises it.
    controller->parameters = {{"Go", AnimatorParameterType::Trigger},
                              {"dead", AnimatorParameterType::Bool},
                              {"speed", AnimatorParameterType::Float, 1.0f}};
    // A factory and not a finished tracer, so that animators sharing the controller get behaviours
    // of their own. It refers to the caller's list, which has to outlive the controller.
    auto tracer = [&lines] { return std::make_unique<Tracer>(lines); };
    // Idle comes first and no default state is named; the tests expect the animator to start
    // there. The controller test at the end alters states and transitions by index, so reordering
    // either list changes what it breaks.
    controller->states = {
        {"Idle", AnimationClip{"IdleClip", 1.0f, true, {}}, 1, {tracer}},
        {"Run",
         AnimationClip{"RunClip", 0.5f, false, {{0, "Hit", "start"}, {0.5f, "End", "run"}}},
         1,
         {tracer}},
        {"Dead", std::nullopt, 1, {tracer}},
        {"Fast", AnimationClip{"FastClip", 0.2f, false, {}}, 1, {tracer}},
    };
    // An empty source name stands for any state. Run -> Idle has no condition, so its exit time of
    // 1.0, the end of the clip, is what lets it go.
    controller->transitions = {
        {"Idle", "Run", {{AnimatorConditionMode::If, "Go"}}, std::nullopt},
        {"Run", "Idle", {}, 1.0f},
        {"", "Dead", {{AnimatorConditionMode::If, "dead"}}, std::nullopt},
        {"Idle", "Fast", {{AnimatorConditionMode::Greater, "speed", 2.0f}}, std::nullopt},
    };
    return controller;
}

struct AnimatorTest : ::testing::Test {
    Lines lines;  // outlives the engine, whose teardown may still write
    Lines events; // likewise
    engine::Engine engine;
    engine::SceneObject& object = engine.CreateObject("hero");
    // Members are built in the order of declaration: the controller needs the list above it, and
    // the animator needs both the object and the controller.
    std::shared_ptr<AnimatorController> controller = MakeController(lines);
    engine::Animator& animator = object.AddComponent<engine::Animator>(controller);
    // Declared before the subscription whose handler writes to it, so it is destroyed after that
    // subscription.
    Lines warnings;
    engine::Subscription reports =
        engine.onReport.Connect([this](engine::Severity severity, const std::string& text) {
            // Errors are kept as well as warnings, so a comparison with an exact list also proves
            // that nothing else of note was reported.
            if (severity != engine::Severity::Debug) {
                warnings.push_back(text);
            }
        });

    AnimatorTest() { object.AddComponent<Receiver>(events); }
};

TEST_F(AnimatorTest, TriggerIsConsumedAndExitTimeReturnsAfterTheClip) {
    engine.Tick(0.1f);
    animator.SetTrigger("Go");
    // GetBool reads a trigger too: true while it waits, false once a transition has used it up.
    EXPECT_TRUE(animator.GetBool("Go"));
    // Transitions are examined before time moves: Idle is left at 0.1 and not 0.2, and Run gets
    // its first 0.1 s within frame 2. Five steps, frames 2 to 6, make the 0.5 s that send "End";
    // the exit time is then seen at the start of the step in frame 7.
    engine.Run(7, 0.1f);
    // Frame 2 takes the trigger; Run's 0.5 s are reached at frame 6 and it is left at frame 7.
    EXPECT_EQ(lines, (Lines{"enter Idle@1", "exit Idle at 0.1@2", "enter Run@2", "exit Run at 1.0@7",
                            "enter Idle@7"}));
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    EXPECT_EQ(events, (Lines{"Hit(start)@2", "End(run)@6"}));
}

TEST_F(AnimatorTest, TriggerSetByARoutineIsTakenInTheSameFrame) {
    struct Setter : engine::Component {
        // The coroutine holds a reference to the animator across its wait, so the animator must
        // still exist when it resumes.
        engine::Routine Set(engine::Animator& target) {
            co_await engine::NextFrame();
            target.SetTrigger("Go");
        }
    };
    auto& setter = object.AddComponent<Setter>();
    setter.StartRoutine(setter.Set(animator));
    engine.Run(2, 0.1f);
    // The routine resumes in frame 1 ahead of the animation step. That step enters Idle and takes
    // the waiting trigger before any time passes, hence the exit at 0.0. Were the animation
    // stepped first, Idle would be left at 0.1 in frame 2. The second frame adds no line, as Run
    // is then 0.2 s into its 0.5 s.
    EXPECT_EQ(lines, (Lines{"enter Idle@1", "exit Idle at 0.0@1", "enter Run@1"}));
}

TEST_F(AnimatorTest, ConditionsOnBoolsAndFloatsAndAnyStateFirst) {
    engine.Tick(0.1f);
    animator.SetFloat("speed", 2.0f); // not above the threshold
    engine.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    animator.SetFloat("speed", 2.5f);
    animator.SetBool("dead", true); // any state wins over Idle's own transition
    engine.Tick(0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Dead");
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 2.5f);
    // A bool is not consumed: the any-state transition enters Dead again each frame.
    engine.Tick(0.1f);
    // The first entry was in frame 3, so a line from frame 4 proves that the any-state transition
    // also applies to its own target.
    EXPECT_EQ(lines.back(), "enter Dead@4");
    animator.SetBool("dead", false);
    engine.Tick(0.1f);
    // No transition leads out of Dead, so with the bool cleared nothing more is written, although
    // "speed" is still above 2: that transition starts from Idle.
    EXPECT_EQ(lines.back(), "enter Dead@4");
}

TEST_F(AnimatorTest, LoopingClipRepeatsItsEventsAndPlayJumpsAtOnce) {
    auto controller = std::make_shared<AnimatorController>();
    // The events are listed out of time order on purpose: they are expected sorted by time, "End"
    // at 0.0 before "Hit" at 0.1.
    controller->states = {
        {"Spin", AnimationClip{"SpinClip", 0.3f, true, {{0.1f, "Hit", "a"}, {0.0f, "End", "b"}}}}};
    animator.SetController(controller);
    engine.Run(7, 0.1f);
    // A step sends the events up to and including its end, and the first one also those at its
    // start. Frame 1 covers 0 to 0.1 s and sends both. Frame 3 ends at 0.3 s, which is 0 of the
    // next round, so "End" comes again, and frame 4 reaches that round's 0.1.
    EXPECT_EQ(events, (Lines{"End(b)@1", "Hit(a)@1", "End(b)@3", "Hit(a)@4", "End(b)@6", "Hit(a)@7"}));
    // Normalized time of a looping clip is not wrapped: 0.7 s of a 0.3 s clip is about 2.33, two
    // full rounds and a third.
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.7 / 0.3, 1e-6);

    events.clear();
    animator.Play("Spin"); // from its start again: the event at 0 is sent on the next step
    engine.Tick(0.1f);
    // Without the restart this step would run from 0.7 s to 0.8 s, 0.1 to 0.2 within the clip, and
    // send nothing.
    EXPECT_EQ(events, (Lines{"End(b)@8", "Hit(a)@8"}));
}

TEST_F(AnimatorTest, SpeedZeroAndADisabledAnimatorHold) {
    engine.Tick(0.1f);
    animator.SetTrigger("Go");
    animator.speed = 0;
    // Speed 0 stops time but not transitions: the trigger still leads into Run, whose time then
    // stays at exactly 0 for ten frames.
    engine.Run(10, 0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Run");
    EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, 0.0);
    animator.speed = 1;
    animator.SetEnabled(false);
    engine.Run(10, 0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, 0.0);
    // Enabling goes on in Run instead of starting over in Idle. Five steps bring it to 0.5 s,
    // which is 1.0; the exit would be taken one step later, so the state is still Run.
    animator.SetEnabled(true);
    engine.Run(5, 0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().name, "Run");
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 1.0, 1e-6);
}

TEST_F(AnimatorTest, SpeedScalesTheStatesTimeAndItsEvents) {
    engine.Tick(0.1f);
    animator.SetTrigger("Go");
    animator.speed = 2;
    engine.Tick(0.1f); // Run entered and 0.2 s into its 0.5 s
    EXPECT_EQ(animator.CurrentStateInfo().name, "Run");
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.4, 1e-6);
    // Run's time goes from 0.2 to 0.4 and then 0.6 s. The event at 0.5 lies inside that last step
    // and is still sent, in frame 4.
    engine.Run(2, 0.1f);
    EXPECT_EQ(events, (Lines{"Hit(start)@2", "End(run)@4"}));
    engine.Tick(0.1f); // past its exit time: back to Idle a frame later
    EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    const double idle = animator.CurrentStateInfo().normalizedTime;
    animator.speed = -1; // counts as 0
    engine.Run(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, idle);
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeGoesOnFromThereAndSkipsTheEventsBefore) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {
        {"Rest", AnimationClip{"RestClip", 1.0f, true, {}}},
        {"Wave", AnimationClip{
                     "WaveClip", 1.0f, false, {{0.2f, "Hit", "a"}, {0.5f, "Hit", "b"}, {0.9f, "End", "c"}}}}};
    animator.SetController(controller);
    engine.Tick(0.1f);

    animator.Play("Wave", 0, 0.5f);
    // Play changes the state without waiting for a step, so the new state can be read between two
    // frames.
    EXPECT_EQ(animator.CurrentStateInfo().name, "Wave");
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.5, 1e-6) << "at once, before any step";
    engine.Tick(0.1f);
    EXPECT_EQ(events, (Lines{"Hit(b)@2"})) << "the event right at the start is sent, the one before is not";
    engine.Run(3, 0.1f);
    // Frames 3 to 5 move the clip from 0.6 to 0.9. The event at 0.9 must come in the step that
    // reaches it, even though that time is a sum of float steps.
    EXPECT_EQ(events, (Lines{"Hit(b)@2", "End(c)@5"}));
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.9, 1e-5);

    events.clear();
    animator.Play("Wave", -1, 0.0f); // -1 names the animator's one layer; 0 is the start
    engine.Tick(0.1f);
    EXPECT_TRUE(events.empty()) << "nothing at 0.1";
    engine.Tick(0.1f);
    EXPECT_EQ(events, (Lines{"Hit(a)@7"}));
    // Also shows that layer -1 is accepted without a report.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimatorTest, PlayOnAnotherLayerOrAtANonTimeWarnsAndStays) {
    engine.Tick(0.1f);
    struct Case {
        int layer;
        float time;
        const char* warning;
    };
    // "Run" exists, so a warning can come from the layer or the time alone. NaN needs a case of
    // its own because it compares false with everything, and a plain test for less than 0 would
    // let it through.
    const Case cases[] = {
        {1, 0.5f, "animator on 'hero': Play: layer 1 does not exist"},
        {0, -0.5f, "animator on 'hero': Play: normalized time -0.500000 of state 'Run' is not a time"},
        {0, std::numeric_limits<float>::quiet_NaN(),
         "animator on 'hero': Play: normalized time nan of state 'Run' is not a time"},
        {0, std::numeric_limits<float>::infinity(),
         "animator on 'hero': Play: normalized time inf of state 'Run' is not a time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        // Cleared for every case, so the comparison below also proves that one call gives one
        // warning.
        warnings.clear();
        animator.Play("Run", c.layer, c.time);
        EXPECT_EQ(warnings, (Lines{c.warning}));
        EXPECT_EQ(animator.CurrentStateInfo().name, "Idle");
    }
    warnings.clear();
    animator.Play("Fly", 0, 0.5f);
    EXPECT_EQ(warnings, (Lines{"animator on 'hero': Play: state 'Fly' does not exist"}));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAndStatesWarnAndChangeNothing) {
    animator.SetTrigger("Jump");
    // "Go" is a trigger: GetBool may read it, but SetBool refuses it. The GetBool below adds no
    // warning to the list of four.
    animator.SetBool("Go", true);
    animator.SetFloat("dead", 1);
    animator.Play("Fly");
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_EQ(warnings, (Lines{"animator on 'hero': SetTrigger: parameter 'Jump' does not exist",
                               "animator on 'hero': SetBool: parameter 'Go' has another type",
                               "animator on 'hero': SetFloat: parameter 'dead' has another type",
                               "animator on 'hero': Play: state 'Fly' does not exist"}));

    warnings.clear();
    engine::Animator& bare = engine.CreateObject("bare").AddComponent<engine::Animator>();
    bare.SetTrigger("In");
    // The single expected warning is from SetTrigger; stepping an animator without a controller
    // reports nothing, and its state name stays empty.
    engine.Tick(0.1f);
    EXPECT_EQ(warnings, (Lines{"animator on 'bare': SetTrigger 'In' without a controller"}));
    EXPECT_EQ(bare.CurrentStateInfo().name, "");
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsAndAFailingHandlerIsReportedWhileTheFrameGoesOn) {
    auto controller = std::make_shared<AnimatorController>();
    // The first step covers 0 to 0.1 and sends "Nobody"; the second reaches 0.2 and sends "Boom",
    // whose handler throws.
    controller->states = {{"S", AnimationClip{"Clip", 1.0f, false, {{0, "Nobody", ""}, {0.2f, "Boom", ""}}}}};
    animator.SetController(controller);
    engine.Tick(0.1f);
    EXPECT_EQ(warnings,
              (Lines{"animator on 'hero': animation event 'Nobody' of clip 'Clip' has no receiver"}));
    engine.Tick(0.1f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("animation of engine::Animator on 'hero' failed: boom"), std::string::npos);
    engine.Tick(0.1f);
    // Three steps give 0.3, so the exception in frame 2 cost the animator no time.
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.3, 1e-6);
}

TEST_F(AnimatorTest, AnimatorsSharingAControllerEachMakeTheirOwnBehaviours) {
    auto& second = engine.CreateObject("twin").AddComponent<engine::Animator>(controller);
    engine.Tick(0.1f);
    ASSERT_NE(animator.GetBehaviour<Tracer>(), nullptr);
    EXPECT_NE(animator.GetBehaviour<Tracer>(), second.GetBehaviour<Tracer>());
    // A behaviour shared by both animators would have counted two entries after this one frame.
    EXPECT_EQ(animator.GetBehaviour<Tracer>()->entries, 1);
    EXPECT_EQ(second.GetBehaviour<Tracer>()->entries, 1);
}

TEST(AnimatorControllerTest, ClipsComeInStateOrderAndBadDescriptionsAreRefused) {
    Lines lines;
    auto good = MakeController(lines);
    std::vector<std::string> names;
    for (const auto* clip : good->AnimationClips()) {
        names.push_back(clip->name);
    }
    // Four states give three clips: Dead has none and is passed over.
    EXPECT_EQ(names, (std::vector<std::string>{"IdleClip", "RunClip", "FastClip"}));
    EXPECT_NO_THROW(good->Validate());

    using Change = void (*)(AnimatorController&);
    // The changes are lambdas without captures, which is why they fit a plain function pointer.
    // Resetting the exit time of transition 1 leaves it with neither condition nor time, and 0.6
    // lies beyond the 0.5 s of Run's clip.
    const std::vector<std::pair<const char*, Change>> faults = {
        {"repeated state", [](AnimatorController& c) { c.states.push_back({"Idle"}); }},
        {"unknown default", [](AnimatorController& c) { c.defaultState = "Nowhere"; }},
        {"unknown target", [](AnimatorController& c) { c.transitions[0].to = "Nowhere"; }},
        {"unknown parameter", [](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "x"; }},
        {"float tested with If",
         [](AnimatorController& c) { c.transitions[3].conditions[0].mode = AnimatorConditionMode::If; }},
        {"trigger tested with IfNot",
         [](AnimatorController& c) { c.transitions[0].conditions[0].mode = AnimatorConditionMode::IfNot; }},
        {"nothing to wait for", [](AnimatorController& c) { c.transitions[1].exitTime.reset(); }},
        {"any state without condition",
         [](AnimatorController& c) {
             // An exit time is given here, yet from any state it is not enough: a condition is
             // required.
             c.transitions.push_back({"", "Idle", {}, 1.0f});
         }},
        {"event outside its clip", [](AnimatorController& c) { c.states[1].clip->events[1].time = 0.6f; }},
        {"negative speed", [](AnimatorController& c) { c.states[0].speed = -1; }},
    };
    for (const auto& [what, change] : faults) {
        // A fresh copy for every fault, so that the exception can be put down to that one change.
        AnimatorController copy = *good;
        change(copy);
        EXPECT_THROW(copy.Validate(), std::invalid_argument) << what;
    }
}

} // namespace
