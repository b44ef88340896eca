/*
 * Runs the brush mounting check frame by frame and verifies when its error popup appears and goes,
 * what it shows, and when the onboarding completes. A test calls one of the Make() overloads to
 * bind a validator and build the screen, then advances time with Run(), which ticks the engine and
 * keeps the frame count. The controller takes one look at the validator per frame, so the expected
 * times are exact frame numbers. Taps use up a frame as well and must be included in such sums.
 */
#include "app/onboarding/BrushMountingValidationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrushMountingFlow.h"
#include "app/onboarding/BrushFader.h"
#include "app/onboarding/BrushMountingValidatorInstaller.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::BrushMountingState;
using TovixApp::BrushMountingValidationController;
using TovixApp::MockBrushMountingValidator;
using TovixApp::OnboardingScreens;

// Exact in binary, so 5 s is 320 frames.
constexpr float kFrame = 1.0f / 64.0f;
// Must stay the inverse of kFrame, as every expected duration is computed from it.
constexpr int kFramesPerSecond = 64;

// Reports what its script says for each look, counted from 1.
class ScriptedValidator : public TovixApp::IBrushMountingValidator {
public:
    explicit ScriptedValidator(std::function<BrushMountingState(int)> script) : script_(std::move(script)) {}
    // Raises the count before calling the script, so the first look passes 1.
    BrushMountingState DetectBrushMounting() override { return script_(++looks); }
    // Only counts. The look number runs on across resets, unlike the mock's countdown.
    void Reset() override { ++resets; }

    int looks = 0;
    int resets = 0;

private:
    std::function<BrushMountingState(int)> script_;
};

// The check screen made from its template over the mock validator or a scripted one; counts
// the flow's exits.
struct BrushMountingValidationTest : ::testing::Test {
    // The machine has to stand on the check screen before the controller is built, because the
    // events for going back and for completing are only defined there. The canvas and its 1080 by
    // 1920 area give the taps something to be measured against.
    BrushMountingValidationTest() {
        machine->HandleEvent(TovixApp::OnboardingEvents::GoToMountingValidation);
        container.Bind(machine);
        // Keeps the frame number of each exit, so one comparison checks both the time and that it
        // happened once.
        exits = machine->OnExit().Connect([this] { exitFrames.push_back(frame); });
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    }

