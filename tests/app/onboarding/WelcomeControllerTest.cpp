/*
 * Tests the welcome screen and its two ways out: the start button, and a login link that is part
 * of a sentence and is recognised by the colour painted under the finger. PointOnSentence searches
 * a rendered frame for a spot with or without that colour, and Tap sends a pointer there and runs
 * the frames the check needs. The outcome is read from the state machine's current screen and from
 * the recorded analytics calls.
 */
#include "app/onboarding/WelcomeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingFixture.h"
#include "app/onboarding/ScreenKit.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;

struct WelcomeControllerTest : ScreenFixture {
    engine::SceneObject& welcome =
        Show(TovixApp::WelcomeController::Template(), {OnboardingEvents::InitializeEvent});

    // Clicks the button component directly, without pointer or hit testing, so a click can still
    // be made after the flow has moved on.
    bool Click(const std::string& name) {
        return Find(welcome, name).GetComponent<engine::Button>()->Click();
    }

    // A point of the login sentence whose square holds the link's letters (onLink) or none of
    // them, in the frame as the engine paints it.
    engine::Vector2 PointOnSentence(bool onLink) {
        // The frame has to be requested before the tick that paints it; the pixels read below then
        // match the current layout.
        screen->RequestFrame();
        engine.Tick(kStep);
        const engine::Rect area = engine::EventSystem::ScreenRect(Find(welcome, "LoginText"));
        const engine::Texture2D& frame = screen->Frame();
        // Steps of 2 are fine enough to meet the thin strokes of the letters, and the scan stops
        // 10 short of the far edges to keep the tested square within the sentence.
        for (float y = area.y; y + 10 < area.y + area.height; y += 2) {
            for (float x = area.x; x + 10 < area.x + area.width; x += 2) {
                const bool hit = TovixApp::LaunchActionByClickedColor::SquareHasColor(
                    frame, {x, y}, TovixApp::ScreenKit::Accent);
                if (hit == onLink) {
                    return {x, y};
                }
            }
        }
        // This marks the test as failed without stopping it, so the caller goes on with a default
        // point.
        ADD_FAILURE() << "no such point on the sentence";
        return {};
    }
    // A finger down and up there, then the frame the check reads.
    void Tap(engine::Vector2 at) {
        engine.GetInput().PressPointer(at);
        engine.GetInput().ReleasePointer(at);
        engine.Tick(kStep);
        engine.Tick(kStep);
    }
};

TEST_F(WelcomeControllerTest, TheTemplateNamesItsControlsAndShowsItsTexts) {
    auto* controller = welcome.GetComponent<TovixApp::WelcomeController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Screen(), OnboardingScreens::Welcome);
    EXPECT_FALSE(controller->getStartedButton.expired());
    EXPECT_FALSE(controller->loginButton.expired());
    ASSERT_FALSE(controller->clickTextByColor.expired());
    // The colour looked for must equal the one in the sentence's markup below; if they drift
    // apart, no tap on the link would match.
    EXPECT_EQ(controller->clickTextByColor.lock()->ClickableColor, TovixApp::ScreenKit::Accent);
    EXPECT_EQ(Find(welcome, "getStartedButton").FindChild("Text")->GetComponent<engine::Text>()->text,
              "Get started");
    EXPECT_EQ(Find(welcome, "LoginText").GetComponent<engine::Text>()->text,
              "Already have an account? <color=#0099D9>Log in</color>");
}

TEST_F(WelcomeControllerTest, GetStartedGoesToTheAgeCheckOnce) {
    EXPECT_TRUE(Click("getStartedButton"));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AgeCheck);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"ScreenEngagement|GoToAgeCheck"});

    // A second tap as the screen leaves is dropped by the flow (the code is still reported).
    EXPECT_TRUE(Click("getStartedButton"));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AgeCheck);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WelcomeControllerTest, TheLoginLinkActsOnlyOnItsColour) {
    // The miss comes first, while the welcome screen is still current, so the same screen can then
    // take the tap that counts.
    Tap(PointOnSentence(false));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);
    EXPECT_TRUE(analytics->calls.empty());

    Tap(PointOnSentence(true));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Login);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"ScreenEngagement|GoToLoginFromHome"});
}

TEST_F(WelcomeControllerTest, TheChinaBuildLogsInBySms) {
    // The switch is set after the fixture has already shown the screen, so this passes only if the
    // destination is chosen when the link is tapped.
    switches.china->china = true;
    Tap(PointOnSentence(true));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::SMSLogin);
}

TEST_F(WelcomeControllerTest, WithoutTheLinkTheLoginButtonDoesNothing) {
    auto* controller = welcome.GetComponent<TovixApp::WelcomeController>();
    // Clears the controller's reference while the coloured sentence stays on the screen. The tap
    // hits the same letters as before, but no longer leads anywhere.
    controller->clickTextByColor.reset();
    Tap(PointOnSentence(true));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);
}

} // namespace
