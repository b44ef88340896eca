/*
 * Drives the account creation screen through its fields, toggles and buttons, then checks what was
 * sent, what the screen shows and what was stored. A test opens the screen, fills it in and
 * presses the button. The answer then comes from the attached backend, from a failure the test
 * raises itself, or not at all, in which case the time limit ends the wait. Tests that choose the
 * answer detach the backend before sending the request. The onboarding state carries the child's
 * profile and the typed address between screens, and the last group follows offline data into the
 * new account.
 */
#include "app/onboarding/EmailAccountCreationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AccountScreensFixture.h"
#include "app/onboarding/BackendAnswerTimeLimit.h"
#include "app/onboarding/EmailChecker.h"
#include "bridge/brushing/Brushing.h"
#include "bridge/pictures/Picture.h"
#include "game/profiles/TovixProfile.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IExternalAppDataStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace {

using accounts_test::AccountScreensFixture;
using accounts_test::Codes;
using Havlora::ConnectionErrorID;
using TovixApp::OnboardingScreens;
using Names = std::vector<std::string>;

// Passes the address check, so it can stand for a right entry. The analytics check also searches
// for it in the events.
constexpr const char* kEmail = "parent@example.test";

// Starts each test on the account creation screen with a child already recorded. The profile is
// recorded before the screen opens, and its name and age are what a request carries when no
// offline profile is stored.
class EmailAccountCreationTest : public AccountScreensFixture {
protected:
    EmailAccountCreationTest() {
        state->RecordProfile("Zoe", "green", 6);
        Open(OnboardingScreens::AccountCreation);
    }

    // Everything right, and the request sent.
    void Request(const std::string& email = kEmail) {
        Type("EmailField", email);
        Tick("ToggleTerm");
        Tick("TogglePolicy");
        Press("AccountCreationButton");
    }
    // Not simply the opposite of Waiting: every sign has to agree, so a screen that has only
    // partly changed back counts as neither.
    bool Ready() const {
        return Shown("AccountCreationButton") && !Shown("AccountCreationLoader") &&
               Interactable("LoginButton") && Alpha("Fields") == 1.0f &&
               Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
    // The exact comparison with 0.5 holds because a float stores that value exactly. The fields
    // must be both dimmed and blocked, since the look alone would still let the user edit them.
    bool Waiting() const {
        return !Shown("AccountCreationButton") && Shown("AccountCreationLoader") &&
               !Interactable("LoginButton") && Alpha("Fields") == 0.5f &&
               !Find("Fields").GetComponent<engine::CanvasGroup>()->interactable;
    }
};

TEST(EmailChecker, AnAtSignAnywhereAndSixCharactersPass) {
    const struct {
        const char* email;
        bool accepted;
    } cases[] = {
        {"abcde@", true}, // the at sign last
        {"@abcde", true}, // and first
        {"a@b.c", false}, // five characters
        {"adalovelace.example", false},
        {"", false},
        {"é@ü.fr", true}, // six characters in eight bytes
        {"é@ü.f", false}, // five characters in seven bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TovixApp::EmailChecker::IsAcceptedEmail(c.email), c.accepted) << c.email;
    }
}

TEST_F(EmailAccountCreationTest, TheScreenStartsReadyWithTheStoredAddress) {
    EXPECT_TRUE(Ready());
    EXPECT_EQ(Typed("EmailField"), "");

    // Recorded between two openings, because the field is filled from the stored address when the
    // screen opens.
    state->RecordEmail("kept@example.test");
    Open(OnboardingScreens::AccountCreation);
    EXPECT_EQ(Typed("EmailField"), "kept@example.test");
    EXPECT_TRUE(Ready());
}

TEST_F(EmailAccountCreationTest, WrongEntriesShakeAndSendNothing) {
    // The first row gets everything wrong and each of the others just one thing, which shows that
    // the entries are judged independently and that only the wrong ones shake.
    const struct {
        const char* email;
        bool terms;
        bool policy;
        Names shaking;
    } cases[] = {
        {"a@b.c", false, false, {"EmailField", "ToggleTerm", "TogglePolicy"}},
        {kEmail, true, false, {"TogglePolicy"}},
        {kEmail, false, true, {"ToggleTerm"}},
        {"no-at-sign.example", true, true, {"EmailField"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email + std::string(c.terms ? " terms" : "") + (c.policy ? " policy" : ""));
        Open(OnboardingScreens::AccountCreation);
        Type("EmailField", c.email);
        Tick("ToggleTerm", c.terms);
        Tick("TogglePolicy", c.policy);
        // The press is taken even with wrong entries. They are refused after it, which is what
        // lets the shake point them out.
        EXPECT_TRUE(Press("AccountCreationButton"));
        EXPECT_EQ(ShakingOf({"EmailField", "ToggleTerm", "TogglePolicy"}), c.shaking);
        Frames(10);
        EXPECT_TRUE(Ready());
        // Nothing is stored on a refusal, not even the valid address of the rows that lack only a
        // toggle.
        EXPECT_EQ(state->Email, "");
    }
    // One count after the loop covers all the rows, since none of them may send a request.
    EXPECT_EQ(Requests("CreateAccount"), 0u);
}

TEST_F(EmailAccountCreationTest, TheRequestCarriesTheChildsProfileAndWaits) {
    Request();
    // The request's values are compared as text, in the order name, address, age.
    EXPECT_EQ(LastRequest("CreateAccount"), (Names{"Zoe", kEmail, "6"}));
    // The address is stored while the answer is still awaited, so it is kept even if the request
    // fails. The login screen relies on this after a failure.
    EXPECT_EQ(state->Email, kEmail);
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(ShakingOf({"EmailField", "ToggleTerm", "TogglePolicy"}).empty());
}

TEST_F(EmailAccountCreationTest, AStoredOfflineProfileGivesItsNameAndAge) {
    const auto localProfiles = scene.Resolve<Havlora::LocalProfileSaveUtils>();
    // Saved after the screen has opened with Zoe, aged 6, recorded. The request must therefore
    // look for an offline profile when it is sent, not when the screen opens.
    localProfiles->SaveLocalProfile(
        Havlora::TovixProfile(Havlora::Profile::LocalProfileID, 4, "Léo", nullptr, "blue"));

    Request();
    EXPECT_EQ(LastRequest("CreateAccount"), (Names{"Léo", kEmail, "4"}));
    EXPECT_EQ(state->ProfileName, "Léo");
    EXPECT_EQ(state->Age, 4);
    // Only the name and age are taken over. The colour stays the green recorded by the fixture,
    // though the stored profile has blue.
    EXPECT_EQ(state->FavoriteColor, "green");
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Info).back(), "Local profile Léo was found.");
}

