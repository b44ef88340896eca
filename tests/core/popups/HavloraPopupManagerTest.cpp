/*
 * Creates yes/no popups from a template under a manager and checks that a click runs its event,
 * starts the closing animation where the settings ask for it, and that the object goes only when
 * this animation is over. The controller built here supplies the states, and the behaviour on
 * Disappearing links the end of the closing to the removal. Tests hold a popup by a weak handle,
 * so expiry shows its destruction, and advance the engine in 0.1 s frames. Errors are read back
 * from a console log.
 */
#include "core/popups/HavloraPopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/popups/HavloraPopup.h"
#include "core/popups/HavloraPopupEvent.h"
#include "core/popups/HavloraPopupYesNo.h"
#include "core/popups/HavloraPopupYesNoConfig.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::HavloraPopup;
using Havlora::HavloraPopupYesNo;

// At 0.1 s a frame a clip lasts five frames, the measure for the frame counts in the tests.
constexpr float clipLength = 0.5f;
constexpr float frame = 0.1f;

// Hidden, then "Appear" plays Appearing into Shown, and "Disappear" plays Disappearing (which
// carries the popup event) into Gone.
std::shared_ptr<engine::AnimatorController> PopupController() {
    using engine::AnimationClip;
    using engine::AnimatorConditionMode;
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* trigger : {"Appear", "Disappear"}) {
        controller->parameters.push_back({trigger, engine::AnimatorParameterType::Trigger});
    }
    controller->states.push_back({"Hidden", AnimationClip{"Hidden", 1, true, {}}});
    controller->states.push_back({"Appearing", AnimationClip{"Appearing", clipLength, false, {}}});
    controller->states.push_back({"Shown", AnimationClip{"Shown", 1, true, {}}});
    controller->states.push_back(
        {"Disappearing", AnimationClip{"Disappearing", clipLength, false, {}}, 1, {[] {
             return std::make_unique<Havlora::HavloraPopupEvent>();
         }}});
    controller->states.push_back({"Gone", AnimationClip{"Gone", 1, true, {}}});
    // An empty source name means from any state, so the trigger works whatever is playing.
    controller->transitions.push_back(
        {"", "Appearing", {{AnimatorConditionMode::If, "Appear"}}, std::nullopt});
    // No condition, only an exit time of 1.0: the state is left once its clip has played to the
    // end.
    controller->transitions.push_back({"Appearing", "Shown", {}, 1.0f});
    controller->transitions.push_back(
        {"", "Disappearing", {{AnimatorConditionMode::If, "Disappear"}}, std::nullopt});
    controller->transitions.push_back({"Disappearing", "Gone", {}, 1.0f});
    return controller;
}

struct HavloraPopupManagerTest : ::testing::Test {
    // Comes first because the log and both components below are built on it. The manager and the
    // config are references to components that the engine owns.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<engine::AnimatorController> controller = PopupController();
    Havlora::HavloraPopupManager& manager =
        engine.CreateObject("Popups").AddComponent<Havlora::HavloraPopupManager>();
    Havlora::HavloraPopupYesNoConfig& config =
        engine.CreateObject("Config").AddComponent<Havlora::HavloraPopupYesNoConfig>();
    std::vector<std::string> events;

    HavloraPopupManagerTest() {
        config.yesEvent = [this] { events.push_back("yes"); };
        config.noEvent = [this] { events.push_back("no"); };
        // Builds a fresh popup under the given parent on each call and returns its root object,
        // where the popup component is looked up.
        config.popupTemplate = [this](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& popup = parent.CreateChild("YesNoPopup");
            popup.AddComponent<engine::Animator>(controller);
            auto& yes = popup.CreateChild("Yes").AddComponent<engine::Button>();
            auto& no = popup.CreateChild("No").AddComponent<engine::Button>();
            // Events are empty and both flags false, so whatever a click does in the manager's
            // tests must have come from the config when the popup was instantiated.
            popup.AddComponent<HavloraPopupYesNo>(HavloraPopupYesNo::Setup{
                yes.WeakFromThis<engine::Button>(), no.WeakFromThis<engine::Button>(), {}, {}, false, false});
            return popup;
        };
    }