    BrushMountingValidationController& Make(std::vector<BrushMountingState> states) {
        mock = std::make_shared<MockBrushMountingValidator>();
        mock->brushStates = std::move(states);
        TovixApp::BrushMountingValidatorInstaller(mock).InstallBindings(container);
        return Build();
    }
    BrushMountingValidationController& Make(std::shared_ptr<TovixApp::IBrushMountingValidator> validator) {
        // The installer supplies the screen's other bindings with a throwaway mock; binding the
        // given validator afterwards replaces it, so the order matters. The mock member stays null
        // on this path.
        TovixApp::BrushMountingValidatorInstaller(std::make_shared<MockBrushMountingValidator>())
            .InstallBindings(container);
        container.Bind<TovixApp::IBrushMountingValidator>(std::move(validator));
        return Build();
    }
    BrushMountingValidationController& Build() {
        screen = container.InstantiatePrefab(BrushMountingValidationController::Template(), root);
        // Kept for the popup helpers, which may therefore be used only after Make().
        popup = screen->FindChild("ErrorPopup");
        return *screen->GetComponent<BrushMountingValidationController>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the tick, so whatever happens during the first tick is recorded as
            // frame 1.
            ++frame;
            engine.Tick(kFrame);
        }
    }
    // Frames until the popup shows; -1 past the limit.
    int FramesUntilPopup(int limit) {
        // Looks after each tick, so a popup that is already showing gives 1 rather than 0.
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (PopupShown()) {
                return i;
            }
        }
        return -1;
    }

    bool PopupShown() const { return popup->FindChild("Window")->ActiveSelf(); }
    std::string PopupText() const {
        return popup->FindChild("Window")
            ->FindChild("Content")
            ->GetComponent<Havlora::LocalizedTextItem>()
            ->ID();
    }
    engine::SceneObject& PopupImage() const {
        return *popup->FindChild("Window")->FindChild("ErrorPopupImage");
    }
    engine::SceneObject& Fader() const { return *screen->FindChild("BrushFader"); }
    float Alpha(const char* part) const {
        auto& object = *Fader().FindChild(part);
        // A part is drawn by either a RawImage or an Image; the alpha is read from the one it has.
        if (auto* raw = object.GetComponent<engine::RawImage>()) {
            return raw->color.a;
        }
        return object.GetComponent<engine::Image>()->color.a;
    }
    // A tap, processed in the next frame.
    void Tap(engine::Vector2 point) {
        engine.GetInput().PressPointer(point);
        engine.GetInput().ReleasePointer(point);
        Run(1);
    }
    // On the dimmed overlay, beside the popup's window.
    void TapPopupOverlay() { Tap({40, 40}); }
    void TapPopupOption() {
        const engine::Rect rect =
            engine::EventSystem::ScreenRect(*popup->FindChild("Window")->FindChild("FirstOption"));
        Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }

    // First, because the log and the root object are made from it.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<TovixApp::OnboardingStateMachine> machine = brush_mounting_test::MakeFlow();
    engine::Container container;
    engine::SceneObject& root = engine.CreateObject("NavigationRoot");
    engine::SceneObject* screen = nullptr;
    engine::SceneObject* popup = nullptr;
    std::shared_ptr<MockBrushMountingValidator> mock;
    int frame = 0;
    std::vector<int> exitFrames;
    // Last, so it is destroyed first and its callback cannot outlive the frame list it writes to.
    engine::Subscription exits;
};