TEST_F(EmailAccountCreationTest, EachFailureCodeHasItsPopupAndAnalytics) {
    using E = TovixApp::OnboardingAnalyticsEvent;
    const auto code = [](E e) { return static_cast<int>(e); };
    // Each row holds the analytics codes expected at three moments: when the popup opens, on its
    // first button and on its second. An empty list means that nothing may be reported then, not
    // that the check is skipped.
    const struct {
        ConnectionErrorID error;
        bool twoButtons;
        Codes opened, first, second;
    } cases[] = {
        {ConnectionErrorID::EmailAlreadyExists,
         true,
         {code(E::PopupEngagement_OpenExistingUserId)},
         {code(E::ScreenEngagement_GoToSignupAfterExistingUserId)},
         {code(E::PopupDisengagement_CloseExistingUserId)}},
        {ConnectionErrorID::SMSAccountAlreadyExists,
         true,
         {code(E::PopupEngagement_OpenExistingUserId)},
         {code(E::ScreenEngagement_GoToSignupAfterExistingUserId)},
         {code(E::PopupDisengagement_CloseExistingUserId)}},
        {ConnectionErrorID::NoAccountRegistered,
         true,
         {},
         {code(E::ScreenEngagement_GoToLoginBeforeSigningUp)},
         {}},
        {ConnectionErrorID::WrongOrMissingPassword,
         true,
         {},
         {code(E::ScreenEngagement_GoToLoginBeforeSigningUp)},
         {}},
        {ConnectionErrorID::UnknownError, false, {}, {}, {}},
    };
    // Only the failures below answer.
    Backend().Detach();
    for (const auto& c : cases) {
        const std::string name(Havlora::ToString(c.error));
        SCOPED_TRACE(name);
        // The second button, or the only one: the popup closes and the screen is ready again.
        Open(OnboardingScreens::AccountCreation);
        // Empties the recorded codes, so the check after the failure sees only those the popup
        // reported.
        TakeCodes();
        Request();
        Fail(c.error);
        EXPECT_EQ(log.Errors().back(), "Account creation failure: " + name);
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(PopupTitle(), name + "_title");
        EXPECT_EQ(PopupHasSecondButton(), c.twoButtons);
        // The screen is ready again while the popup is still open, and does not wait for it to be
        // closed.
        EXPECT_TRUE(Ready());
        EXPECT_EQ(TakeCodes(), c.opened);
        // The closing button depends on the popup: with two buttons it is the second, while a lone
        // button counts as the first.
        EXPECT_TRUE(PressPopup(c.twoButtons ? "SecondOption" : "FirstOption"));
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(TakeCodes(), c.twoButtons ? c.second : Codes{});
        EXPECT_EQ(Current(), OnboardingScreens::AccountCreation);
        // With a single button there is no way to login, so the rest applies only to two-button
        // popups.
        if (!c.twoButtons) {
            continue;
        }
        // The first button goes to login, where the typed address is filled in.
        Request("typed@example.test");
        Fail(c.error);
        // Removes the code for opening the popup, leaving only what the button reports.
        TakeCodes();
        EXPECT_TRUE(PressPopup("FirstOption"));
        EXPECT_EQ(TakeCodes(), c.first);
        // The change of screen needs time to finish before the login screen and its field can be
        // read.
        Settle();
        EXPECT_EQ(Current(), OnboardingScreens::Login);
        EXPECT_EQ(Typed("EmailField"), "typed@example.test");
    }
}

