/*
 * Drives the connector through the runs of a user and then through single answers, checking what
 * it raises, logs, asks of the backend and holds as profiles. Answers come on a later frame and
 * are read with Frame(), while logout, switching profiles and a login when already connected act
 * within the call and are read with events.Take(). A recognised success refreshes the profiles
 * from the backend; if no remote profile was current before, OnActualConnection and OnConnection
 * precede the answer's own event. A failure leaves the profiles alone and raises one event with an
 * error ID.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ConnectorFixture.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/scene/Scene.h"

namespace backend_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;
using Havlora::ConnectionErrorID;
using Havlora::Profile;

// ---- the runs a user goes through ----

TEST_F(ConnectorFixture, AccountCreationLogoutAndLogin) {
    EXPECT_THAT(backend->calls, ElementsAre("Initialize(BackendReceiver)"));

    connector->ConnectOnStart();
    EXPECT_EQ(backend->CallCount("TryToConnect"), 1);
    EXPECT_THAT(Frame(), ElementsAre("OnConnectionFailure(NoAccountRegistered)"));
    EXPECT_EQ(Describe(*connector), "none");

    connector->CreateAccount("Ada", email, 34);
    EXPECT_THAT(events.heard, IsEmpty()) << "answers come on a later frame";
    // The first two events mark the change from no remote profile to one; the last belongs to the
    // answer itself.
    EXPECT_THAT(Frame(), ElementsAre("OnActualConnection", "OnConnection", "OnAccountCreated"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
    EXPECT_TRUE(connector->IsProfileRemote());
    EXPECT_EQ(connector->CurrentProfileIDOrDefault(), "1001");

    connector->CreateAccount("Ada", email, 34);
    EXPECT_THAT(Frame(), ElementsAre("OnConnectionFailure(EmailAlreadyExists)"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]") << "a failure leaves the profiles alone";

    connector->Logout();
    // Logging out does not wait for an answer: the event is there and the list is empty before any
    // frame runs.
    EXPECT_THAT(events.Take(), ElementsAre("OnLogout"));
    EXPECT_EQ(Describe(*connector), "[]");
    EXPECT_EQ(connector->CurrentProfileIDOrDefault(), "offlinedata");

    connector->Login(email, "wrong");
    EXPECT_THAT(Frame(), ElementsAre("OnConnectionFailure(WrongOrMissingPassword)"));
    EXPECT_EQ(Describe(*connector), "[]");
    EXPECT_THAT(Logged(), ::testing::Contains("HavloraBackendConnector: Error : Wrong password - id : "
                                              "25(WrongOrMissingPassword)"));

    connector->Login(email, "correct horse");
    // OnConnection comes twice: once for the change to a remote profile, once as the login
    // answer's own event.
    EXPECT_THAT(Frame(), ElementsAre("OnActualConnection", "OnConnection", "OnConnection"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");

    // Already connected: no native login, only the refresh and one OnConnection.
    backend->calls.clear();
    connector->Login(email, "correct horse");
    EXPECT_THAT(events.Take(), ElementsAre("OnConnection"));
    EXPECT_EQ(backend->CallCount("TryToLogin"), 0);
    EXPECT_EQ(backend->CallCount("FetchProfiles"), 1);
}

TEST_F(ConnectorFixture, MagicLinkLogin) {
    SignedIn();
    connector->Logout();
    events.Take();

    connector->RequestMagicLink(email);
    EXPECT_THAT(Frame(), ElementsAre("OnMagicLinkSent"));
    EXPECT_EQ(Describe(*connector), "[]");
    // SignedIn() cleared the calls after its own refresh, so the count covers just what followed.
    EXPECT_EQ(backend->CallCount("FetchProfiles"), 0) << "no refresh for a sent link";

    // The user opens the link: the phone tells the receiver, the connector logs in with it.
    engine.Inbox().Post({receiverName, "OnMagicLinkReceived", "ignored"});
    // This frame delivers the phone's message, which makes the connector call LoginWithMagicLink.
    // The answer to that call is posted during the same tick and arrives in the next one, hence
    // the second Frame() below.
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_EQ(backend->CallCount("LoginWithMagicLink"), 1);
    EXPECT_THAT(Frame(), ElementsAre("OnActualConnection", "OnConnection", "OnConnectedFromMagicLink"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
}

TEST_F(ConnectorFixture, ChildProfilesAreCreatedSwitchedRenamedAndDeleted) {
    SignedIn();

    connector->CreateProfile("Ben", 6);
    // The empty middle part is the avatar, which this overload leaves out.
    EXPECT_THAT(backend->calls, ElementsAre("CreateProfile(Ben,,6)"));
    EXPECT_THAT(Frame(), ElementsAre("OnProfileCreated"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*, 1002 Ben]");

    connector->SetCurrentProfile(1002);
    // Switching needs no answer, so the star moves to Ben before another frame has run.
    EXPECT_THAT(events.Take(), IsEmpty());
    EXPECT_EQ(Describe(*connector), "[1001 Ada, 1002 Ben*]");

    // The backend's choice decides: an unknown ID leaves Ben current.
    connector->SetCurrentProfile(555);
    EXPECT_EQ(Describe(*connector), "[1001 Ada, 1002 Ben*]");

    connector->RenameProfile("Benji", connector->CurrentProfile());
    EXPECT_THAT(Frame(), IsEmpty()) << "a rename raises nothing";
    EXPECT_EQ(Describe(*connector), "[1001 Ada, 1002 Benji*]");

    connector->DeleteProfile(connector->CurrentProfile());
    EXPECT_THAT(Frame(), ElementsAre("OnProfileDeleted"));
    // Deleting the current profile leaves the choice of the next one to the backend; the refresh
    // takes it over, and Ada is current again.
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
}

TEST_F(ConnectorFixture, BrushingIsSentAndReadBack) {
    SignedIn();
    // The second value is far beyond 32 bits and the last one is a text with quotes and brackets,
    // so comparing the whole record below would show a value cut or altered on the way.
    const Havlora::Brushing brushing{120, 638400000000000000, 14, 320, 87, 120, R"({"zones":[]})"};

    connector->SendBrushing(Havlora::HavloraGames::Tovix, brushing);
    EXPECT_THAT(backend->calls, ElementsAre("SendBrushing(0)"));
    // Read back before any frame: a brushing is available as soon as it has been sent.
    EXPECT_THAT(connector->GetBrushings(), ElementsAre(brushing));
    EXPECT_THAT(Frame(), IsEmpty()) << "no answer follows a brushing";
}

TEST_F(ConnectorFixture, AppDataIsSavedFetchedAndSynchronised) {
    SignedIn();
    Havlora::Detail::IExternalAppDataBackend& appData = *backend;
    const auto ada = connector->CurrentProfile();

    EXPECT_EQ(appData.FetchExternalAppData(ada), "{}");
    appData.SaveExternalAppData(R"({"diamonds":12})", ada);
    EXPECT_EQ(appData.FetchExternalAppData(ada), R"({"diamonds":12})");

    std::vector<std::string> synced;
    // The event is a static member, shared by the connectors rather than owned by the fixture's
    // one. The handler writes to synced by reference, so the subscription is declared after it and
    // destroyed first.
    const auto subscription =
        HavloraBackendConnector::OnGameSaveUpdate.Connect([&](const std::string& s) { synced.push_back(s); });
    backend->Answer("OnExternalDataAppSync", R"({"externalAppData":{"diamonds":13}})");
    EXPECT_THAT(Frame(), IsEmpty());
    // Listeners get the text as it was sent, with the outer externalAppData object still around
    // the saved data.
    EXPECT_THAT(synced, ElementsAre(R"({"externalAppData":{"diamonds":13}})"));
    EXPECT_EQ(backend->CallCount("FetchProfiles"), 0) << "a sync refreshes nothing";
}

// ---- success dispatch ----

enum class Start { None, Local, Remote };

// One success answer: the connector's state when it arrives, the payload, the events it must raise
// in order, and the profiles afterwards as Describe() writes them.
struct DispatchCase {
    Start start;
    std::string payload;
    Strings events;
    std::string after;
};

class ConnectorDispatch : public ConnectorFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ConnectorDispatch, RaisesTheAnswersEventsInOrder) {
    const auto& c = GetParam();
    SignedIn(); // the backend is logged in as Ada (1001) and keeps that session
    if (c.start == Start::None) {
        connector->Logout();
        // The connector has let go of Ada, but setting the session keeps her logged in on the
        // backend, so a refresh finds her as on a first connection.
        backend->session = email;
    } else if (c.start == Start::Local) {
        // Lou exists in the connector alone while the backend still has Ada, so a refresh shows
        // itself by replacing him.
        connector->CreateLocalProfile("Lou", "5");
    }
    events.Take();
    backend->calls.clear();

    backend->Succeed(c.payload);
    EXPECT_EQ(Frame(), c.events);
    EXPECT_EQ(Describe(*connector), c.after);
}

const std::string remote = "[1001 Ada*]";
// This ID is above 2147483647, so it does not fit a signed 32-bit integer.
const std::string local = "[4284780378 Lou*]";

// Rows that must not refresh start from the local profile: had a refresh happened, the list would
// read 1001 Ada instead of Lou. The last three show that payloads are matched exactly, since a
// small first letter, an empty text and a trailing blank each do nothing. ProfileRename and
// PictureUpload are known answers that simply have no event of their own.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectorDispatch,
    ::testing::Values(
        DispatchCase{
            Start::None, "Connection", {"OnActualConnection", "OnConnection", "OnConnection"}, remote},
        DispatchCase{Start::None,
                     "LoginWithSMS",
                     {"OnActualConnection", "OnConnection", "OnConnectedWithSMS"},
                     remote},
        DispatchCase{Start::Local,
                     "AccountCreation",
                     {"OnActualConnection", "OnConnection", "OnAccountCreated"},
                     remote},
        DispatchCase{Start::Remote, "Connection", {"OnConnection"}, remote},
        DispatchCase{Start::Remote, "AccountCreationWithSMS", {"OnAccountCreatedWithSMS"}, remote},
        DispatchCase{Start::Remote, "ProfileCreation", {"OnProfileCreated"}, remote},
        DispatchCase{Start::Remote, "ProfileRename", {}, remote},
        DispatchCase{Start::Remote, "PictureUpload", {}, remote},
        DispatchCase{Start::Remote, "ProfileDeletion", {"OnProfileDeleted"}, remote},
        DispatchCase{Start::Remote, "MagicLinkConnection", {"OnConnectedFromMagicLink"}, remote},
        DispatchCase{Start::Remote, "AccountDeletion", {"OnAccountDeleted"}, "[]"},
        DispatchCase{Start::Remote, "Logout", {"OnLogout"}, "[]"},
        DispatchCase{Start::Local, "SMSCodeSent", {"OnSMSCodeSent"}, local},
        DispatchCase{Start::Local, "SendMagicLink", {"OnMagicLinkSent"}, local},
        DispatchCase{Start::Local, "connection", {}, local}, DispatchCase{Start::Local, "", {}, local},
        DispatchCase{Start::Local, "Connection ", {}, local}));

TEST_F(ConnectorFixture, OnlyAMatchingSuccessRefreshes) {
    SignedIn();
    for (const char* payload : {"SMSCodeSent", "SendMagicLink", "connection", "Nope", ""}) {
        backend->Succeed(payload);
    }
    Frame();
    EXPECT_EQ(backend->CallCount("Fetch"), 0);
    // An unknown payload is passed over without being quoted in the log.
    EXPECT_THAT(Logged(), ::testing::Not(::testing::Contains(HasSubstr("Nope"))));
}

// ---- failures ----

struct FailureCase {
    std::string payload;
    ConnectionErrorID id;
    std::string logged; // the line's message, or a part of it
};

class ConnectorFailure : public ConnectorFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectorFailure, RaisesTheErrorAndLogsIt) {
    const auto& c = GetParam();
    SignedIn();
    events.Take();
    // NoError is also what the row with ErrorCode 0 expects, so for that row the count below, not
    // the ID, shows that the event came.
    Havlora::ConnectionErrorID heard = ConnectionErrorID::NoError;
    int raised = 0;
    auto subscription = connector->OnConnectionFailure().Connect([&](ConnectionErrorID id) {
        heard = id;
        ++raised;
    });

    backend->Answer("OnConnectionFailed", c.payload);
    Frame();

    EXPECT_EQ(raised, 1);
    EXPECT_EQ(heard, c.id);
    EXPECT_THAT(Logged(), ::testing::Contains(HasSubstr(c.logged)));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
    EXPECT_EQ(backend->CallCount("Fetch"), 0);
}

// A code without a matching ID is raised as UnknownError but logged as received, as with 7 and
// 999. A message holding {0} is logged as text, not used as a format. One field of the wrong type
// voids the whole answer: with the number 3 as Message, the valid code 25 is not used. 4294967321
// is 2 to the power of 32 plus 25, so cut to 32 bits it would pass for 25, WrongOrMissingPassword;
// it is refused as out of range instead.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectorFailure,
    ::testing::Values(
        FailureCase{R"({"Message":"Taken","Details":"x","ErrorCode":425})",
                    ConnectionErrorID::SMSAccountAlreadyExists,
                    "HavloraBackendConnector: Error : Taken - id : 425(SMSAccountAlreadyExists)"},
        FailureCase{R"({"Message":"Ask","Details":"","ErrorCode":2147483646})",
                    ConnectionErrorID::AccountDoesntHaveParentalConsent,
                    "Error : Ask - id : 2147483646(AccountDoesntHaveParentalConsent)"},
        FailureCase{R"({"Message":"Odd","ErrorCode":7})", ConnectionErrorID::UnknownError,
                    "Error : Odd - id : 7(UnknownError)"},
        FailureCase{R"({"Message":"Odd","ErrorCode":999})", ConnectionErrorID::UnknownError,
                    "Error : Odd - id : 999(UnknownError)"},
        FailureCase{R"({"Message":"{0} braces","ErrorCode":4})", ConnectionErrorID::AccountIsNotValid,
                    "Error : {0} braces - id : 4(AccountIsNotValid)"},
        FailureCase{R"({"ErrorCode":0})", ConnectionErrorID::NoError, "Error :  - id : 0(NoError)"},
        // Without a code the failure is unknown, never a success.
        FailureCase{R"({"Message":"No code"})", ConnectionErrorID::UnknownError,
                    "Error : No code - id : 2147483647(UnknownError)"},
        // Unreadable answers still end the request, so nobody waits on it for good; the log
        // says why.
        FailureCase{"not json", ConnectionErrorID::UnknownError,
                    "Unreadable failure answer (not valid JSON): not json"},
        FailureCase{"", ConnectionErrorID::UnknownError, "Unreadable failure answer (not valid JSON)"},
        FailureCase{"[25]", ConnectionErrorID::UnknownError,
                    "Unreadable failure answer (JSON text is not an object): [25]"},
        FailureCase{R"({"ErrorCode":"25"})", ConnectionErrorID::UnknownError,
                    "(ErrorCode: expected a number)"},
        FailureCase{R"({"ErrorCode":25.5})", ConnectionErrorID::UnknownError,
                    "(ErrorCode: expected a whole number)"},
        FailureCase{R"({"ErrorCode":1e300})", ConnectionErrorID::UnknownError,
                    "(ErrorCode: number out of range)"},
        FailureCase{R"({"ErrorCode":4294967321})", ConnectionErrorID::UnknownError,
                    "(ErrorCode: number out of range)"},
        FailureCase{R"({"Message":3,"ErrorCode":25})", ConnectionErrorID::UnknownError,
                    "(Message: expected a string)"}));

// ---- refresh ----

TEST_F(ConnectorFixture, RefreshWithoutTheCurrentProfileStillRaisesTheEvents) {
    SignedIn();
    connector->CreateProfile("Ben", 6);
    Frame();

    backend->SessionAccount()->current = 4242; // not in the list
    backend->Succeed("ProfileCreation");
    EXPECT_THAT(Frame(), ElementsAre("OnProfileCreated"));
    // A current ID that matches no entry leaves no profile current: there is no star, and
    // Describe() adds nothing behind the list.
    EXPECT_EQ(Describe(*connector), "[1001 Ada, 1002 Ben]");
    EXPECT_FALSE(connector->HasProfile());

    backend->SessionAccount()->current.reset(); // the backend has none at all
    backend->Succeed("Connection");
    // The refresh before this one left no profile current, so this success counts as a new
    // connection and raises the leading pair, although again no current profile is found.
    EXPECT_THAT(Frame(), ElementsAre("OnActualConnection", "OnConnection", "OnConnection"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada, 1002 Ben]");
}

TEST_F(ConnectorFixture, RefreshLeavesAbsentProfilesOut) {
    SignedIn();
    backend->listHoldsAnAbsentProfile = true;
    backend->Succeed("Connection");
    EXPECT_THAT(Frame(), ElementsAre("OnConnection"));
    // Describe() dereferences each entry, so an absent profile kept as a null pointer would crash
    // here rather than spoil the text.
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
}

TEST_F(ConnectorFixture, RefreshExtendsEveryProfileThroughTheFactory) {
    // A factory that turns each plain profile into a new object, as the game's does.
    struct Extending : Havlora::ProfileFactory {
        using ProfileFactory::ProfileFactory;
        // Gives back a different object with the same ID. A connector that kept the plain object
        // as current would get no star from Describe(), which compares pointers.
        std::shared_ptr<Profile> ExtendProfile(std::shared_ptr<Profile> p) override {
            ++extended;
            return std::make_shared<Havlora::DefaultProfile>(p->ID(), p->Age(), p->Name() + "+", p->Avatar());
        }
        int extended = 0;
    };
    auto extending = std::make_shared<Extending>(loader);
    // A second connector over the same backend, which itself goes on using the fixture's plain
    // factory.
    HavloraBackendConnector own(extending, backend, logger);
    backend->session = email;
    // The trailing 9 makes Ben current although he is second in the list, so the star below shows
    // that the backend's choice was followed.
    backend->accounts[email] = {"pw", {{7, "Ada", 8, {}}, {9, "Ben", 6, {}}}, 9};

    // Called directly instead of through the inbox, so no frame is needed before the checks.
    own.OnConnectionSuccess("Connection");
    // Two profiles, two calls: the current one is picked from the extended list, not extended a
    // second time.
    EXPECT_EQ(extending->extended, 2);
    EXPECT_EQ(Describe(own), "[7 Ada+, 9 Ben+*]");
}

// ---- own operations ----

TEST_F(ConnectorFixture, StartUpConnection) {
    connector->ConnectOnStart();
    EXPECT_THAT(backend->calls, ElementsAre("Initialize(BackendReceiver)", "TryToConnect"));
    // Without a profile the backend is asked to connect, and nothing is raised until it answers.
    // The frame below uses up that answer.
    EXPECT_THAT(events.Take(), IsEmpty());
    Frame();

    SignedIn();
    // With a remote profile already current there is no native connect; the refresh and the event
    // both happen within the call.
    connector->ConnectOnStart();
    EXPECT_THAT(events.Take(), ElementsAre("OnConnection"));
    EXPECT_EQ(backend->CallCount("TryToConnect"), 0);
    EXPECT_EQ(backend->CallCount("FetchProfiles"), 1);

    // A local profile made in this run: the refresh replaces it with the backend's.
    connector->CreateLocalProfile("Lou", "5");
    backend->calls.clear();
    connector->ConnectOnStart();
    EXPECT_THAT(events.Take(), ElementsAre("OnActualConnection", "OnConnection", "OnConnection"));
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
}

TEST_F(ConnectorFixture, LocalProfile) {
    struct Case {
        const char* age;
        std::int32_t expected;
    };
    // Blanks around the number and one leading sign are accepted, and a negative age passes
    // through as it is. Text that is not wholly a number gives 0: 7.5 is not cut to 7, and +-1 has
    // one sign too many. 99999999999 lies beyond the 32-bit range and gives 0 too, instead of
    // wrapping round.
    for (const Case& c : {Case{"7", 7}, Case{" 8 ", 8}, Case{"+9", 9}, Case{"-3", -3}, Case{"seven", 0},
                          Case{"", 0}, Case{"7.5", 0}, Case{"99999999999", 0}, Case{"+-1", 0}}) {
        connector->CreateLocalProfile("Lou", c.age);
        EXPECT_EQ(connector->CurrentProfile()->Age(), c.expected) << '"' << c.age << '"';
    }
    // Nine creations leave one entry with one ID: a new local profile replaces the one before, and
    // the age has no part in the ID.
    EXPECT_EQ(Describe(*connector), "[4284780378 Lou*]");
    EXPECT_TRUE(connector->IsProfileLocal());
    EXPECT_FALSE(connector->IsProfileRemote());
    EXPECT_TRUE(connector->HasProfile());
    EXPECT_EQ(connector->CurrentProfileIDOrDefault(), "4284780378");
    EXPECT_THAT(events.Take(), IsEmpty());
    EXPECT_THAT(backend->calls, ElementsAre("Initialize(BackendReceiver)"));

    // While it is current, switching is refused without a native call.
    connector->SetCurrentProfile(1001);
    EXPECT_EQ(backend->CallCount("SetCurrentProfile"), 0);

    connector->RemoveLocalProfile();
    EXPECT_FALSE(connector->HasProfile());
    EXPECT_EQ(Describe(*connector), "[4284780378 Lou]") << "the list is left as it is";
}

TEST_F(ConnectorFixture, RemoveLocalProfileLeavesARemoteOne) {
    SignedIn();
    // The current profile is remote, so the call does nothing; dropping it here would leave the
    // connector without Ada while the backend kept her session.
    connector->RemoveLocalProfile();
    EXPECT_EQ(Describe(*connector), "[1001 Ada*]");
}

TEST_F(ConnectorFixture, RequestsWithoutTheirStateAreLoggedAndIgnored) {
    connector->SetCurrentProfile(1001);
    connector->SetCurrentProfilePicture(Uri("file:///photos/a.png"));
    // Both requests stop in the connector: the fixture's registration is still the sole call to
    // the backend.
    EXPECT_THAT(backend->calls, ElementsAre("Initialize(BackendReceiver)"));
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("SetCurrentProfile ignored"),
                                      HasSubstr("SetCurrentProfilePicture ignored")));
    EXPECT_EQ(Describe(*connector), "none");
}

TEST_F(ConnectorFixture, ProfilePictureIsShownAtOnceThenUploaded) {
    SignedIn();
    // Held from before the change, to show that the picture is set on the avatar object already in
    // use: whoever holds it sees the new one without a refresh.
    const auto avatar = connector->CurrentProfile()->Avatar();
    // Signing in may have asked for pictures too; clearing leaves just the request that the change
    // causes.
    loader->requests.clear();

    connector->SetCurrentProfilePicture(Uri("file:///photos/a.png"));
    EXPECT_EQ(avatar->PicUri, Uri("file:///photos/a.png"));
    ASSERT_EQ(loader->requests.size(), 1u);
    EXPECT_EQ(loader->requests[0].picture, avatar);
    EXPECT_THAT(backend->calls, ElementsAre("SetCurrentProfilePicture(file:///photos/a.png)"));
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(ConnectorFixture, LogoutClearsTheAvatarCacheAfterItsEvent) {
    SignedIn();
    std::string seen;
    auto subscription = connector->OnLogout().Connect([&] {
        // Looks at the connector from inside the event. By then the list is empty and no profile
        // is current, but the clear count is still 0, so a listener finds the profiles gone and
        // the cache not yet cleared.
        seen = Describe(*connector) + (connector->HasProfile() ? " held" : " free") + " clears " +
               std::to_string(cacheClears);
    });
    backend->answersLogout = true;

    connector->Logout();
    EXPECT_EQ(seen, "[] free clears 0");
    EXPECT_EQ(cacheClears, 1);
    EXPECT_THAT(backend->calls, ElementsAre("Logout"));

    // The phone's own "Logout" answer runs the disconnect again, without clearing the cache.
    EXPECT_THAT(Frame(), ElementsAre("OnLogout", "OnLogout"));
    EXPECT_EQ(cacheClears, 1);
}

TEST_F(ConnectorFixture, LogoutDeletesTheGallerysAvatarCacheFolder) {
    // The seed and the fixture's address go into the name to make a clash with another test's
    // folder unlikely.
    const auto data =
        std::filesystem::temp_directory_path() /
        ("connector-logout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(data / "AvatarCache");
    // The temporary stream closes at the end of this statement, so the file is there before the
    // logout. It also keeps the folder from being empty, so removing the folder means removing its
    // contents as well.
    std::ofstream(data / "AvatarCache" / "12-abcd") << "jpeg";
    engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, data.string());
    // Takes the place of the fixture's counting wrapper, so the logout below works on real files
    // under the path just set.
    connector->UseMediaWrapper(engine);
    SignedIn();

    connector->Logout();
    // These checks do not stop the test when they fail, so the folder is still removed at the end.
    EXPECT_FALSE(std::filesystem::exists(data / "AvatarCache"));
    EXPECT_TRUE(std::filesystem::exists(data)) << "only the cache goes";
    std::filesystem::remove_all(data);
}

TEST_F(ConnectorFixture, RequestsAreForwardedUnchanged) {
    SignedIn();
    connector->ManualSync();
    connector->RequestUserData();
    connector->CreateProfile("Ben", "Avatars/red", 6);
    connector->RequestSMSCode("+33600000000");
    connector->CreateAccountWithSMS("Ada", "+33600000000", "482915", 34);
    connector->LoginWithSMSCode("+33600000000", "482915");
    connector->LoginWithExplicitMagicLink("https://link.example.test/abc");
    EXPECT_TRUE(connector->HasParentalConsent());
    EXPECT_FALSE(connector->IsWaitingForParentalConsent());
    connector->DeleteCurrentAccount();
    // Compared before a frame runs, because handling the answers would add fetches to the calls.
    // The backend's record leaves out the SMS code 482915.
    EXPECT_THAT(backend->calls,
                ElementsAre("ManualSync", "RequestUserData", "CreateProfile(Ben,Avatars/red,6)",
                            "RequestSMSCode(+33600000000)", "CreateAccountWithSMS(Ada,+33600000000,34)",
                            "LoginWithSMSCode(+33600000000)",
                            "LoginWithExplicitMagicLink(https://link.example.test/abc)", "HasParentalConsent",
                            "IsWaitingForParentalConsent", "DeleteCurrentAccount"));
    // One frame delivers the answers gathered so far, in order, and the two failures do not hold
    // up the deletion behind them.
    EXPECT_THAT(Frame(), ElementsAre("OnProfileCreated", "OnSMSCodeSent",
                                     "OnConnectionFailure(SMSAccountAlreadyExists)",
                                     "OnConnectionFailure(AccountIsNotValid)", "OnAccountDeleted"));
    EXPECT_EQ(Describe(*connector), "[]");
}

TEST_F(ConnectorFixture, PasswordsAndCodesAreNeverLogged) {
    SignedIn();
    connector->Logout();
    connector->Login(email, "hunter2-wrong");
    connector->Login("nobody@example.test", "hunter2-other");
    Frame();
    connector->Login(email, "correct horse");
    connector->CreateAccountWithSMS("Ada", "+33600000000", "482915", 34);
    connector->LoginWithSMSCode("+33600000000", "482915");
    Frame();

    // On an empty log the loops below would pass without having checked anything.
    ASSERT_FALSE(Logged().empty());
    for (const auto& line : Logged()) {
        // Both wrong passwords begin with hunter2, so one search covers the two.
        for (const char* secret : {"hunter2", "correct horse", "482915"}) {
            EXPECT_THAT(line, ::testing::Not(HasSubstr(secret)));
        }
    }
}

TEST_F(ConnectorFixture, InstanceIsTheConnectorMadeLast) {
    EXPECT_EQ(HavloraBackendConnector::Instance(), connector.get());
    auto second = std::make_unique<HavloraBackendConnector>(factory, backend, logger);
    // A new connector takes over Instance() at once, while the older one is still alive.
    EXPECT_EQ(HavloraBackendConnector::Instance(), second.get());
    auto third = std::make_unique<HavloraBackendConnector>(factory, backend, logger);
    second.reset();
    EXPECT_EQ(HavloraBackendConnector::Instance(), third.get()) << "an older one going leaves it";
    third.reset();
    // The fixture's connector still exists at this point, but it is not put back: when the latest
    // one goes, Instance() becomes null instead of returning to an earlier one.
    EXPECT_EQ(HavloraBackendConnector::Instance(), nullptr) << "never left pointing at a dead connector";
    // A connector cannot be made without a factory; the constructor throws instead of leaving the
    // first refresh to fail.
    EXPECT_THROW(HavloraBackendConnector(nullptr, backend, logger), std::invalid_argument);
}

// ---- receiver ----

TEST_F(ConnectorFixture, ReceiverSurvivesSceneLoads) {
    engine.Scenes().Register("Other", [](engine::Scene&) {});
    engine.Scenes().Load("Other");
    // The tick gives the scene change a frame to take place before the receiver is looked up.
    engine.Tick(0.1f);
    // Answers are addressed to the receiver by its object's name, so if it went with the old
    // scene, the account creation below would get no events.
    ASSERT_NE(engine.Find(receiverName), nullptr);

    connector->CreateAccount("Ada", email, 34);
    EXPECT_THAT(Frame(), ElementsAre("OnActualConnection", "OnConnection", "OnAccountCreated"));
}

TEST_F(ConnectorFixture, ReceiverWithoutConnectorDropsAnswers) {
    auto& lone = engine.CreateObject("Lone").AddComponent<Havlora::HavloraBackendConnectorReceiver>();
    (void)lone;
    engine.Inbox().Post({"Lone", "OnConnectionSuccess", "Connection"});
    engine.Inbox().Post({"Lone", "OnConnectionFailed", "{}"});
    // The answers are dropped before they are read: even the failure with an empty object raises
    // nothing and leaves just its line in the log.
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("no backend connector, OnConnectionSuccess dropped"),
                                      HasSubstr("no backend connector, OnConnectionFailed dropped")));
    // Without a connector the receiver has nobody to register its name with.
    EXPECT_EQ(backend->CallCount("Initialize(Lone)"), 0);
}

TEST_F(ConnectorFixture, ReceiverRegistersItsNameWhenMadeWithItsConnector) {
    engine.CreateObject("Early").AddComponent<Havlora::HavloraBackendConnectorReceiver>(connector);
    // The backend now holds the later name in place of BackendReceiver. A connector passed on
    // creation is enough to register, with no InjectBindings() call.
    EXPECT_EQ(backend->moduleName, "Early");
    EXPECT_EQ(backend->CallCount("Initialize(Early)"), 1);
}

} // namespace
} // namespace backend_test
