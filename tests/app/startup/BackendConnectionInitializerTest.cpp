/*
 * Drives the account component over the simulated phone and checks the flags, settings, events,
 * error text and current profile it leaves behind. A request goes from the form fields through the
 * connector to the simulated backend, and most answers come back through the receiver some frames
 * later, so the tests run frames between a call and its checks. One table covers the account and
 * profile requests, and a second covers the connection made at start, with a plainer fixture
 * because its settings must be in place before the component exists. The remaining tests cover
 * colours, the handing over of events, the form setters and the birth year sent to analytics.
 */
#include "app/startup/BackendConnectionInitializer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/startup/BackendEvents.h"
#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "platform/analytics/EngineAnalytics.h"

namespace {

using Havlora::Profile;
using Havlora::ProfilePersistentDataManager;
using TovixApp::BackendConnectionInitializer;
using Strings = std::vector<std::string>;

// No account set up on the phone has this address, so creating one with it succeeds, unlike with
// the fixture's own address.
constexpr const char* kNewEmail = "new@example.test";
// The same saved flag under two owners: the no-profile id and the local profile. A test sets the
// first to 1 and looks for it under the second to learn whether the offline saves were moved.
const std::string kOfflineTuto = std::string(ProfilePersistentDataManager::MapFirstTutoKey) + "offlinedata";
const std::string kLocalTuto =
    std::string(ProfilePersistentDataManager::MapFirstTutoKey) + std::to_string(Profile::LocalProfileID);

// The component on "BackendConnectionInitialize", injected from the project's services, with its
// error label and every editor event heard by name. "logout" starts at 1, so the component's own
// connection at start is not attempted.
class AccountFixture : public startup_test::AppFixture {
public:
    AccountFixture() {
        AddReceiver();
        engine.Settings().SetInt(BackendConnectionInitializer::logoutKey, 1);
        auto& label = engine.CreateObject("ErrorLabel").AddComponent<engine::Text>();
        errorLabel = label.WeakFromThis<engine::Text>();
        initializer = &engine.CreateObject(BackendConnectionInitializer::ObjectName)
                           .AddComponent<BackendConnectionInitializer>();
        // Injection, label and listeners all come before the first frame, because that frame runs
        // the component's start.
        initializer->Inject(engine.Services());
        initializer->setErrorField(errorLabel);
        Hear(initializer->Events(), heard);
        // With logout at 1, the start raises OnForceNextStep. The list is emptied afterwards so
        // that each test sees only the events it causes.
        Frames(1);
        heard.clear(); // OnForceNextStep
    }

    // Takes the events and the list as arguments so that it serves a scene's own events as well.
    // The name is copied into each listener, but the list is held by reference, so it must live as
    // long as events can be raised.
    static void Hear(BackendConnectionInitializer::EditorEvents& events, Strings& into) {
        const auto hear = [&into](engine::Event<>& event, std::string name) {
            event.Add([&into, name] { into.push_back(name); });
        };
        hear(events.OnFirstConnectionFailed, "OnFirstConnectionFailed");
        hear(events.OnRequestFailed, "OnRequestFailed");
        hear(events.OnConnection, "OnConnection");
        hear(events.OnForceNextStep, "OnForceNextStep");
        hear(events.OnProfileCreat, "OnProfileCreat");
        hear(events.OnProfileDelete, "OnProfileDelete");
        hear(events.OnAccountCreat, "OnAccountCreat");
        hear(events.OnDisconnect, "OnDisconnect");
        hear(events.OnAccountDeleted, "OnAccountDeleted");
        hear(events.OnMagicLinkSent, "OnMagicLinkSent");
    }

    // "none", "local Lou" or the remote profile's name.
    std::string Current() const {
        const auto profile = connector->CurrentProfile();
        if (profile == nullptr) {
            return "none";
        }
        return (profile->IsLocal() ? "local " : "") + profile->Name();
    }

    // The default of -1 keeps a missing key apart from the two values in use, 0 and 1.
    int Logout() { return engine.Settings().GetInt(BackendConnectionInitializer::logoutKey, -1); }
    std::string ErrorText() { return errorLabel.lock()->text; }

    // Writes the fields directly, without the setters that read the form's widgets. The password
    // defaults to the one of the phone's account, so only a test for a wrong password has to pass
    // one.
    void FillForm(const std::string& firstName, const std::string& address, std::int32_t age,
                  const std::string& secret = password) {
        initializer->FirstName = firstName;
        initializer->Email = address;
        initializer->Age = age;
        initializer->Password = secret;
    }