TEST_F(EmailAccountCreationTest, AnAddressTakenOnTheBackendOffersLogin) {
    // The address is taken before the request is sent. The backend stays attached here, so it
    // raises the failure by itself.
    Backend().Store().CreateAccount(kEmail, "");
    Request();
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "EmailAlreadyExists_title");
    // A refused creation must not leave a profile signed in.
    EXPECT_EQ(connector->CurrentProfile(), nullptr);
}

TEST_F(EmailAccountCreationTest, TheLoginLinkActsOnlyOnItsLetters) {
    // The flag picks a point beside the letters or on them. The first tap must neither change the
    // screen nor report anything.
    Tap(PointOn("LoginText", false));
    EXPECT_EQ(Current(), OnboardingScreens::AccountCreation);
    EXPECT_TRUE(TakeCodes().empty());

    // No toggle is ticked and no request is sent, yet the address must still reach the login
    // screen.
    Type("EmailField", "half@typed");
    Tap(PointOn("LoginText", true));
    EXPECT_EQ(TakeCodes(),
              Codes{static_cast<int>(
                  TovixApp::OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginBeforeSigningUp)});
    EXPECT_EQ(Current(), OnboardingScreens::Login);
    EXPECT_EQ(Typed("EmailField"), "half@typed");
}

// The account made, what the child did offline goes with it: progress, colour, brushings.
class EmailAccountCreatedTest : public EmailAccountCreationTest {
protected:
    // Fills three stores: profile, progress and brushings. The profile has to be saved first,
    // because the progress is saved under the profile loaded back and the brushing's ID is derived
    // from the same store.
    void StoreOfflineChild(int diamonds) {
        const auto localProfiles = scene.Resolve<Havlora::LocalProfileSaveUtils>();
        localProfiles->SaveLocalProfile(
            Havlora::TovixProfile(Havlora::Profile::LocalProfileID, 4, "Léo", nullptr, "blue"));
        Havlora::GameProgress progress;
        progress.Diamonds = diamonds;
        scene.Resolve<Havlora::LocalGameProgressStore>()->SaveLocalGameProgress(
            localProfiles->LoadLocalProfile(), progress);
        Havlora::Brushing brushing;
        brushing.Duration = 120;
        brushing.Timestamp = 638000000000000000;
        scene.Resolve<Havlora::ProfilePersistentDataManager>()->AddLocalBrushing(
            Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(*localProfiles), brushing);
    }
    // Any missing link in the chain gives "none", so a failed comparison shows a readable text
    // instead of reading through a null pointer.
    std::string AvatarUri() const {
        const auto profile = connector->CurrentProfile();
        return profile && profile->Avatar() && profile->Avatar()->PicUri
                   ? profile->Avatar()->PicUri->OriginalString()
                   : "none";
    }
};

