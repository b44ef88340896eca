#include "app/onboarding/WelcomeController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingFixture.h"
#include "app/onboarding/ScreenKit.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;

struct WelcomeControllerTest : ScreenFixture {
    engine::SceneObject& welcome =
        Show(TovixApp::WelcomeController::Template(), {OnboardingEvents::InitializeEvent});

    bool Click(const std::string& name) {
        return Find(welcome, name).GetComponent<engine::Button>()->Click();
    }
    // A tap on the login sentence where the frame shows `color`, read at the end of the frame.
    void TapLogin(engine::Color color) {
        screen->Frame().SetPixel(300, 250, color);
        engine::Touch touch;
        touch.position = {295, 245};
        engine.GetInput().SetTouches({touch});
        EXPECT_TRUE(Click("loginButton"));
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
    TapLogin(engine::Color{0.97f, 0.97f, 1.0f, 1});
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);
    EXPECT_TRUE(analytics->calls.empty());

    TapLogin(TovixApp::ScreenKit::Accent);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Login);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{"ScreenEngagement|GoToLoginFromHome"});
}

TEST_F(WelcomeControllerTest, TheChinaBuildLogsInBySms) {
    switches.china->china = true;
    TapLogin(TovixApp::ScreenKit::Accent);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::SMSLogin);
}

TEST_F(WelcomeControllerTest, WithoutTheLinkTheLoginButtonDoesNothing) {
    auto* controller = welcome.GetComponent<TovixApp::WelcomeController>();
    controller->clickTextByColor.reset();
    TapLogin(TovixApp::ScreenKit::Accent);
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::Welcome);
}

} // namespace
