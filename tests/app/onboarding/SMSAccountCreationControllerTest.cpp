/*
 * Runs the SMS account creation screen against a simulated backend, from asking for a code to the
 * created account, the switch to login or the time limit. Tests type and press as a user would,
 * look at the screen while a request is pending, then let frames pass for the answer to arrive.
 * Requests and analytics codes are recorded along the way and compared at each step.
 */
#include "app/onboarding/SMSAccountCreationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountScreensFixture.h"
#include "bridge/brushing/Brushing.h"
#include "game/profiles/TovixProfile.h"

namespace {

using accounts_test::AccountScreensFixture;
using accounts_test::Codes;
using Havlora::ConnectionErrorID;
using TovixApp::OnboardingAnalyticsEvent;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using Names = std::vector<std::string>;

constexpr const char* kPhone = "13800138000";

// The recorded analytics codes are plain ints, so the enum value is converted for comparison.
int Code(OnboardingAnalyticsEvent code) {
    return static_cast<int>(code);
}

class SMSAccountCreationTest : public AccountScreensFixture {
protected:
    // The build and the profile are set before the screen opens. Zoe, green and 6 differ from the
    // offline child's values used below, so a test can tell which source a value came from.
    SMSAccountCreationTest() {
        china->china = true;
        state->RecordProfile("Zoe", "green", 6);
        Open(OnboardingScreens::SMSAccountCreation);
    }