TEST_F(EmailAccountCreatedTest, TheOfflineChildMovesToTheAccountThenTheBrushMountingFollows) {
    StoreOfflineChild(12);
    const auto localProfiles = scene.Resolve<Havlora::LocalProfileSaveUtils>();
    // Worked out before the request, because the ID depends on the local profile, which is gone
    // once the account is made.
    const std::string offlineID = Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(*localProfiles);
    TakeCodes();
    Request();
    Frames(2);

    EXPECT_EQ(TakeCodes(), Codes{static_cast<int>(
                               TovixApp::OnboardingAnalyticsEvent::ScreenEngagement_GoToBrushMounting)});
    const auto profile = connector->CurrentProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Name(), "Léo");
    const auto kept = scene.Resolve<Havlora::IExternalAppDataStore<Havlora::GameProgress>>()->Fetch(profile);
    EXPECT_EQ(kept.Diamonds, 12);
    // The progress was saved without a colour, so blue can only come from the offline profile. It
    // also wins over the green recorded in the onboarding state.
    EXPECT_EQ(kept.FavoriteColor, std::optional<std::string>("blue"));
    // The progress is moved, not copied: the local one must be gone once the account has it.
    EXPECT_FALSE(
        scene.Resolve<Havlora::LocalProgressRetriever>()->ReadLocalProgressOfLocalProfile().has_value());
    EXPECT_EQ(AvatarUri(), "avatars/blue");
    // The one offline brushing is now the account's, and the list under the old ID is empty, so it
    // could not be sent a second time from there.
    EXPECT_EQ(connector->GetBrushings().size(), 1u);
    EXPECT_TRUE(scene.Resolve<Havlora::ProfilePersistentDataManager>()
                    ->GetLocalBrushings(offlineID)
                    .listLocalBrushing.empty());
    EXPECT_FALSE(localProfiles->LocalProfileAvailable());
    EXPECT_EQ(Current(), OnboardingScreens::BrushMountingAnimation);
    EXPECT_THAT(log.Lines(Havlora::LogLevel::Info), ::testing::Contains("Account creation success."));
    // The screen's own sender reported it, and no event carries the child's name or the address.
    EXPECT_THAT(analytics->events, ::testing::Contains("ScreenEngagement|GoToBrushMounting|onboarding"));
    // Searches inside the text of each event, so the name or address is found even as part of a
    // longer value.
    for (const auto& event : analytics->events) {
        EXPECT_EQ(event.find("Léo"), std::string::npos) << event;
        EXPECT_EQ(event.find(kEmail), std::string::npos) << event;
    }
}

TEST_F(EmailAccountCreatedTest, WithoutOfflineProgressTheChosenColourPicksTheAvatar) {
    // With no offline child stored, the recorded colour decides: green gives the green avatar, and
    // an empty colour falls back to yellow.
    const struct {
        const char* chosen;
        const char* avatar;
    } cases[] = {{"green", "avatars/green"}, {"", "avatars/yellow"}};
    // Gives each round its own address, parent1 and then parent2, since the backend refuses one
    // that is already taken.
    int account = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Signs out the account of the round before, so its profile and avatar cannot be mistaken
        // for the new one's.
        connector->Logout();
        Frames(2);
        state->RecordProfile("Zoe", c.chosen, 6);
        Open(OnboardingScreens::AccountCreation);
        Request("parent" + std::to_string(++account) + "@example.test");
        Frames(2);
        EXPECT_EQ(AvatarUri(), c.avatar);
        EXPECT_EQ(Current(), OnboardingScreens::BrushMountingAnimation);
    }
}

TEST_F(EmailAccountCreationTest, NoAnswerWithinTheTimeLimitMakesTheScreenReadyWithTheUnknownPopup) {
    // The frame count is one short of the limit. With no setting, 199 frames are 19.9 s and the
    // next reaches 20 s; with 2.5 s, 24 frames are 2.4 s and the 25th ends the wait. A setting of
    // 0 behaves like a missing one. The missing case has to come first, as the later rows write
    // the setting and nothing removes it.
    const struct {
        std::optional<float> setting;
        int framesBefore; // frames of 0.1 s still waiting
    } cases[] = {{std::nullopt, 199}, {2.5f, 24}, {0.0f, 199}};
    // With nobody to answer, only the time limit can end the wait.
    Backend().Detach();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? std::to_string(*c.setting) : "missing");
        if (c.setting) {
            engine.Settings().SetFloat(TovixApp::BackendAnswerTimeLimit::settingKey, *c.setting);
        }
        Open(OnboardingScreens::AccountCreation);
        Request();
        Frames(c.framesBefore);
        EXPECT_TRUE(Waiting());
        EXPECT_FALSE(PopupOpen());
        Frames(1);
        EXPECT_TRUE(Ready());
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(PopupTitle(), "UnknownError_title");
        EXPECT_FALSE(PopupHasSecondButton());
        // The limit passes once: nothing more follows.
        EXPECT_TRUE(PressPopup("FirstOption"));
        // 250 frames are 25 s, longer than the longest limit here, so a limit that started again
        // would show a second popup.
        Frames(250);
        EXPECT_FALSE(PopupOpen());
    }
}

} // namespace