TEST_F(BrushMountingValidationTest, AGoodMountingFadesInTheBrushThenCompletesTheOnboardingOnce) {
    auto& check = Make({BrushMountingState::Good});
    // The mock answers Unknown until its 90th look, so 89 frames change nothing.
    Run(89);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(check.LastState(), BrushMountingState::Unknown);
    EXPECT_FLOAT_EQ(Alpha("CameraFeed"), 1.0f);

    Run(1); // the 90th look: Good
    EXPECT_TRUE(check.HasSucceeded());
    EXPECT_FALSE(check.ErrorDisplayTimer().IsRunning());
    EXPECT_EQ(Fader().FindChild("TitleText")->GetComponent<Havlora::LocalizedTextItem>()->ID(),
              TovixApp::BrushFader::SuccessTitleKey);
    EXPECT_EQ(Fader().FindChild("InstructionsText")->GetComponent<engine::Text>()->text, "");

    // 15 frames are 0.234 s of a 0.4545 s fade, about 52 percent, hence the tolerances.
    Run(15); // about half the fade
    EXPECT_NEAR(Alpha("CompleteToothbrush"), 0.5f, 0.05f);
    EXPECT_NEAR(Alpha("BrushOutline"), 0.25f, 0.03f);
    EXPECT_NEAR(Alpha("CameraFeed"), 0.5f, 0.05f);
    // After 29 frames 0.453 s have passed, just short of the end; the 30th brings 0.469 s and the
    // final values.
    Run(15); // 30 frames: past 0.4545 s
    EXPECT_FLOAT_EQ(Alpha("CompleteToothbrush"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("BrushOutline"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha("CameraFeed"), 0.0f);

    Run(10 * kFramesPerSecond);
    // 90 + 30 + 192 = 312. The run goes on far beyond that, so a second completion would add an
    // entry.
    EXPECT_FALSE(PopupShown());
    // The fade's 30 frames, then the 3 s message.
    EXPECT_EQ(exitFrames, std::vector<int>{90 + 30 + 3 * kFramesPerSecond});
    const auto errors = log.Errors();
    // The state is logged when it changes, not at each look, which is why one line is expected.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Brush mounting state: 'Good'"), 1);
}

TEST_F(BrushMountingValidationTest, APoorMountingShowsItsPopupForFiveSecondsThenTheNextResetLeadsToGood) {
    auto& check = Make({BrushMountingState::PoorMounting, BrushMountingState::Good});
    EXPECT_EQ(FramesUntilPopup(200), 90);
    EXPECT_EQ(PopupText(), "OnBoarding_BrushMountingValidation_PoorMounting");
    EXPECT_TRUE(PopupImage().ActiveSelf());
    EXPECT_EQ(PopupImage().GetComponent<engine::Image>()->sprite->Name(), "BrushMounting_PoorMounting");
    EXPECT_EQ(check.LastState(), BrushMountingState::PoorMounting);

    // The countdown started in the frame of the change and took its first tick there.
    Run(5 * kFramesPerSecond - 2);
    // The popup came in frame 90 with the countdown's first tick. 318 more make 319 of the 320
    // needed, so it still shows, and the next frame closes it.
    EXPECT_TRUE(PopupShown());
    Run(1);
    EXPECT_FALSE(PopupShown()); // the detection starts over
    EXPECT_EQ(check.LastState(), BrushMountingState::Unknown);
    // The reset starts a new count of 90 looks, after which the mock moves on to its second entry,
    // Good.
    Run(90);
    EXPECT_TRUE(check.HasSucceeded());
    EXPECT_FALSE(PopupShown());
}

TEST_F(BrushMountingValidationTest, WithoutAnyChangeTheUnknownPopupShowsFiveSecondsAfterEachReset) {
    // Unknown is also the state after a reset, so no change is ever seen and only the countdown
    // can bring up the popup.
    auto validator = std::make_shared<ScriptedValidator>([](int) { return BrushMountingState::Unknown; });
    Make(validator);
    EXPECT_EQ(FramesUntilPopup(1000), 5 * kFramesPerSecond);
    EXPECT_EQ(PopupText(), "OnBoarding_BrushMountingValidation_Unknown");
    // The popup stays for a further 320 frames; its closing resets the detection and starts the
    // next wait.
    Run(5 * kFramesPerSecond);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(FramesUntilPopup(1000), 5 * kFramesPerSecond);
    // One reset when the screen starts and one when the first popup closes; the second popup is
    // still open.
    EXPECT_EQ(validator->resets, 2);
    EXPECT_TRUE(exitFrames.empty());
}

TEST_F(BrushMountingValidationTest, ATapOnThePopupResetsTheDetectorAndItsOptionGoesBackToTheInstructions) {
    auto& check = Make({BrushMountingState::OnlyPlugged});
    ASSERT_EQ(FramesUntilPopup(200), 90);
    Run(10);
    // The reset runs before the frame's look, which is the first of the new count.
    TapPopupOverlay();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(check.LastState(), BrushMountingState::Unknown);
    EXPECT_EQ(mock->remainingCount, MockBrushMountingValidator::LooksBeforeState - 1);
    // The tap restarted the countdown and the same frame took one tick off: 5 s - 1/64 s =
    // 4.984375 s.
    EXPECT_FLOAT_EQ(check.ErrorDisplayTimer().RemainingDuration(), check.DelayBeforeErrorDisplay - kFrame);
    // 89 and not 90, since the tap's own frame already held the first look.
    EXPECT_EQ(FramesUntilPopup(200), 89); // the list wraps to OnlyPlugged again

    TapPopupOption();
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::BrushMountingAnimation);
    // Left, the screen checks nothing more while it is still shown.
    Run(6 * kFramesPerSecond);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(check.ErrorDisplayTimer().IsRunning());
    // Leaving resets the detector, and a full count six seconds later shows that it was not asked
    // again.
    EXPECT_EQ(mock->remainingCount, MockBrushMountingValidator::LooksBeforeState);
    EXPECT_EQ(mock->displayedState, BrushMountingState::Unknown);
}

TEST_F(BrushMountingValidationTest, AStateWithoutAnErrorShowsNoPopupAndStartsNoTimer) {
    // 7 has no named state, as the log line below shows by printing the number. It differs from
    // Unknown, so it still counts as a change.
    auto validator =
        std::make_shared<ScriptedValidator>([](int) { return static_cast<BrushMountingState>(7); });
    auto& check = Make(validator);
    Run(1);
    EXPECT_EQ(check.LastState(), static_cast<BrushMountingState>(7));
    EXPECT_FALSE(PopupShown());
    // Still the countdown the reset started, one frame down.
    EXPECT_FLOAT_EQ(check.ErrorDisplayTimer().RemainingDuration(), check.DelayBeforeErrorDisplay - kFrame);
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Brush mounting state: '7'"), errors.end());
}

TEST_F(BrushMountingValidationTest, MissingMapEntriesFallBackToUnknownsTextAndShowNoPicture) {
    auto& check = Make({BrushMountingState::BrushFacesDown});
    auto texts = std::make_shared<TovixApp::BrushMountingErrorTranslationMap>();
    texts->map.Add(BrushMountingState::Unknown, "unknown text");
    // Replaced before the first frame, so the popup finds these maps when it looks up the state at
    // frame 90.
    check.BrushMountingErrorTranslationMap = texts;
    check.BrushMountingErrorSpriteMap = std::make_shared<const TovixApp::BrushMountingErrorSpriteMap>();
    ASSERT_EQ(FramesUntilPopup(200), 90);
    EXPECT_EQ(PopupText(), "unknown text");
    // A text falls back to the entry for Unknown, but a picture has no fallback, so its object is
    // hidden instead of showing an unrelated image.
    EXPECT_FALSE(PopupImage().ActiveSelf());
    const auto errors = log.Errors();
    EXPECT_NE(
        std::find(errors.begin(), errors.end(), "No translation for brush mounting state 'BrushFacesDown'"),
        errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "No sprite for brush mounting state 'BrushFacesDown'"),
              errors.end());
}

