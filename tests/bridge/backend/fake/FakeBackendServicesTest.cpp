/*
 * Checks the fake backend directly and then behind the connector. In the first half, answers
 * travel as engine messages to the object named Module, where a recording component writes them
 * down, while fetches return profiles straight from the fake. In the second half a receiver
 * component stands between the fake and the connector, and the tests read the events the connector
 * raises. No test runs an engine frame, so whatever is expected has to happen before the request
 * returns. Profiles are compared as pointers, and the made-up ones come from a random source that
 * the fixture seeds again for each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/backend/fake/FakeBackendServices.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"

namespace {

using Havlora::Profile;
using Havlora::Detail::FakeBackendServices;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every answer message it receives.
class RecordingModule : public engine::Component {
public:
    // One entry per message, as the message name, a space and the payload, in order of arrival.
    std::vector<std::string> heard;

protected:
    void Awake() override {
        for (const char* name : {"OnConnectionSuccess", "OnConnectionFailed", "OnMagicLinkReceived"}) {
            // The handler outlives this loop, so it copies the name pointer; the names are string
            // literals and stay valid for the whole run.
            RegisterMessage(name, [this, name](const std::string& payload) {
                heard.push_back(std::string(name) + " " + payload);
            });
        }
    }
};

class FakeBackendTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs. Seeding here, before anything
    // fetches a profile, keeps the made-up profiles independent of which tests ran earlier.
    FakeBackendTest() {
        FakeBackendServices::SeedRandom(20240601);
        module = &engine.CreateObject("Module").AddComponent<RecordingModule>();
        // Answers are addressed by object name, so this must match the name given to CreateObject
        // above.
        fake->Initialize("Module");
    }

    // Keeps the list order, so comparing two results compares the order of the profiles too.
    std::vector<std::string> Names(const Havlora::ProfileList& list) {
        std::vector<std::string> names;
        for (const auto& p : list) {
            names.push_back(p->Name());
        }
        return names;
    }

    // Declared first because the fake is built with it. Members are destroyed in reverse order, so
    // the fixture lets go of the fake before the engine goes.
    engine::Engine engine;
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<FakeBackendServices> fake = std::make_shared<FakeBackendServices>(factory, engine);
    RecordingModule* module = nullptr;
};

TEST_F(FakeBackendTest, EveryRequestIsAnsweredAtOnce) {
    // This profile comes from the factory and is not in the fake's list, yet renaming and deleting
    // it below must still be answered.
    const auto someone = factory->MakeProfile(1, "Ada", 7, std::nullopt);
    fake->TryToConnect();
    fake->TryToLogin("ada@example.test", "pw");
    fake->LoginWithMagicLink();
    fake->LoginWithExplicitMagicLink("link");
    fake->CreateAccount("Ada", "ada@example.test", 7);
    fake->DeleteCurrentAccount();
    fake->CreateAccountWithSMS("Ada", "+33600000000", "482915", 7);
    fake->LoginWithSMSCode("+33600000000", "482915");
    fake->RequestSMSCode("+33600000000");
    fake->RequestMagicLink("ada@example.test");
    fake->CreateProfile("Ben", "", 6);
    fake->RenameProfile("Benji", someone);
    fake->DeleteProfile(someone);
    fake->SetCurrentProfilePicture(Uri("file:///photos/a.png"));
    // ElementsAre checks count and order: fourteen requests give fourteen messages. Connecting and
    // logging in share the payload Connection, so only their place in the list tells them apart.
    EXPECT_THAT(module->heard,
                ElementsAre("OnConnectionSuccess Connection", "OnConnectionSuccess Connection",
                            "OnConnectionSuccess MagicLinkConnection",
                            "OnConnectionSuccess MagicLinkConnection", "OnConnectionSuccess AccountCreation",
                            "OnConnectionSuccess AccountDeletion",
                            "OnConnectionSuccess AccountCreationWithSMS", "OnConnectionSuccess LoginWithSMS",
                            "OnConnectionSuccess SMSCodeSent", "OnConnectionSuccess SendMagicLink",
                            "OnConnectionSuccess ProfileCreation", "OnConnectionSuccess ProfileRename",
                            "OnConnectionSuccess ProfileDeletion", "OnConnectionSuccess PictureUpload"));

    // Drops the fourteen answers so that the check below sees only what the next five calls send.
    module->heard.clear();
    fake->Logout();
    fake->ManualSync();
    fake->RequestUserData();
    fake->SetCurrentProfile(1);
    fake->SendBrushing(Havlora::HavloraGames::Tovix, {});
    EXPECT_THAT(module->heard, IsEmpty()) << "requests without an answer";
}

TEST_F(FakeBackendTest, FreshBackendMakesFourProfilesAndTheFirstIsCurrent) {
    // The ID is asked for before the list, so the list fetched afterwards has to begin with the
    // profile that was already reported as current.
    const auto id = fake->FetchCurrentProfileID();
    const auto profiles = fake->FetchProfiles();
    ASSERT_EQ(profiles.size(), 4u);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, profiles[0]->ID());
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[0]);
    EXPECT_EQ(fake->FetchProfiles(), profiles) << "kept once made";

    const std::set<std::string> names{"Lina", "Noah", "Maya", "Elio", "Jade", "Timo", "Zoe"};
    // The values are random, so only their ranges are checked: IDs from 0 up to but not including
    // 2147483647, ages from 5 to 89 with both ends allowed. Names need only belong to the set, so
    // two profiles may share one.
    for (const auto& p : profiles) {
        EXPECT_GE(p->ID(), 0);
        EXPECT_LT(p->ID(), 2147483647);
        EXPECT_GE(p->Age(), 5);
        EXPECT_LE(p->Age(), 89);
        EXPECT_TRUE(names.contains(p->Name())) << p->Name();
        EXPECT_FALSE(p->IsLocal());
        // An assertion rather than an expectation, because the next line reads through this
        // pointer.
        ASSERT_NE(p->Avatar(), nullptr);
        EXPECT_FALSE(p->Avatar()->PicUri.has_value());
    }
}

TEST_F(FakeBackendTest, AHeldProfileHeadsTheMadeList) {
    // Nothing has been fetched before this, so the current profile exists first and the list must
    // take in that same object, still with four entries in all.
    const auto current = fake->FetchCurrentProfile();
    const auto profiles = fake->FetchProfiles();
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(profiles[0], current);
}

TEST_F(FakeBackendTest, CreateAccountMakesTheOnlyProfile) {
    // Called on a fresh backend, this leaves a list of one rather than adding Ada to four made-up
    // profiles.
    fake->CreateAccount("Ada", "ada@example.test", 7);
    const auto profiles = fake->FetchProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0]->Name(), "Ada");
    EXPECT_EQ(profiles[0]->Age(), 7);
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[0]);

    // Logging out keeps the made-up account for the next login.
    fake->Logout();
    // The deletion request is answered like the others but removes nothing: the list still holds
    // the same object.
    fake->DeleteCurrentAccount();
    EXPECT_EQ(fake->FetchProfiles(), profiles);
}

TEST_F(FakeBackendTest, RenameReplacesOnlyAListedProfileAndMovesItLast) {
    const auto before = fake->FetchProfiles();
    // The copy carries a listed ID but is another object. The fake looks for the object itself, so
    // the list stays as it was.
    fake->RenameProfile("Ghost", factory->MakeProfile(before[1]->ID(), "Copy", 6, std::nullopt));
    EXPECT_EQ(fake->FetchProfiles(), before) << "an equal ID is not the same profile";

    const auto target = before[1];
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // The picture is set before the rename so that the checks at the end can tell whether it was
    // carried over to the new profile.
    target->Avatar()->UpdatePicture(Uri("https://cdn.example.test/profile_pictures/1/a.jpg"), texture);
    fake->RenameProfile("Benji", target);

    const auto after = fake->FetchProfiles();
    ASSERT_EQ(after.size(), 4u);
    // With the old list as 0, 1, 2, 3, renaming 1 gives 0, 2, 3 and then the new profile. Code
    // that holds an index into the list must look it up again after a rename.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_EQ(after[2], before[3]);
    const auto& renamed = after[3];
    // A rename puts a new object in the list, so a pointer taken earlier no longer refers to a
    // listed profile. ID, age and picture are the same as on the old one.
    EXPECT_NE(renamed, target);
    EXPECT_EQ(renamed->Name(), "Benji");
    EXPECT_EQ(renamed->ID(), target->ID());
    EXPECT_EQ(renamed->Age(), target->Age());
    EXPECT_EQ(renamed->Avatar()->PicTexture, texture);
    EXPECT_EQ(renamed->Avatar()->PicUri, target->Avatar()->PicUri);
}

TEST_F(FakeBackendTest, DeletingTheCurrentProfileMakesTheFirstLeftCurrent) {
    // A copy of the list, so the indices below keep naming the original four profiles while the
    // fake's own list shrinks.
    auto profiles = fake->FetchProfiles();
    const auto current = fake->FetchCurrentProfile();
    fake->DeleteProfile(current);
    EXPECT_EQ(fake->FetchProfiles().size(), 3u);
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[1]);

    fake->DeleteProfile(profiles[3]);
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[1]) << "another one going leaves the current one";

    // Profile 1 is current and goes first, which leaves only profile 2; deleting that one empties
    // the list.
    fake->DeleteProfile(profiles[1]);
    fake->DeleteProfile(profiles[2]);
    EXPECT_THAT(fake->FetchProfiles(), IsEmpty());
    EXPECT_EQ(fake->FetchCurrentProfile(), nullptr) << "the last one gone leaves none";
    EXPECT_EQ(fake->FetchCurrentProfileID(), std::nullopt);
}

TEST_F(FakeBackendTest, SetCurrentProfileNeedsAListedId) {
    // Sent before any profile has been fetched, to show that the fake copes with a choice made
    // before there is a list.
    fake->SetCurrentProfile(5);
    const auto profiles = fake->FetchProfiles();
    fake->SetCurrentProfile(profiles[2]->ID());
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[2]);
    // Made-up IDs start at 0, so -1 can match none of them, and the earlier choice stays.
    fake->SetCurrentProfile(-1);
    EXPECT_EQ(fake->FetchCurrentProfile(), profiles[2]);
}

TEST_F(FakeBackendTest, AppDataIsKeptPerProfile) {
    const auto ada = factory->MakeProfile(1, "Ada", 7, std::nullopt);
    const auto ben = factory->MakeProfile(2, "Ben", 6, std::nullopt);
    // A profile with nothing saved reads as an empty JSON object rather than an empty text, so
    // callers can parse the result either way.
    EXPECT_EQ(fake->FetchExternalAppData(ada), "{}");
    fake->SaveExternalAppData(R"({"diamonds":3})", ben);
    // The second save replaces the first as a whole. Saving for Ben must also leave Ada's data at
    // its default, as checked below.
    fake->SaveExternalAppData(R"({"diamonds":4})", ben);
    EXPECT_EQ(fake->FetchExternalAppData(ben), R"({"diamonds":4})");
    EXPECT_EQ(fake->FetchExternalAppData(ada), "{}");
    EXPECT_THROW(fake->FetchExternalAppData(nullptr), std::invalid_argument);
}

TEST_F(FakeBackendTest, FixedAnswers) {
    EXPECT_TRUE(fake->HasParentalConsent());
    EXPECT_FALSE(fake->IsWaitingForParentalConsent());
    fake->SendBrushing(Havlora::HavloraGames::Bramblo, {});
    EXPECT_THAT(fake->GetBrushings(), IsEmpty());
    fake->SetGameDataApp("{}");
    EXPECT_FALSE(fake->FetchGameDataApp());
    // The fixture has already initialized this fake once; a second call is accepted and also
    // returns true.
    EXPECT_TRUE(fake->Initialize("Module"));
}

TEST_F(FakeBackendTest, AnswerWithoutReceiverIsReported) {
    std::vector<std::string> errors;
    engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
        // Reports of other severities are left out so that they cannot change the count at the
        // end.
        if (severity == engine::Severity::Error) {
            errors.push_back(text);
        }
    });
    // Two ways to miss: first no object has the given name, then an object exists but carries no
    // component that handles the message. Each reports one error, which makes the two expected.
    fake->Initialize("Nobody");
    fake->TryToConnect();
    engine.CreateObject("Deaf");
    fake->Initialize("Deaf");
    fake->TryToConnect();
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(FakeBackendTest, SameSeedSameProfiles) {
    // The fixture has just seeded the source and nothing has drawn from it yet, so this fetch uses
    // the first values of the sequence.
    const auto first = Names(fake->FetchProfiles());
    // The seed is shared by all fakes, not held by one, so it is set again before the second fake
    // makes its profiles. Names are compared because the objects themselves differ.
    FakeBackendServices::SeedRandom(20240601);
    auto other = std::make_shared<FakeBackendServices>(factory, engine);
    EXPECT_EQ(Names(other->FetchProfiles()), first);
}

// ---- through the connector ----

class FakeConnectorTest : public FakeBackendTest {
protected:
    // The base fixture has run by now, so engine, factory and fake are ready. Each handler writes
    // down only its event's name, which lets the tests compare the order across different events.
    FakeConnectorTest() {
        connector->OnConnection().Add([this] { events.push_back("OnConnection"); });
        connector->OnActualConnection().Add([this] { events.push_back("OnActualConnection"); });
        connector->OnAccountCreated().Add([this] { events.push_back("OnAccountCreated"); });
        connector->OnProfileCreated().Add([this] { events.push_back("OnProfileCreated"); });
        connector->OnProfileDeleted().Add([this] { events.push_back("OnProfileDeleted"); });
        connector->OnLogout().Add([this] { events.push_back("OnLogout"); });
        connector->OnConnectedFromMagicLink().Add([this] { events.push_back("OnConnectedFromMagicLink"); });
        connector->OnMagicLinkSent().Add([this] { events.push_back("OnMagicLinkSent"); });
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>(connector);
    }

    // Hands over the events so far and leaves the list empty, so each check covers only what
    // happened since the one before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(1000);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, fake, logger);
    std::vector<std::string> events;
};

TEST_F(FakeConnectorTest, LoginOnAFreshBackendConnectsInsideTheCall) {
    connector->Login("ada@example.test", "hunter2");
    // One login raises OnConnection twice, after a single OnActualConnection. Listeners must
    // expect the repeat.
    EXPECT_THAT(Take(), ElementsAre("OnActualConnection", "OnConnection", "OnConnection"));
    ASSERT_TRUE(connector->Profiles().has_value());
    EXPECT_EQ(connector->Profiles()->size(), 4u);
    EXPECT_EQ(connector->CurrentProfile(), connector->Profiles()->front());
    // The password given to Login must not turn up in any log message.
    for (const auto& entry : logger->Logs()) {
        EXPECT_EQ(entry.Message.find("hunter2"), std::string::npos);
    }
}

TEST_F(FakeConnectorTest, StartUpConnectsWithNothingHeld) {
    connector->ConnectOnStart();
    EXPECT_THAT(Take(), ElementsAre("OnActualConnection", "OnConnection", "OnConnection"));
    EXPECT_TRUE(connector->IsProfileRemote());
}

TEST_F(FakeConnectorTest, ProfilesAreRenamedAndDeletedWithTheirAnswers) {
    connector->CreateAccount("Ada", "ada@example.test", 7);
    // The last event is OnAccountCreated here, where a plain login raises OnConnection a second
    // time.
    EXPECT_THAT(Take(), ElementsAre("OnActualConnection", "OnConnection", "OnAccountCreated"));
    const auto ada = connector->CurrentProfile();
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(ada->Age(), 7);

    connector->CreateProfile("Ben", 6);
    EXPECT_THAT(Take(), ElementsAre("OnProfileCreated"));
    EXPECT_EQ(connector->Profiles()->size(), 1u) << "the fake adds no profile";

    connector->RenameProfile("Adeline", ada);
    EXPECT_EQ(connector->CurrentProfile()->Name(), "Adeline") << "the answer refreshed the list";

    // The rename replaced the object that ada points to, so the current profile is read again. The
    // single event expected next also shows that the rename raised none of the recorded ones.
    connector->DeleteProfile(connector->CurrentProfile());
    EXPECT_THAT(Take(), ElementsAre("OnProfileDeleted"));
    EXPECT_THAT(*connector->Profiles(), IsEmpty());
    EXPECT_EQ(connector->CurrentProfile(), nullptr);
}

TEST_F(FakeConnectorTest, MagicLinkAndLogout) {
    connector->RequestMagicLink("ada@example.test");
    EXPECT_THAT(Take(), ElementsAre("OnMagicLinkSent"));
    // Asking for the link only reports that it was sent; the connection events come once the link
    // is received.
    connector->OnMagicLinkReceived();
    EXPECT_THAT(Take(), ElementsAre("OnActualConnection", "OnConnection", "OnConnectedFromMagicLink"));
    const auto profiles = connector->Profiles();

    connector->Logout();
    EXPECT_THAT(Take(), ElementsAre("OnLogout"));
    connector->Login("ada@example.test", "pw");
    EXPECT_EQ(connector->Profiles(), profiles) << "the made-up account outlives a logout";
}

} // namespace