    // Swaps the raw pointer for a weak handle, which can still be asked after the popup is
    // destroyed; a null result becomes an empty handle.
    engine::ObjectHandle Instantiate() {
        HavloraPopup* popup = manager.InstantiateYesNoPopup(config);
        return popup != nullptr ? popup->Object().Handle() : engine::ObjectHandle();
    }
    // Gives an empty name once the object is gone, which also ends the loop in
    // FramesUntilDisappeared.
    static std::string StateOf(const engine::ObjectHandle& popup) {
        const auto object = popup.lock();
        return object ? object->GetComponent<engine::Animator>()->CurrentStateInfo().name : "";
    }
    // The popup must still exist and have a child of that name with a button; nothing here checks
    // for it.
    static engine::Button& ButtonOf(const engine::ObjectHandle& popup, const char* name) {
        return *popup.lock()->FindChild(name)->GetComponent<engine::Button>();
    }
    // Frames spent in Disappearing until the state is left, at most a second's worth.
    int FramesUntilDisappeared(const engine::ObjectHandle& popup) {
        int frames = 0;
        while (StateOf(popup) == "Disappearing" && frames < 10) {
            // Checked before each tick: while the closing state is still playing, the object must
            // be there.
            EXPECT_FALSE(popup.expired());
            engine.Tick(frame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(HavloraPopupManagerTest, AYesClickRunsItsEventAndTheCopyGoesOnlyOnceTheDisappearingIsOver) {
    const auto popup = Instantiate();
    ASSERT_FALSE(popup.expired());
    EXPECT_EQ(popup.lock()->Parent(), &manager.Object());
    EXPECT_TRUE(popup.lock()->GetComponent<HavloraPopup>()->Visible());
    // Eight frames are 0.8 s, enough for the 0.5 s Appearing clip to end in Shown.
    engine.Run(8, frame);
    EXPECT_EQ(StateOf(popup), "Shown");

    ButtonOf(popup, "Yes").Click();
    EXPECT_EQ(events, std::vector<std::string>{"yes"});
    // The popup counts as invisible from the click on, although the animator takes the trigger
    // only in the next tick.
    EXPECT_FALSE(popup.lock()->GetComponent<HavloraPopup>()->Visible());
    engine.Tick(frame);
    EXPECT_EQ(StateOf(popup), "Disappearing");
    // The whole closing clip plays before the object goes.
    EXPECT_GE(FramesUntilDisappeared(popup) * frame + frame, clipLength);
    EXPECT_TRUE(popup.expired());
    EXPECT_TRUE(manager.Object().Children().empty());
}

TEST_F(HavloraPopupManagerTest, WithAutoKillClearedANoClickRunsItsEventAndThePopupStays) {
    // Has to be set before the popup is created, as the config is handed over at that point.
    config.autoKillNo = false;
    const auto popup = Instantiate();
    engine.Run(8, frame);
    ButtonOf(popup, "No").Click();
    // A full second, twice the closing clip, so a popup that had started to close would be gone by
    // now.
    engine.Run(10, frame);
    EXPECT_EQ(events, std::vector<std::string>{"no"});
    EXPECT_EQ(StateOf(popup), "Shown");

    // Until something makes it disappear.
    popup.lock()->GetComponent<HavloraPopup>()->Disappear();
    engine.Tick(frame);
    // The count does not matter here; the call just plays the closing to its end.
    FramesUntilDisappeared(popup);
    EXPECT_TRUE(popup.expired());
}

TEST_F(HavloraPopupManagerTest, InitializeLeavesEachButtonOnlyThePopupAsListener) {
    const auto popup = Instantiate();
    auto& yesNo = *popup.lock()->GetComponent<HavloraPopupYesNo>();
    engine::Button& yes = ButtonOf(popup, "Yes");
    // Stands for a listener added by someone else; Initialize has to remove it.
    yes.onClick.Add([this] { events.push_back("stray"); });
    int again = 0;
    yesNo.Initialize([&again] { ++again; }, nullptr, false, false);
    yesNo.Initialize([&again] { ++again; }, nullptr, false, false);
    EXPECT_EQ(yes.onClick.Count(), 1u);
    EXPECT_EQ(ButtonOf(popup, "No").onClick.Count(), 1u);
    yes.Click();
    ButtonOf(popup, "No").Click();
    // One run despite two calls of Initialize, so the second replaced the first. The empty events
    // show that the config's handlers and the stray one are gone, and that a null no event is
    // simply skipped.
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(events.empty());
}

// Like the pause popup: its no only runs the event, and the buttons reach the override.
class StayingPopup : public HavloraPopupYesNo {
public:
    using HavloraPopupYesNo::HavloraPopupYesNo;
    // Leaves out the base class's handling of the click, so the popup stays even though its setup
    // has the flag for no set.
    void OnNoClicked() override { InvokeNo(); }
};

TEST_F(HavloraPopupManagerTest, APopupBuiltInASceneAnswersItsButtonsWithTheTemplatesWiring) {
    auto& object = engine.CreateObject("Pause");
    auto& animator = object.AddComponent<engine::Animator>(controller);
    auto& yes = object.CreateChild("Yes").AddComponent<engine::Button>();
    auto& no = object.CreateChild("No").AddComponent<engine::Button>();
    // Initialize is not called here: the events and flags of the setup must be enough to wire the
    // buttons.
    object.AddComponent<StayingPopup>(HavloraPopupYesNo::Setup{
        yes.WeakFromThis<engine::Button>(), no.WeakFromThis<engine::Button>(),
        [this] { events.push_back("yes"); }, [this] { events.push_back("no"); }, true, true});
    no.Click();
    // No tick runs in this test, so a trigger that was set stays pending and GetBool can see it.
    EXPECT_FALSE(animator.GetBool("Disappear"));
    yes.Click();
    EXPECT_TRUE(animator.GetBool("Disappear"));
    EXPECT_EQ(events, (std::vector<std::string>{"no", "yes"}));
}

TEST_F(HavloraPopupManagerTest, TheClipsEventAlsoEndsThePopupAndEndingTwiceIsHarmless) {
    const auto popup = Instantiate();
    popup.lock()->SendMessage(HavloraPopup::disappearEventName, "");
    // The object still exists until the frame ends, so a second message reaches a popup that is
    // already ending; it must add no error.
    popup.lock()->SendMessage(HavloraPopup::disappearEventName, "");
    EXPECT_FALSE(popup.expired()); // destroyed at the end of the frame
    engine.Tick(frame);
    EXPECT_TRUE(popup.expired());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(HavloraPopupManagerTest, MissingPartsAreLoggedAndTheCopyWithoutAPopupStays) {
    config.popupTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return parent.CreateChild("NotAPopup");
    };
    EXPECT_EQ(manager.InstantiateYesNoPopup(config), nullptr);
    // The manager returns null but does not remove the object the template made.
    ASSERT_EQ(manager.Object().Children().size(), 1u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "NotAPopup is trying to access a null component of type HavloraPopup"});

    // A popup without a state machine logs on each trigger and otherwise carries on.
    auto& still = engine.CreateObject("Still").AddComponent<HavloraPopup>();
    still.Appear();
    EXPECT_TRUE(still.Visible());
    still.Disappear();
    EXPECT_FALSE(still.Visible());
    // One error from the failed instantiation above, one from Appear and one from Disappear.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(log.Errors().back(), "Still is trying to access a null component of type Animator");

    config.popupTemplate = nullptr;
    EXPECT_THROW(manager.InstantiateYesNoPopup(config), std::invalid_argument);
    // This setup names no buttons, and the constructor refuses it rather than log the gap as the
    // cases above do.
    EXPECT_THROW(engine.CreateObject("NoYes").AddComponent<HavloraPopupYesNo>(HavloraPopupYesNo::Setup{}),
                 std::invalid_argument);
}

} // namespace
