/*
 * Drives the SMS login screen as a user would: it types a number and a code, presses buttons and
 * lets frames pass while the backend answers. The fixture switches the China build on before it
 * opens the screen, and most flows go through SendCode, which leaves a valid number and the texted
 * code in the fields. Ready then tells whether the screen has taken back its controls after a
 * request. Analytics codes build up in the fixture until TakeCodes removes them, so a test drains
 * them before the step it wants to measure.
 */
#include "app/onboarding/SMSLoginController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountScreensFixture.h"

namespace {

using accounts_test::AccountScreensFixture;
using accounts_test::Codes;
using TovixApp::OnboardingAnalyticsEvent;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using Names = std::vector<std::string>;

constexpr const char* kPhone = "13800138000";

int Code(OnboardingAnalyticsEvent code) {
    return static_cast<int>(code);
}

class SMSLoginTest : public AccountScreensFixture {
protected:
    SMSLoginTest() {
        china->china = true;
        Open(OnboardingScreens::SMSLogin);
    }

    // Reads the code straight from the backend, so the two frames must pass first for the request
    // to be handled. If no code was sent, the field gets "none" and the login that follows is the
    // step that fails.
    void SendCode(const std::string& phone = kPhone) {
        Type("PhoneNumberField", phone);
        Press("SmsSendButton");
        Frames(2);
        Type("ValidationCodeField", Backend().SentSMSCode(phone).value_or("none"));
    }
    // The screen counts as ready when the button is back, the loader is gone and the fields are
    // both opaque and interactable. The exact comparison with 1.0f keeps a fade that is still
    // running from passing as ready.
    bool Ready() const {
        return Shown("loginButton") && !Shown("loginLoader") && Alpha("Fields") == 1.0f &&
               Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
};

TEST_F(SMSLoginTest, ACodeIsTextedOnlyToANumberAndTheScreenWaitsForIt) {
    Press("SmsSendButton");
    EXPECT_EQ(ShakingOf({"PhoneNumberField"}), Names{"PhoneNumberField"});
    EXPECT_EQ(Requests("RequestSMSCode"), 0u);

    Type("PhoneNumberField", kPhone);
    Press("SmsSendButton");
    EXPECT_EQ(LastRequest("RequestSMSCode"), Names{kPhone});
    EXPECT_FALSE(Shown("loginButton"));
    EXPECT_TRUE(Shown("loginLoader"));
    Frames(2);
    EXPECT_TRUE(Ready());
}

// The refused codes have five and seven characters, while "abcdef" with six does not shake: the
// screen checks the length here and leaves the content to the backend.
TEST_F(SMSLoginTest, WrongEntriesShakeAndSendNothing) {
    const struct {
        const char* phone;
        const char* code;
        Names shaking;
    } cases[] = {
        {"", "12345", {"PhoneNumberField", "ValidationCodeField"}},
        {kPhone, "1234567", {"ValidationCodeField"}},
        {"", "abcdef", {"PhoneNumberField"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.code);
        Frames(10); // the shakes before end
        Type("PhoneNumberField", c.phone);
        Type("ValidationCodeField", c.code);
        EXPECT_TRUE(Press("loginButton"));
        EXPECT_EQ(ShakingOf({"PhoneNumberField", "ValidationCodeField"}), c.shaking);
        EXPECT_TRUE(Ready());
    }
    // Checked after the loop, so one count covers the three cases together.
    EXPECT_EQ(Requests("LoginWithSMS"), 0u);
}

TEST_F(SMSLoginTest, TheTextedCodeLogsInAndEndsTheOnboarding) {
    auto& store = Backend().Store();
    const auto account = store.CreateAccount("", kPhone);
    // The account needs a current profile before the login, because the test ends by expecting the
    // connector to have one.
    store.SetCurrentProfile(account, store.AddProfile(account, "Ada", 7));
    SendCode();
    Press("loginButton");
    EXPECT_EQ(Requests("LoginWithSMS"), 1u);
    EXPECT_FALSE(Shown("loginButton"));
    Frames(2);
    EXPECT_NE(connector->CurrentProfile(), nullptr);
    EXPECT_EQ(exits, 1);
}

TEST_F(SMSLoginTest, ANumberWithoutAccountOffersSignUpKeepingTheNumber) {
    SendCode();
    // Drops the codes reported while the SMS was requested, so the next TakeCodes holds what the
    // failed login reported.
    TakeCodes();
    Press("loginButton");
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "NoAccountRegistered_title");
    EXPECT_EQ(TakeCodes(), Codes{Code(OnboardingAnalyticsEvent::PopupEngagement_OpenNonexistentUserId)});
    EXPECT_TRUE(Ready());
    EXPECT_THAT(log.Errors(), ::testing::Contains("Login failure: NoAccountRegistered"));

    EXPECT_TRUE(PressPopup("FirstOption"));
    EXPECT_EQ(TakeCodes(),
              Codes{Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToGetStartedAfterInvalidUserId)});
    EXPECT_EQ(state->PhoneNumber, kPhone);
    // Welcome, then on to the SMS account screen, which has the number.
    ASSERT_EQ(Current(), OnboardingScreens::Welcome);
    SignUpFromWelcome();
    ASSERT_EQ(Current(), OnboardingScreens::SMSAccountCreation);
    EXPECT_EQ(Typed("PhoneNumberField"), kPhone);
}

TEST_F(SMSLoginTest, AWrongCodeShowsTheShortPopup) {
    auto& store = Backend().Store();
    store.CreateAccount("", kPhone);
    SendCode();
    // Replaces the valid code with another of six characters, which passes the length check and
    // reaches the backend. The account exists, so the code is the reason for the refusal.
    Type("ValidationCodeField", "zzzzzz");
    TakeCodes();
    Press("loginButton");
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "WrongOrMissingPassword_title");
    // Unlike the popup for a missing account, this one reports no analytics code, neither when it
    // opens nor when it is closed.
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_TRUE(PressPopup("SecondOption"));
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_EQ(Current(), OnboardingScreens::SMSLogin);
    EXPECT_TRUE(Ready());
}

TEST_F(SMSLoginTest, NoAnswerWithinTheTimeLimitMakesTheScreenReadyWithTheUnknownPopup) {
    // With the backend detached no code can be texted, so both fields are filled by hand instead
    // of through SendCode.
    Backend().Detach();
    Type("PhoneNumberField", kPhone);
    Type("ValidationCodeField", "123456");
    Press("loginButton");
    // Pins the limit to the frame: after 199 frames the screen still waits, and the 200th gives
    // the controls back and opens the popup.
    Frames(199);
    EXPECT_FALSE(Ready());
    Frames(1);
    EXPECT_TRUE(Ready());
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "UnknownError_title");
}

} // namespace