    // The code texted to the number and typed in, the agreements ticked.
    void Fill(const std::string& phone = kPhone) {
        Type("PhoneNumberField", phone);
        Press("SmsSendButton");
        Frames(2);
        // The code exists only once the backend has answered, hence the frames above. Without one,
        // "none" is typed: at four characters it fails the length check and shows up as a shaking
        // field.
        Type("ValidationCodeField", Backend().SentSMSCode(phone).value_or("none"));
        Tick("ToggleTerm");
        Tick("TogglePolicy");
    }
    bool FieldsReady() const {
        return Alpha("Fields") == 1.0f && Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
    // The idle state: nothing dimmed, no loader, both ways onward open. A request that ends, well
    // or badly, has to bring the screen back to it.
    bool Ready() const {
        return FieldsReady() && Shown("AccountCreationButton") && Interactable("AccountCreationButton") &&
               !Shown("AccountCreationLoader") && Interactable("LoginButton");
    }
};

TEST_F(SMSAccountCreationTest, ACodeIsTextedOnlyToANumber) {
    EXPECT_TRUE(Ready());
    Press("SmsSendButton");
    EXPECT_EQ(ShakingOf({"PhoneNumberField"}), Names{"PhoneNumberField"});
    EXPECT_EQ(Requests("RequestSMSCode"), 0u);

    Type("PhoneNumberField", kPhone);
    Press("SmsSendButton");
    EXPECT_EQ(LastRequest("RequestSMSCode"), Names{kPhone});
    // Waiting for the code: the fields dimmed, neither account nor login may be asked for.
    EXPECT_EQ(Alpha("Fields"), 0.5f);
    EXPECT_FALSE(Interactable("AccountCreationButton"));
    EXPECT_FALSE(Interactable("LoginButton"));
    // Asking for a code only disables this button; the loader takes its place only while an
    // account is being created.
    EXPECT_TRUE(Shown("AccountCreationButton"));
    Frames(2);
    EXPECT_TRUE(Ready());
    EXPECT_TRUE(Backend().SentSMSCode(kPhone).has_value());
}

TEST_F(SMSAccountCreationTest, WrongEntriesShakeAndSendNothing) {
    const struct {
        const char* phone;
        const char* code;
        bool terms;
        bool policy;
        // The fields expected to shake. The first case lists all four, so one wrong entry must not
        // hide the others.
        Names shaking;
    } cases[] = {
        {"",
         "12345",
         false,
         false,
         {"PhoneNumberField", "ValidationCodeField", "ToggleTerm", "TogglePolicy"}},
        {kPhone, "1234567", true, true, {"ValidationCodeField"}},
        {kPhone, "12345", true, true, {"ValidationCodeField"}},
        {"", "abcdef", true, true, {"PhoneNumberField"}},
        {kPhone, "abcdef", true, false, {"TogglePolicy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.code);
        // Opened anew for each case, so that no shake, text or tick carries over from the previous
        // one.
        Open(OnboardingScreens::SMSAccountCreation);
        Type("PhoneNumberField", c.phone);
        Type("ValidationCodeField", c.code);
        Tick("ToggleTerm", c.terms);
        Tick("TogglePolicy", c.policy);
        // The button accepts the press even with wrong entries; the checks run afterwards and keep
        // the request from being sent.
        EXPECT_TRUE(Press("AccountCreationButton"));
        EXPECT_EQ(ShakingOf({"PhoneNumberField", "ValidationCodeField", "ToggleTerm", "TogglePolicy"}),
                  c.shaking);
        EXPECT_TRUE(Ready());
    }
    // Counted once after the loop, so a request sent in any of the cases fails here.
    EXPECT_EQ(Requests("CreateAccountWithSMS"), 0u);
}

TEST_F(SMSAccountCreationTest, ASixLetterCodeIsSentAndTheBackendJudgesIt) {
    Type("PhoneNumberField", kPhone);
    // Six characters pass the screen's own length check, although no code was ever requested for
    // this number. The refusal therefore comes from the backend, as a popup rather than a shake.
    Type("ValidationCodeField", "abcdef");
    Tick("ToggleTerm");
    Tick("TogglePolicy");
    Press("AccountCreationButton");
    EXPECT_EQ(Requests("CreateAccountWithSMS"), 1u);
    EXPECT_TRUE(Shown("AccountCreationLoader"));
    EXPECT_FALSE(Shown("AccountCreationButton"));
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "WrongOrMissingPassword_title");
    EXPECT_TRUE(Ready());
}

TEST_F(SMSAccountCreationTest, TheAccountTakesTheOfflineChildAndLeavesTheOnboarding) {
    const auto localProfiles = scene.Resolve<Havlora::LocalProfileSaveUtils>();
    // The saved child, Léo aged 4, takes precedence over the recorded Zoe aged 6 for the name and
    // age sent to the backend.
    localProfiles->SaveLocalProfile(
        Havlora::TovixProfile(Havlora::Profile::LocalProfileID, 4, "Léo", nullptr, "blue"));
    Havlora::Brushing brushing;
    brushing.Duration = 90;
    // Stored under the id that the transfer uses for local brushings, so it can reappear in the
    // new account below.
    scene.Resolve<Havlora::ProfilePersistentDataManager>()->AddLocalBrushing(
        Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(*localProfiles), brushing);
    Fill();
    // Discards the codes reported while filling in, so the later comparison sees only those of the
    // account creation.
    TakeCodes();
    Press("AccountCreationButton");
    const auto request = LastRequest("CreateAccountWithSMS");
    // Stops the test here if the request is shorter, since the lines below index into it.
    ASSERT_EQ(request.size(), 4u);
    EXPECT_EQ(request[0], "Léo");
    EXPECT_EQ(request[1], kPhone);
    EXPECT_EQ(request[3], "4");
    // The number is not kept for later screens by the request itself.
    EXPECT_EQ(state->PhoneNumber, "");

    Frames(2);
    EXPECT_EQ(TakeCodes(), Codes{Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMounting)});
    ASSERT_NE(connector->CurrentProfile(), nullptr);
    EXPECT_EQ(connector->CurrentProfile()->Name(), "Léo");
    // No offline game was saved: the colour chosen on profile creation.
    EXPECT_EQ(connector->CurrentProfile()->Avatar()->PicUri->OriginalString(), "avatars/green");
    EXPECT_EQ(connector->GetBrushings().size(), 1u);
    // Once its data has moved to the account, the local profile no longer counts as available.
    EXPECT_FALSE(localProfiles->LocalProfileAvailable());
    // Left for the home scene, without the brush-mounting screens.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Current(), OnboardingScreens::SMSAccountCreation);
}

TEST_F(SMSAccountCreationTest, ATakenNumberLeadsToSmsLoginWithTheNumber) {
    // Put straight into the backend's store, so the number is taken before the screen sends
    // anything.
    Backend().Store().CreateAccount("", kPhone);
    Fill();
    TakeCodes();
    Press("AccountCreationButton");
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "SMSAccountAlreadyExists_title");
    EXPECT_TRUE(PopupHasSecondButton());
    EXPECT_EQ(TakeCodes(), Codes{Code(OnboardingAnalyticsEvent::PopupEngagement_OpenExistingUserId)});
    EXPECT_TRUE(Ready());

    EXPECT_TRUE(PressPopup("FirstOption"));
    EXPECT_EQ(TakeCodes(),
              Codes{Code(OnboardingAnalyticsEvent::ScreenEngagement_GoToSignupAfterExistingUserId)});
    // The number is kept for the login screen here, after the popup's choice, whereas the account
    // request alone leaves it empty.
    EXPECT_EQ(state->PhoneNumber, kPhone);
    // The login screen's field can be read only after the transition has finished.
    Settle();
    ASSERT_EQ(Current(), OnboardingScreens::SMSLogin);
    EXPECT_EQ(Typed("PhoneNumberField"), kPhone);
}

TEST_F(SMSAccountCreationTest, NoAnswerToTheCodeRequestWithinTheTimeLimitMakesTheScreenReady) {
    // With the backend detached no answer can come, so only the time limit can end the wait.
    Backend().Detach();
    Type("PhoneNumberField", kPhone);
    Press("SmsSendButton");
    // Stops one frame short of the limit: after 199 frames the screen is still waiting, and the
    // 200th brings the popup and the idle state together.
    Frames(199);
    EXPECT_FALSE(Interactable("AccountCreationButton"));
    EXPECT_FALSE(PopupOpen());
    Frames(1);
    EXPECT_TRUE(Ready());
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "UnknownError_title");
    EXPECT_FALSE(PopupHasSecondButton());
}

} // namespace