TEST_F(BrushMountingValidationTest, OnceGoodTheCheckStopsSoALaterChangeNeitherShowsAPopupNorCompletesAgain) {
    // Odd looks give Good and even ones PoorMounting, so a single look too many would register as
    // a change and raise the popup.
    auto validator = std::make_shared<ScriptedValidator>(
        [](int look) { return look % 2 == 1 ? BrushMountingState::Good : BrushMountingState::PoorMounting; });
    auto& check = Make(validator);
    Run(5 * kFramesPerSecond);
    EXPECT_TRUE(check.HasSucceeded());
    EXPECT_EQ(validator->looks, 1);
    EXPECT_FALSE(PopupShown());
    // Good comes at the first look: 1 + 30 + 192 = 223, well within the 320 frames run.
    EXPECT_EQ(exitFrames, std::vector<int>{1 + 30 + 3 * kFramesPerSecond});
    TapPopupOverlay(); // no fresh detection either
    Run(kFramesPerSecond);
    // Only the reset from the screen's start; after success a tap on the overlay adds none.
    EXPECT_EQ(validator->resets, 1);
    EXPECT_EQ(exitFrames.size(), 1u);
}

TEST_F(BrushMountingValidationTest, WithoutItsServicesTheScreenRefusesToBeInjected) {
    // Built without the container so that the bindings can be passed by hand. The validator is
    // valid, which ties the exception to the null state machine.
    BrushMountingValidationController controller;
    EXPECT_THROW(controller.InjectBindings(nullptr, std::make_shared<MockBrushMountingValidator>()),
                 std::invalid_argument);
}

} // namespace
