/*
 * Checks the building blocks from which the onboarding screens are made: where they land on the
 * canvas, how they react to taps and which texts they show. Each test adds controls below a shared
 * root, runs a frame, then reads screen rectangles or component state. Taps go through the
 * engine's input at the centre of a control's rectangle, so they exercise layout and hit testing
 * together with the control itself.
 */
#include "app/onboarding/ScreenKit.h"

#include <gtest/gtest.h>

#include "app/onboarding/OnboardingFixture.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/popups/ChoicePopup.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::ScreenKit;
using Area = ScreenKit::Area;

struct ScreenKitTest : ScreenFixture {
    // Built as a member initialiser, after the base fixture has made the canvas and before a test
    // body adds controls to it.
    engine::SceneObject& root = ScreenKit::ScreenRoot(canvas, "SomeScreen");

    // Press and release are both queued before the single tick, so a whole click has to be
    // recognised within one frame.
    void Tap(engine::Vector2 at) {
        engine.GetInput().PressPointer(at);
        engine.GetInput().ReleasePointer(at);
        engine.Tick(kStep);
    }
    static engine::Vector2 Centre(const engine::SceneObject& object) {
        const engine::Rect rect = engine::EventSystem::ScreenRect(object);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
};

TEST_F(ScreenKitTest, AreasAreMeasuredFromTheTopLeftOfTheParent) {
    auto& button = ScreenKit::Button(root, "getStartedButton", "onboarding_welcome_get_started",
                                     Area{100, 200, 300, 120});
    auto& group = ScreenKit::Group(root, "Keyboard", Area{50, 1000, 600, 600});
    auto& inner = ScreenKit::Image(group, "Key", engine::Color::White(), Area{10, 20, 30, 40});
    engine.Tick(kStep);
    EXPECT_EQ(engine::EventSystem::ScreenRect(root), (engine::Rect{0, 0, 1080, 1920}));
    // Areas count down from the top of the parent, screen rectangles count up from the bottom of
    // the 1920 high canvas. A top of 200 and a height of 120 therefore give y = 1920 - 200 - 120 =
    // 1600.
    EXPECT_EQ(engine::EventSystem::ScreenRect(button.Object()),
              (engine::Rect{100, 1920 - 200 - 120, 300, 120}));
    // Nested offsets add up before the flip: x is 50 + 10 = 60, the top is 1000 + 20 = 1020, and y
    // is 1920 - 1020 - 40 = 860.
    EXPECT_EQ(engine::EventSystem::ScreenRect(inner.Object()), (engine::Rect{60, 1920 - 1020 - 40, 30, 40}));
    EXPECT_NE(root.GetComponent<engine::CanvasGroup>(), nullptr);
    ASSERT_NE(root.GetComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(root.GetComponent<engine::Animator>()->HasParameter("In"));
    EXPECT_TRUE(root.GetComponent<engine::Animator>()->HasParameter("Out"));
    // Passing false as the last argument builds a root without an animator, for a screen that has
    // no In and Out transitions.
    EXPECT_EQ(ScreenKit::ScreenRoot(canvas, "Still", false).GetComponent<engine::Animator>(), nullptr);
}

TEST_F(ScreenKitTest, ControlsReactToTapsAndShowTheirTranslations) {
    auto& button =
        ScreenKit::Button(root, "loginButton", "onboarding_error_button_login", Area{100, 100, 400, 120});
    auto& toggle =
        ScreenKit::Toggle(root, "TermsToggle", "onboarding_error_button_ok", Area{100, 400, 600, 80});
    auto& field =
        ScreenKit::Field(root, "EmailInput", "onboarding_error_button_cancel", Area{100, 700, 800, 120});
    auto& label = ScreenKit::Label(root, "Title", "onboarding_welcome_title", Area{100, 1000, 800, 100});
    int clicks = 0;
    // The handler refers to the local counter; the connection is declared after it and so is
    // destroyed before it.
    const auto clicked = button.onClick.Connect([&] { ++clicks; });
    engine.Tick(kStep);

    EXPECT_EQ(button.Object().FindChild("Text")->GetComponent<engine::Text>()->text, "Log in");
    EXPECT_EQ(toggle.Object().FindChild("Label")->GetComponent<engine::Text>()->text, "OK");
    EXPECT_EQ(label.text, "Welcome!");
    // The field holds its texts by weak reference, so this must be an assertion that stops the
    // test before lock() is dereferenced.
    ASSERT_FALSE(field.placeholder.expired());
    EXPECT_EQ(field.placeholder.lock()->text, "Cancel");

    Tap(Centre(button.Object()));
    EXPECT_EQ(clicks, 1);
    Tap(Centre(toggle.Object()));
    EXPECT_TRUE(toggle.isOn);
    Tap(Centre(field.Object()));
    EXPECT_TRUE(field.isFocused);
    // Text set from code must also reach the component that draws it, not just the field's own
    // value.
    field.SetText("ada@example.test");
    EXPECT_EQ(field.textComponent.lock()->text, "ada@example.test");
}

TEST_F(ScreenKitTest, ThePopupStartsHiddenAndShowsItsKeys) {
    auto& popup = ScreenKit::ChoicePopupOn(root, "ErrorPopup");
    engine.Tick(kStep);
    engine::SceneObject& window = *popup.Object().FindChild("Window");
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(popup.Object().FindChild("Overlay")->ActiveSelf());

    int chosen = 0;
    // A single option is passed, so the window has to hide its second button instead of leaving it
    // without text.
    popup.Show(
        "onboarding_error_title", "onboarding_error_unknown_content",
        TovixCore::ChoicePopup::PopupOptionDescriptor("onboarding_error_button_ok", [&] { ++chosen; }));
    engine.Tick(kStep);
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_EQ(window.FindChild("Title")->GetComponent<engine::Text>()->text, "Something went wrong");
    EXPECT_FALSE(window.FindChild("SecondOption")->ActiveSelf());
    // The tap needs the frame that ran after Show, because the button's rectangle is looked up on
    // the window that has just become active.
    Tap(Centre(*window.FindChild("FirstOption")));
    EXPECT_EQ(chosen, 1);
}

} // namespace