    BackendConnectionInitializer* initializer = nullptr;
    engine::ComponentHandle<engine::Text> errorLabel;
    Strings heard;
};

enum class Held {
    Nobody,    // no account anywhere
    SignedOut, // Ada's account is on the phone, nobody signed in
    Local,     // the offline profile Lou is current
    Remote     // Ada's account is signed in and her profile current
};

// One request: the state before it, the call, and everything expected after it. The values in the
// table are given by position, in the order of these fields.
struct AnswerCase {
    std::string name;
    Held held;
    std::function<void(AccountFixture&)> act;
    // An empty optional, written {} in the table, skips this check; Strings{} is a real
    // expectation that nothing was raised. Swapping one for the other changes what a row tests.
    std::optional<Strings> inside; // raised before any frame, when the act runs none
    Strings raised;                // all of them once the answers have come
    bool createFlag;
    bool loginFlag;
    int logout;
    bool offlineSavesMoved; // the no-profile id's saves now belong to the local profile
    std::string current;
    // Empty when no failure was reported, since the fixture's label starts without text.
    std::string errorText;
};

// Found by the test library through the parameter's namespace, so a failing case is printed by its
// name and not as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class BackendAnswers : public AccountFixture, public ::testing::WithParamInterface<AnswerCase> {};

// Brings the phone and the connector into the held state, runs the case's call, checks what was
// raised inside it, then lets the answers arrive and compares the rest.
TEST_P(BackendAnswers, FlagsTransfersLogoutAndEvents) {
    const AnswerCase& c = GetParam();
    switch (c.held) {
    case Held::Nobody:
        break;
    case Held::SignedOut:
        PhoneAccount(false);
        break;
    case Held::Local:
        connector->CreateLocalProfile("Lou", "5");
        break;
    case Held::Remote:
        PhoneAccount(true);
        connector->ConnectOnStart();
        // One frame for the request and one for its answer. The check after it stops the case
        // early if the profile did not come.
        Frames(2);
        ASSERT_EQ(Current(), "Ada");
        break;
    }
    // The set-up above goes through the same connector the component listens to, so the logout
    // flag and the list are reset only after it. Done earlier, the set-up's own events could count
    // as the case's.
    engine.Settings().SetInt(BackendConnectionInitializer::logoutKey, 1);
    engine.Settings().SetInt(kOfflineTuto, 1);
    heard.clear();

    c.act(*this);
    if (c.inside) {
        EXPECT_EQ(heard, *c.inside) << "inside the calls";
    }
    // Enough frames for a request to reach the phone and its answer to come back to the component.
    Frames(3);

    EXPECT_EQ(heard, c.raised);
    EXPECT_EQ(initializer->ChooseToCreateAccount, c.createFlag);
    EXPECT_EQ(initializer->ChooseToLogIn, c.loginFlag);
    EXPECT_EQ(Logout(), c.logout);
    // Reads 1 only when the flag set above under the no-profile id was moved to the local profile.
    EXPECT_EQ(engine.Settings().GetInt(kLocalTuto, 0) == 1, c.offlineSavesMoved);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(ErrorText(), c.errorText);
}

const Strings kNone{};

// The end of each row reads: events inside the call, all events, create flag, login flag, logout,
// offline saves moved, current profile, error text. Logout starts at 1, so a 0 means the call or
// its answer cleared it.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackendAnswers,
    ::testing::Values(
        AnswerCase{"CreateLocalAccount", Held::Nobody,
                   [](AccountFixture& f) {
                       // Needs no backend, so both events come inside the call and no frame adds
                       // another.
                       f.FillForm("Lou", "", 5);
                       f.initializer->CreateLocalAccount();
                   },
                   Strings{"OnConnection", "OnAccountCreat"}, Strings{"OnConnection", "OnAccountCreat"}, false,
                   false, 0, true, "local Lou", ""},
        // The unanswered account request's flag does not have the transfer reset the new local
        // profile's data.
        AnswerCase{"CreateLocalAccountWhileAnAccountRequestIsUnanswered", Held::Nobody,
                   [](AccountFixture& f) {
                       // The detached backend never answers, so the create flag is still set from
                       // the first request when the local account is made.
                       f.Backend().Detach();
                       f.FillForm("Lou", kNewEmail, 5);
                       f.initializer->CreateAccount();
                       f.initializer->CreateLocalAccount();
                   },
                   Strings{"OnConnection", "OnAccountCreat"}, Strings{"OnConnection", "OnAccountCreat"}, false,
                   false, 0, true, "local Lou", ""},
        // The offline saves go to a local profile inside the call; the account's answer comes later.
        AnswerCase{"CreateAccount", Held::Nobody,
                   [](AccountFixture& f) {
                       f.FillForm("Ada", kNewEmail, 7);
                       // The saves and the profile change hands in two steps: first to a local
                       // Ada, then, with the answer, Ada becomes the remote profile. That is why
                       // the row expects the saves moved although the current profile ends up
                       // remote.
                       f.initializer->CreateAccount();
                       EXPECT_EQ(f.Current(), "local Ada");
                       EXPECT_TRUE(f.initializer->ChooseToCreateAccount) << "set before the request";
                   },
                   Strings{}, Strings{"OnConnection", "OnAccountCreat"}, false, false, 0, true, "Ada", ""},
        AnswerCase{"CreateAccountWaitingForParentalConsent", Held::Nobody,
                   [](AccountFixture& f) {
                       f.FillForm("Ada", kNewEmail, 7);
                       f.initializer->CreateAccount();
                       f.Frames(1); // the account is made; its answer is on the way
                       // Taken back between the making of the account and its answer. The same two
                       // events are raised and Ada becomes current, but logout stays at 1, where
                       // the plain CreateAccount row ends at 0.
                       f.Backend().SetParentalConsent(kNewEmail, false);
                   },
                   {}, Strings{"OnConnection", "OnAccountCreat"}, false, false, 1, true, "Ada", ""},
        AnswerCase{"CreateAccountEmailTaken", Held::SignedOut,
                   [](AccountFixture& f) {
                       // The address already belongs to the phone's account, so the request fails.
                       // The local profile made before it is kept, which leaves the local Ada
                       // current with the offline saves.
                       f.FillForm("Ada", f.email, 7);
                       f.initializer->CreateAccount();
                   },
                   Strings{}, Strings{"OnFirstConnectionFailed"}, false, false, 1, true, "local Ada",
                   BackendConnectionInitializer::emailAlreadyExistText},
        AnswerCase{"CreateAccountFromLocalAccount", Held::Local,
                   [](AccountFixture& f) {
                       // Name and age are left blank on purpose: the call has to fill them from
                       // the local profile, Lou aged 5, before it sends the request.
                       f.FillForm("", kNewEmail, 0);
                       f.initializer->CreateAccountFromLocalAccount(false);
                       EXPECT_EQ(f.initializer->FirstName, "Lou");
                       EXPECT_EQ(f.initializer->Age, 5);
                   },
                   Strings{}, Strings{"OnConnection", "OnAccountCreat"}, false, false, 0, false, "Lou", ""},
        AnswerCase{"CreateAccountFromLocalAccountWithARemoteProfile", Held::Remote,
                   [](AccountFixture& f) { f.initializer->CreateAccountFromLocalAccount(false); }, Strings{},
                   kNone, false, false, 1, false, "Ada", ""},
        // With a remote profile held the connector answers inside the call: the flag set first is
        // seen, and cleared.
        AnswerCase{"LoginWithARemoteProfileHeld", Held::Remote,
                   [](AccountFixture& f) {
                       f.FillForm("", f.email, 0);
                       f.initializer->Login();
                   },
                   Strings{"OnConnection"}, Strings{"OnConnection"}, false, false, 0, false, "Ada", ""},
        // The connector reports this connection twice.
        AnswerCase{"Login", Held::SignedOut,
                   [](AccountFixture& f) {
                       f.FillForm("", f.email, 0);
                       f.initializer->Login();
                       EXPECT_TRUE(f.initializer->ChooseToLogIn);
                   },
                   Strings{}, Strings{"OnConnection", "OnConnection"}, false, false, 0, false, "Ada", ""},
        AnswerCase{"LoginWithAWrongPassword", Held::SignedOut,
                   [](AccountFixture& f) {
                       // The address is known and only the password differs, yet the text is the
                       // general one; the special text is expected only for an address already
                       // taken.
                       f.FillForm("", f.email, 0, "wrong");
                       f.initializer->Login();
                   },
                   Strings{}, Strings{"OnFirstConnectionFailed"}, false, false, 1, false, "none",
                   BackendConnectionInitializer::unknownErrorText},
        AnswerCase{"TwoFailures", Held::SignedOut,
                   [](AccountFixture& f) {
                       f.FillForm("", "nobody@example.test", 0);
                       f.initializer->Login();
                       // Lets the first failure arrive before the second request. The first one
                       // raises OnFirstConnectionFailed and the next OnRequestFailed, so the
                       // component has to remember that it has failed before.
                       f.Frames(3);
                       f.initializer->Login();
                   },
                   {}, Strings{"OnFirstConnectionFailed", "OnRequestFailed"}, false, false, 1, false, "none",
                   BackendConnectionInitializer::unknownErrorText},
        AnswerCase{"CreateProfil", Held::Remote,
                   [](AccountFixture& f) {
                       f.FillForm("Ben", "", 6);
                       f.initializer->FavoriteColor = "red";
                       // Uses the same create flag as an account request, but the answer raises
                       // OnProfileCreat alone and leaves logout at 1.
                       f.initializer->CreateProfil();
                       EXPECT_TRUE(f.initializer->ChooseToCreateAccount);
                   },
                   Strings{}, Strings{"OnProfileCreat"}, false, false, 1, false, "Ben", ""},
        AnswerCase{"CreateProfilRefused", Held::Nobody,
                   [](AccountFixture& f) {
                       // Nobody is signed in, so there is no account to add the profile to and the
                       // request is refused.
                       f.FillForm("Ben", "", 6);
                       f.initializer->CreateProfil();
                   },
                   Strings{}, Strings{"OnFirstConnectionFailed"}, false, false, 1, false, "none",
                   BackendConnectionInitializer::unknownErrorText},
        AnswerCase{"Logout", Held::Remote, [](AccountFixture& f) { f.initializer->Logout(); },
                   Strings{"OnDisconnect"}, Strings{"OnDisconnect"}, false, false, 1, false, "none", ""},
        AnswerCase{"LogoutLocalAccount", Held::Local, [](AccountFixture& f) { f.initializer->LogoutLocalAccount(); },
                   Strings{}, kNone, false, false, 1, false, "none", ""},
        AnswerCase{"DeleteCurrentAccount", Held::Remote,
                   [](AccountFixture& f) { f.initializer->DeleteCurrentAccount(); }, Strings{},
                   Strings{"OnAccountDeleted"}, false, false, 1, false, "none", ""},
        AnswerCase{"DeleteProfile", Held::Remote,
                   [](AccountFixture& f) { f.initializer->DeleteProfile(f.connector->CurrentProfile()); }, Strings{},
                   Strings{"OnProfileDelete"}, false, false, 1, false, "none", ""},
        AnswerCase{"MagicLinkRequestSend", Held::SignedOut,
                   [](AccountFixture& f) {
                       // Sending the link signs nobody in: no profile becomes current and logout
                       // keeps its 1.
                       f.FillForm("", f.email, 0);
                       f.initializer->MagicLinkRequestSend();
                   },
                   Strings{}, Strings{"OnMagicLinkSent"}, false, false, 1, false, "none", ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// ---- at start ----

struct StartCase {
    std::string name;
    bool held;
    int logout;
    // How many times the phone's Connect is called during the component's first frame.
    int connects;
    Strings raised;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// Built on the plain fixture because AccountFixture sets logout to 1 and runs the component's
// first frame in its constructor, too early for these cases.
class BackendAtStart : public startup_test::AppFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BackendAtStart, ConnectsOnlyWithoutProfileAndWithoutLogout) {
    const StartCase& c = GetParam();
    AddReceiver();
    if (c.held) {
        // Made before the component exists, so its start already finds a profile held.
        connector->CreateLocalProfile("Lou", "5");
    }
    engine.Settings().SetInt(BackendConnectionInitializer::logoutKey, c.logout);
    // Counted before the component is added, so only the calls made by its own start are compared.
    const int before = JavaCalls("Connect");
    auto& initializer = engine.CreateObject(BackendConnectionInitializer::ObjectName)
                            .AddComponent<BackendConnectionInitializer>();
    initializer.Inject(engine.Services());
    Strings heard;
    const auto forced =
        initializer.Events().OnForceNextStep.Connect([&heard] { heard.push_back("OnForceNextStep"); });
    Frames(1);
    EXPECT_EQ(JavaCalls("Connect") - before, c.connects);
    EXPECT_EQ(heard, c.raised);
}

// Either a held profile or logout at 1 is enough to skip the connection and force the next step.
// Only with neither is Connect called, once, and then no step is forced in that frame.
INSTANTIATE_TEST_SUITE_P(Start, BackendAtStart,
                         ::testing::Values(StartCase{"NoProfile", false, 0, 1, {}},
                                           StartCase{"LoggedOut", false, 1, 0, {"OnForceNextStep"}},
                                           StartCase{"ProfileHeld", true, 0, 0, {"OnForceNextStep"}}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// ---- colours ----

using BackendColours = AccountFixture;

// The colour picked for a new profile ends up in three places, the avatar's path, the settings and
// the profile itself, and must survive the profiles being fetched again.
TEST_F(BackendColours, ANewProfilesColourIsKeptWithItsProgressAcrossTheNextRefresh) {
    PhoneAccount(true);
    connector->ConnectOnStart();
    Frames(2);
    FillForm("Ben", "", 6);
    initializer->FavoriteColor = "red";
    initializer->CreateProfil();
    Frames(3);
    ASSERT_EQ(Current(), "Ben");
    EXPECT_EQ(connector->CurrentProfile()->Avatar()->URIAsString(), "avatars/red");
    EXPECT_EQ(engine.Settings().GetString(ProfilePersistentDataManager::FavoriteColorKey), "red");

    connector->ConnectOnStart(); // refreshes the profiles from the backend
    // The colour belongs to TovixProfile and not to the base Profile, so the cast is needed to
    // read it. It gives null for another kind of profile, which the next check catches before any
    // use.
    const auto ben = std::dynamic_pointer_cast<Havlora::TovixProfile>(connector->CurrentProfile());
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->Name(), "Ben");
    EXPECT_EQ(ben->FavoriteColor(), "red");
    EXPECT_EQ(ben->Avatar()->URIAsString(), "avatars/red");
}

TEST_F(BackendColours, AChangedColourMovesABuiltInAvatarAndKeepsAnUploadedPicture) {
    struct Case {
        std::string avatar;
        std::string after;
    };
    // A built-in avatar follows the colour, from avatars/yellow to avatars/green, while a picture
    // with a web address keeps it. The profile's colour and the setting change in both cases.
    for (const Case& c :
         {Case{"avatars/yellow", "avatars/green"},
          Case{"https://pictures.example.test/ben.jpg", "https://pictures.example.test/ben.jpg"}}) {
        auto picture = std::make_shared<Picture>(nullptr, PictureType::Avatar, Uri(c.avatar));
        auto profile = std::make_shared<Havlora::TovixProfile>(1001, 6, "Ben", picture, "yellow");
        initializer->ChangeProfileFavoriteColor("green", profile);
        EXPECT_EQ(profile->Avatar()->URIAsString(), c.after);
        EXPECT_EQ(profile->FavoriteColor(), "green");
        EXPECT_EQ(engine.Settings().GetString(ProfilePersistentDataManager::FavoriteColorKey), "green");
        // Emptied after each round so that the next one must write it again. It also makes the
        // last check meaningful: the call without a profile has to leave the setting empty.
        engine.Settings().SetString(ProfilePersistentDataManager::FavoriteColorKey, "");
    }
    initializer->ChangeProfileFavoriteColor("blue", nullptr);
    EXPECT_EQ(engine.Settings().GetString(ProfilePersistentDataManager::FavoriteColorKey), "");
}

// ---- editor events and form ----

using BackendEditorEvents = AccountFixture;

TEST_F(BackendEditorEvents, AScenesBackendEventsTakeOverTheEventsAndTheLabel) {
    auto& sceneObject = engine.CreateObject("SceneEvents");
    auto& scene = sceneObject.AddComponent<TovixApp::BackendEvents>();
    auto& label = sceneObject.AddComponent<engine::Text>();
    scene.ErrorInformation = label.WeakFromThis<engine::Text>();
    Strings sceneHeard;
    Hear(scene.Events(), sceneHeard);
    // From here on the component raises the scene's events and writes to the scene's label in
    // place of those given by the fixture.
    scene.SetEvents();

    // An account with the same address exists, so the request fails with its own text. One failure
    // thus tests both the event and the label.
    PhoneAccount(false);
    FillForm("Ada", email, 7);
    initializer->CreateAccount();
    Frames(3);
    EXPECT_TRUE(heard.empty()) << "the old events are no longer raised";
    EXPECT_EQ(sceneHeard, Strings{"OnFirstConnectionFailed"});
    EXPECT_EQ(label.text, BackendConnectionInitializer::emailAlreadyExistText);
    EXPECT_EQ(ErrorText(), "");

    // Without the object nothing changes.
    engine.Destroy(initializer->Object());
    // Runs a frame so that the destruction has taken effect before the scene looks for the
    // component.
    Frames(1);
    EXPECT_NO_THROW(scene.SetEvents());
}

// An empty handle takes the label away. ErrorText still reads the fixture's label, which is no
// longer connected and so stays empty.
TEST_F(BackendEditorEvents, WithoutALabelTheFailureIsStillRaised) {
    initializer->setErrorField({});
    FillForm("", "nobody@example.test", 0);
    initializer->Login();
    Frames(3);
    EXPECT_EQ(heard, Strings{"OnFirstConnectionFailed"});
    EXPECT_EQ(ErrorText(), "");
}

// Disabling stops the listening, not the requests: Login can still be called and the backend still
// answers.
TEST_F(BackendEditorEvents, ADisabledComponentHearsNoAnswer) {
    initializer->SetEnabled(false);
    FillForm("", "nobody@example.test", 0);
    initializer->Login();
    Frames(3);
    EXPECT_TRUE(heard.empty());
    initializer->SetEnabled(true);
    initializer->Login();
    Frames(3);
    // The failure missed while disabled was not counted, so this one is still reported as the
    // first and not as OnRequestFailed.
    EXPECT_EQ(heard, Strings{"OnFirstConnectionFailed"});
}

TEST_F(BackendEditorEvents, TheFormSettersKeepWhatTheyCan) {
    auto& form = engine.CreateObject("Form");
    auto& field = form.AddComponent<engine::InputField>();
    auto& shown = form.AddComponent<engine::Text>();
    field.textComponent = shown.WeakFromThis<engine::Text>();
    field.SetText("ada@example.test");
    // The same field fills both properties, since each setter simply takes the text of the field
    // it is given.
    initializer->SetEmail(field);
    initializer->SetFirstName(field);
    EXPECT_EQ(initializer->Email, "ada@example.test");
    EXPECT_EQ(initializer->FirstName, "ada@example.test");

    // The year is read from what the field shows.
    shown.text = " 2019 ";
    initializer->SetYearOfBirth(field);
    EXPECT_EQ(initializer->Age, 2019);
    shown.text = "twenty";
    initializer->SetYearOfBirth(field);
    EXPECT_EQ(initializer->Age, 2019);

    Strings reports;
    // Listens to the engine's reports because SetIsMale leaves nothing else to check than the
    // message it sends.
    const auto heardReports = engine.onReport.Connect(
        [&reports](engine::Severity, const std::string& text) { reports.push_back(text); });
    auto& toggle = engine.CreateObject("Male").AddComponent<engine::Toggle>();
    initializer->SetIsMale(toggle);
    EXPECT_EQ(reports, Strings{"We don't record gender anymore!"});
    EXPECT_THROW(initializer->ChangeEmail(), std::logic_error);
}

TEST_F(BackendEditorEvents, AccountRequestsSendTheChildsBirthYearByTheWallClock) {
    auto analytics = std::make_shared<platform::EngineAnalytics>();
    engine.Services().Bind(analytics);
    // Injected a second time because the fixture did so before these analytics were bound.
    initializer->Inject(engine.Services());
    using namespace std::chrono;
    // A fixed date makes the year certain: 2026 less the child's age of 6 gives the 2020 expected
    // below, whenever the test is run.
    engine.GetWallClock().StartAt(engine::WallClock::LocalTime{local_days{2026y / March / 1}});
    PhoneAccount(true);
    connector->ConnectOnStart();
    Frames(2);

    FillForm("Ben", "", 6);
    initializer->CreateProfil();
    // Read straight after the call without a frame, so the birth year goes out with the request
    // and does not wait for the answer.
    EXPECT_EQ(analytics->UserBirthYear(), 2020);
    EXPECT_EQ(analytics->UserGender(), platform::Gender::Unknown);
}

} // namespace
