/*
 * Drives the login and inbox screens as a user would, by typing, pressing and tapping on named
 * objects, then stepping frames until the backend's answer shows. Steps are judged by the screen
 * reached, the popup, the requests recorded and the analytics codes. Codes gather until TakeCodes
 * hands them over, so a test drains them before the step it wants to compare. One fixture starts
 * on the login screen; the other logs in first and starts on the inbox screen. With the backend
 * detached, the outcome comes from Fail or from the time limit.
 */
#include "app/onboarding/EmailLoginController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountScreensFixture.h"
#include "app/onboarding/CheckYourInboxController.h"

namespace {

using accounts_test::AccountScreensFixture;
using accounts_test::Codes;
using Havlora::ConnectionErrorID;
using TovixApp::OnboardingAnalyticsEvent;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using Names = std::vector<std::string>;

constexpr const char* kEmail = "parent@example.test";

int Code(OnboardingAnalyticsEvent code) {
    return static_cast<int>(code);
}

class EmailLoginTest : public AccountScreensFixture {
protected:
    EmailLoginTest() { Open(OnboardingScreens::Login); }

    // No frame passes in here, so a caller sees the screen as it is right after the press, before
    // an answer has arrived. The result of Press is left unchecked.
    void AskForLink(const std::string& email = kEmail) {
        Type("EmailField", email);
        Press("loginButton");
    }
    // Ready and Waiting are not opposites: each demands all four signs, the button, the loader,
    // the dimming and the input lock, so a screen that switched only some of them fails both.
    bool Ready() const {
        return Shown("loginButton") && !Shown("loginLoader") && Alpha("Fields") == 1.0f &&
               Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
    bool Waiting() const {
        return !Shown("loginButton") && Shown("loginLoader") && Alpha("Fields") == 0.5f &&
               !Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
};

TEST_F(EmailLoginTest, ARefusedAddressShakesTheFieldAndTheLoginAreaAndAsksNothing) {
    EXPECT_TRUE(Ready());
    for (const char* email : {"a@b.c", "nobody.example", ""}) {
        SCOPED_TRACE(email);
        // Without the wait, the second and third pass could succeed on a shake left over from the
        // pass before.
        Frames(10); // the shakes before end
        AskForLink(email);
        EXPECT_EQ(ShakingOf({"EmailField", "LoginArea"}), (Names{"EmailField", "LoginArea"}));
        EXPECT_TRUE(Ready());
    }
    EXPECT_EQ(Requests("RequestMagicLink"), 0u);
    EXPECT_EQ(state->Email, "");
}

TEST_F(EmailLoginTest, TheLinkSentLeadsToTheInboxScreenWhichSendsAgainToTheSameAddress) {
    // The account has to exist first; for an unknown address the backend answers with a popup
    // instead of the inbox screen.
    Backend().Store().CreateAccount(kEmail, "");
    TakeCodes();
    AskForLink();
    EXPECT_EQ(LastRequest("RequestMagicLink"), Names{kEmail});
    EXPECT_EQ(state->Email, kEmail);
    EXPECT_TRUE(Waiting());

    Frames(2);
    EXPECT_EQ(TakeCodes(), Codes{Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToCheckYourInbox)});
    EXPECT_EQ(Current(), OnboardingScreens::CheckInbox);
    Settle();
    EXPECT_EQ(Alpha("emailSentMessage"), 0.0f);

    // The login sent the first request, so two presses bring the count to 3. The second press also
    // proves that the button works again after the first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Press("requestNewTovixLinkButton"));
    }
    EXPECT_EQ(Requests("RequestMagicLink"), 3u);
    EXPECT_EQ(LastRequest("RequestMagicLink"), Names{kEmail});
    EXPECT_EQ(TakeCodes(), (Codes{Code(OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain),
                                  Code(OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain)}));
    EXPECT_EQ(Alpha("emailSentMessage"), 1.0f);
    EXPECT_TRUE(Shown("requestNewTovixLinkButton"));
}

TEST_F(EmailLoginTest, EachFailureCodeHasItsPopupAndItsWayBackToSignUp) {
    // The code lists hold what each moment adds: opened when the popup appears, first and second
    // when the button of that rank is pressed. A popup with one button has only the first, which
    // closes it and adds no code.
    const struct {
        ConnectionErrorID error;
        bool twoButtons;
        Codes opened, first, second;
    } cases[] = {
        {ConnectionErrorID::NoAccountRegistered,
         true,
         {Code(OnboardingAnalyticsEvent::PopupEngagement_OpenNonexistentUserId)},
         {Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedAfterInvalidUserId)},
         {Code(OnboardingAnalyticsEvent::PopupDisengagement_CloseInvalidUserId)}},
        {ConnectionErrorID::AccountIsNotValid,
         true,
         {Code(OnboardingAnalyticsEvent::PopupEngagement_OpenNonexistentUserId)},
         {Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedAfterInvalidUserId)},
         {Code(OnboardingAnalyticsEvent::PopupDisengagement_CloseInvalidUserId)}},
        {ConnectionErrorID::WrongOrMissingPassword,
         true,
         {},
         {Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedBeforeLogingIn)},
         {}},
        {ConnectionErrorID::UnknownError, false, {}, {}, {}},
    };
    // Only the failures below answer.
    Backend().Detach();
    for (const auto& c : cases) {
        const std::string name(Havlora::ToString(c.error));
        SCOPED_TRACE(name);
        // Passes end on different screens, Welcome after a two-button row and Login after a
        // one-button row, so each starts by opening Login anew.
        Open(OnboardingScreens::Login);
        TakeCodes();
        AskForLink();
        Fail(c.error);
        EXPECT_THAT(log.Errors(), ::testing::Contains("Login failure: " + name));
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(PopupTitle(), name + "_title");
        EXPECT_EQ(PopupHasSecondButton(), c.twoButtons);
        EXPECT_TRUE(Ready());
        EXPECT_EQ(TakeCodes(), c.opened);
        EXPECT_TRUE(PressPopup(c.twoButtons ? "SecondOption" : "FirstOption"));
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(TakeCodes(), c.twoButtons ? c.second : Codes{});
        EXPECT_EQ(Current(), OnboardingScreens::Login);
        if (!c.twoButtons) {
            continue;
        }
        // The popup is closed by now, so the failure is raised again to try its first button. The
        // new address shows that the state follows the latest attempt.
        AskForLink("other@example.test");
        Fail(c.error);
        TakeCodes();
        EXPECT_TRUE(PressPopup("FirstOption"));
        EXPECT_EQ(TakeCodes(), c.first);
        EXPECT_EQ(Current(), OnboardingScreens::Welcome);
        EXPECT_EQ(state->Email, "other@example.test");
    }
}

TEST_F(EmailLoginTest, AnAddressWithoutAccountOnTheBackendOffersSignUp) {
    AskForLink("stranger@example.test");
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "NoAccountRegistered_title");
    EXPECT_TRUE(Ready());
}

TEST_F(EmailLoginTest, TheAddressFollowsTheParentBetweenSignUpAndLogin) {
    Open(OnboardingScreens::AccountCreation);
    Type("EmailField", "ada@example.test");
    Tap(PointOn("LoginText", true));
    ASSERT_EQ(Current(), OnboardingScreens::Login);
    EXPECT_EQ(Typed("EmailField"), "ada@example.test");

    // Tapped beside the sign-up link: nothing.
    Type("EmailField", "ben@example.test");
    TakeCodes();
    Tap(PointOn("SignUpText", false));
    EXPECT_EQ(Current(), OnboardingScreens::Login);
    EXPECT_TRUE(TakeCodes().empty());

    Tap(PointOn("SignUpText", true));
    EXPECT_EQ(TakeCodes(),
              Codes{Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedBeforeLogingIn)});
    ASSERT_EQ(Current(), OnboardingScreens::Welcome);
    // The address has to survive the Welcome screen in between, as the link does not lead straight
    // to the sign-up form.
    SignUpFromWelcome();
    ASSERT_EQ(Current(), OnboardingScreens::AccountCreation);
    EXPECT_EQ(Typed("EmailField"), "ben@example.test");
}

TEST_F(EmailLoginTest, NoAnswerWithinTheTimeLimitMakesTheScreenReadyWithTheUnknownPopup) {
    Backend().Detach();
    AskForLink();
    // The limit is pinned to one frame: after 199 the screen still waits, and the 200th ends it.
    Frames(199);
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(PopupOpen());
    Frames(1);
    EXPECT_TRUE(Ready());
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "UnknownError_title");
    EXPECT_FALSE(PopupHasSecondButton());
    EXPECT_THAT(log.Errors(), ::testing::Contains("Login failure: UnknownError"));
}

class CheckInboxTest : public AccountScreensFixture {
protected:
    // The profile is made current before the login because the test of the opened link expects the
    // connector to have one. The subscription is made before any link is opened, so no login
    // escapes the count.
    CheckInboxTest() {
        auto& store = Backend().Store();
        const auto account = store.CreateAccount(kEmail, "");
        store.SetCurrentProfile(account, store.AddProfile(account, "Ada", 7));
        linked_ = connector->OnConnectedFromMagicLink().Connect([this] { ++linkLogins; });
        Open(OnboardingScreens::Login);
        Type("EmailField", kEmail);
        Press("loginButton");
        Frames(2);
        Settle();
    }
    // Frames until the connector has logged in through a link that many times.
    void UntilLinkLogins(int count) {
        // The bound of 20 frames turns a login that does not come into a failure, not an endless
        // loop. The count is a total since the fixture was built, and ASSERT leaves only this
        // helper, so the calling test goes on.
        for (int i = 0; i < 20 && linkLogins < count; ++i) {
            Frames(1);
        }
        ASSERT_EQ(linkLogins, count);
    }

    int linkLogins = 0;

private:
    engine::Subscription linked_;
};

TEST_F(CheckInboxTest, TheScreenWaitsWithItsMessageHidden) {
    ASSERT_EQ(Current(), OnboardingScreens::CheckInbox);
    EXPECT_EQ(Alpha("emailSentMessage"), 0.0f);
    EXPECT_TRUE(Shown("requestNewTovixLinkButton"));
    EXPECT_FALSE(Shown("loadingText"));
}

TEST_F(CheckInboxTest, TheOpenedLinkEndsTheOnboardingOneFrameLaterAndOnlyOnce) {
    ASSERT_TRUE(Backend().OpenMagicLink(kEmail));
    UntilLinkLogins(1);
    EXPECT_NE(connector->CurrentProfile(), nullptr);
    EXPECT_FALSE(Shown("requestNewTovixLinkButton"));
    EXPECT_TRUE(Shown("loadingText"));
    EXPECT_EQ(exits, 0);
    Frames(1);
    EXPECT_EQ(exits, 1);

    // A second link opened while the screen is still shown logs in again; the onboarding is not
    // left twice.
    connector->RequestMagicLink(kEmail);
    Frames(2);
    ASSERT_TRUE(Backend().OpenMagicLink(kEmail));
    UntilLinkLogins(2);
    // Two frames, as the first exit took one: a second exit would have shown by now.
    Frames(2);
    EXPECT_EQ(exits, 1);
}

} // namespace
