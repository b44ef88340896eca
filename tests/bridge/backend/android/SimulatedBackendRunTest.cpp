// The connector's whole road on the phone: connector and receiver, the Android services, the
// Java bridge and the simulated phone's backend, driven by frames.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/backend/ConnectorFixture.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "bridge/brushing/BrushingBuilder.h"
#include "platform/java/RecordingJavaClass.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using Events = std::vector<std::string>;

constexpr const char* kEmail = "ada@example.test";
// Both passwords contain "horse", so the first test can search the trace and the log for either of
// them with one word.
constexpr const char* kPassword = "correct horse";
constexpr const char* kWrongPassword = "wrong horse";

// The phone's backend, as "getBackendWrapper" hands it to the app.
platform::SimulatedBackendWrapper& SimulatedBackend(platform::SimulatedPhone& phone) {
    // Takes the same way as the app, through the bridge and the provider class, so tests act on
    // the very backend the services talk to.
    auto provider = phone.Bridge().FindClass(platform::SimulatedApiProvider::className);
    auto wrapper =
        provider.CallStatic<platform::JavaValue>("getBackendWrapper").As<platform::JavaValue::Object>();
    // The cast throws if the provider returned some other type. The reference is used after the
    // local handle is gone, so it relies on the phone keeping the backend alive.
    return dynamic_cast<platform::SimulatedBackendWrapper&>(*wrapper);
}

class SimulatedBackendRunTest : public ::testing::Test {
protected:
    // Answers are addressed to an object by name, so the receiver has to sit on one called
    // "BackendReceiver" before any request is made. The second media callback counts how often the
    // picture cache is cleared.
    SimulatedBackendRunTest() {
        connector->SetMediaWrapper({[this] { return loader; }, [this] { ++cacheClears; }});
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
    }

    ~SimulatedBackendRunTest() override {
        // A destructor's body runs before the members are destroyed, so the phone and its bridge
        // still exist here.
        phone.Bridge().UnregisterClass(platform::SimulatedApiProvider::className);
    }

    // Frames of 0.1 s; returns the events they raised.
    Events Frames(int count = 2) {
        // Two frames are the usual round trip: the request is carried out late in the first and
        // its answer is delivered in the second.
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1f);
        }
        // Taking the events also empties the recorder, so each check sees just what happened since
        // the last one.
        return events.Take();
    }

    // Gives text such as "[1 Ada*, 2 Ben]": id and name, with a star on the current profile.
    std::string Profiles() const { return backend_test::Describe(*connector); }

    // Returns null for an unknown name. Tests use the result directly, so the name must be in the
    // connector's present list, including any rename.
    std::shared_ptr<Havlora::Profile> ProfileNamed(const std::string& name) const {
        const auto profiles = connector->Profiles().value();
        for (const auto& profile : profiles) {
            if (profile->Name() == name) {
                return profile;
            }
        }
        return nullptr;
    }

    // Declared in order of need: the phone takes the engine, the simulated backend is looked up
    // through the phone, and the recorder takes the connector. The recorder exists before the
    // constructor body runs, so it hears events from the start.
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    platform::SimulatedBackendWrapper& simulated = SimulatedBackend(phone);
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(1000);
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<Havlora::Detail::AndroidBackendServices> services =
        std::make_shared<Havlora::Detail::AndroidBackendServices>(factory, logger, engine);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, services, logger);
    backend_test::EventRecorder events{*connector};
    int cacheClears = 0;
};

TEST_F(SimulatedBackendRunTest, AccountLogoutWrongPasswordLoginAndMagicLink) {
    // No test code calls Initialize. Binding the receiver in the fixture is enough to give both
    // the backend and the activity the object's name.
    EXPECT_EQ(simulated.ModuleName(), "BackendReceiver");
    EXPECT_EQ(phone.Activity()->gameObjectName, "BackendReceiver");

    connector->CreateAccount("Ada", kEmail, 34);
    EXPECT_TRUE(Frames(1).empty()) << "carried out late in the frame, answered at the next";
    EXPECT_EQ(Frames(1), (Events{"OnActualConnection", "OnConnection", "OnAccountCreated"}));
    EXPECT_EQ(Profiles(), "[1 Ada*]");
    EXPECT_TRUE(connector->IsProfileRemote());
    // CreateAccount takes no password, so one has to be set here before the login further down can
    // succeed.
    ASSERT_TRUE(simulated.SetPassword(kEmail, kPassword)); // chosen from the welcome e-mail

    connector->Logout();
    // Logout raises its event within the call, so it is read without running a frame. The frames
    // that follow must bring no second event.
    EXPECT_EQ(events.Take(), Events{"OnLogout"});
    EXPECT_EQ(Frames(), Events{});
    EXPECT_EQ(Profiles(), "[]");
    EXPECT_EQ(cacheClears, 1);

    connector->Login(kEmail, kWrongPassword);
    // A refused login reports its reason and leaves the profile list empty, as the logout left it.
    EXPECT_EQ(Frames(), Events{"OnConnectionFailure(WrongOrMissingPassword)"});
    EXPECT_EQ(Profiles(), "[]");
    EXPECT_EQ(logger->Logs().back().Message,
              "Error : Wrong or missing password - id : 25(WrongOrMissingPassword)");

    connector->Login("nobody@example.test", kPassword);
    EXPECT_EQ(Frames(), Events{"OnConnectionFailure(NoAccountRegistered)"});

    connector->Login(kEmail, kPassword);
    // A login raises OnConnection twice, while creating the account raised it once.
    EXPECT_EQ(Frames(), (Events{"OnActualConnection", "OnConnection", "OnConnection"}));
    EXPECT_EQ(Profiles(), "[1 Ada*]");

    connector->Logout();
    // Throws away OnLogout so that the next comparison starts from an empty record.
    events.Take();
    connector->RequestMagicLink(kEmail);
    EXPECT_EQ(Frames(), Events{"OnMagicLinkSent"});
    EXPECT_EQ(Profiles(), "[]");
    ASSERT_TRUE(simulated.OpenMagicLink(kEmail));
    // The link arrives, the connector logs in with it, and that answer follows.
    EXPECT_EQ(Frames(3), (Events{"OnActualConnection", "OnConnection", "OnConnectedFromMagicLink"}));
    EXPECT_EQ(Profiles(), "[1 Ada*]");

    // Ada is logged in and her e-mail is taken, so this must fail without touching the session or
    // the list.
    connector->CreateAccount("Ada", kEmail, 34);
    EXPECT_EQ(Frames(), Events{"OnConnectionFailure(EmailAlreadyExists)"});
    EXPECT_EQ(Profiles(), "[1 Ada*]") << "a failure leaves the profiles";

    // By now the trace covers logins with the right and the wrong password, and neither may appear
    // in the recorded arguments. The loop after it asks the same of the log.
    for (const auto& call : phone.Bridge().Trace()) {
        for (const std::string& argument : call.arguments) {
            EXPECT_EQ(argument.find("horse"), std::string::npos) << call.method;
        }
    }
    for (const auto& entry : logger->Logs()) {
        EXPECT_EQ(entry.Message.find("horse"), std::string::npos) << entry.Message;
    }
}

TEST_F(SimulatedBackendRunTest, ChildProfilesAreCreatedRenamedChosenAndDeleted) {
    connector->CreateAccount("Ada", kEmail, 34);
    Frames();

    connector->CreateProfile("Ben", 5);
    EXPECT_EQ(Frames(), Events{"OnProfileCreated"});
    EXPECT_EQ(Profiles(), "[1 Ada*, 2 Ben]");
    connector->CreateProfile("Cy", 9);
    EXPECT_EQ(Frames(), Events{"OnProfileCreated"});

    // The choice takes effect within the call, so the events are read with Take and no frame is
    // run.
    connector->SetCurrentProfile(ProfileNamed("Ben")->ID());
    EXPECT_EQ(events.Take(), Events{}) << "at once, without an event";
    EXPECT_EQ(Profiles(), "[1 Ada, 2 Ben*, 3 Cy]");

    connector->RenameProfile("Benji", ProfileNamed("Ben"));
    // Renaming raises no event, but the frames are still needed before the new name is checked.
    EXPECT_EQ(Frames(), Events{});
    EXPECT_EQ(Profiles(), "[1 Ada, 2 Benji*, 3 Cy]");

    connector->DeleteProfile(ProfileNamed("Benji"));
    EXPECT_EQ(Frames(), Events{"OnProfileDeleted"});
    // Benji was current, so the choice falls back to Ada, the first remaining profile. Cy keeps id
    // 3: ids are not renumbered.
    EXPECT_EQ(Profiles(), "[1 Ada*, 3 Cy]");

    connector->DeleteCurrentAccount();
    EXPECT_EQ(Frames(), Events{"OnAccountDeleted"});
    EXPECT_EQ(Profiles(), "[]");
}

// The brushing comes back in another form than it was sent, with a timestamp in other units, so
// the fields are compared one by one.
TEST_F(SimulatedBackendRunTest, ABrushingSentIsReadBackInTheBackendsForm) {
    connector->CreateAccount("Ada", kEmail, 34);
    Frames();
    Havlora::BrushingBuilder builder(Havlora::BrushingMode::Mode12Zone, 120);
    builder.UpdateTimers(3.0f);
    builder.RegisterNewGoodPosition(Havlora::ToothbrushPosition::CENTER);
    // Ended at a known moment, recorded in local wall-clock time as the game does.
    const std::chrono::sys_seconds endedAt =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{8};
    // The builder receives local time, while the expected timestamp below is counted in UTC. The
    // test thus covers the conversion in whatever zone it runs.
    const Havlora::Brushing sent = builder.ToBrushing(Havlora::ToLocalDateTime(endedAt));

    connector->SendBrushing(Havlora::HavloraGames::Tovix, sent);
    EXPECT_EQ(Frames(), Events{}) << "no answer to a brushing";

    const auto brushings = connector->GetBrushings();
    ASSERT_EQ(brushings.size(), 1u);
    EXPECT_EQ(brushings[0].Timestamp, endedAt.time_since_epoch().count() * 1000)
        << "milliseconds since 1970 UTC";
    EXPECT_EQ(brushings[0].Duration, sent.Duration);
    EXPECT_EQ(brushings[0].Quality, sent.Quality);
    EXPECT_EQ(brushings[0].Points, sent.Points);
    EXPECT_EQ(brushings[0].GoalDuration, 120);
    const auto zones = nlohmann::json::parse(brushings[0].ProcessedData);
    ASSERT_TRUE(zones.contains("UpIncExt12"));
    // The times fit tenths of a second: the 3.0 passed to UpdateTimers gives 30, and a goal of 120
    // shared by 12 zones is 10 each, which gives 100.
    EXPECT_EQ(zones["UpIncExt12"],
              nlohmann::json::parse(R"({"expected_time":100,"passes":[{"effective_time":30}]})"));
    // A zone that was not brushed is still listed, with an empty array of passes.
    EXPECT_EQ(zones["LoMolLeExt12"]["passes"], nlohmann::json::array());
}

TEST_F(SimulatedBackendRunTest, AppDataIsSavedAndFetchedForTheCurrentProfile) {
    connector->CreateAccount("Ada", kEmail, 34);
    Frames();
    const auto ada = connector->CurrentProfile();
    ASSERT_NE(ada, nullptr);
    // App data is reached through the services rather than the connector. Saving and fetching
    // finish within the call, so no frames are run between them.
    Havlora::Detail::IExternalAppDataBackend& appData = *services;

    EXPECT_EQ(appData.FetchExternalAppData(ada), "{}");
    appData.SaveExternalAppData(R"({"Diamonds":12,"FavoriteColor":"yellow"})", ada);
    EXPECT_EQ(appData.FetchExternalAppData(ada), R"({"Diamonds":12,"FavoriteColor":"yellow"})");

    connector->CreateProfile("Ben", 5);
    Frames();
    EXPECT_EQ(appData.FetchExternalAppData(ProfileNamed("Ben")), "{}") << "per profile";
}

TEST_F(SimulatedBackendRunTest, StartUpConnectsWithTheSessionKeptOnThePhone) {
    connector->ConnectOnStart();
    // Without a kept session the simulated phone answers AccountIsNotValid, not
    // NoAccountRegistered, which it gives for an unknown e-mail at login.
    EXPECT_EQ(Frames(), Events{"OnConnectionFailure(AccountIsNotValid)"}) << "nobody signed in yet";

    connector->CreateAccount("Ada", kEmail, 34);
    Frames();
    // The app starts again: a new connector over the same phone.
    auto restarted = std::make_shared<HavloraBackendConnector>(factory, services, logger);
    // The fixture's recorder listens to the first connector, so the new one needs a recorder of
    // its own.
    backend_test::EventRecorder restartedEvents{*restarted};
    // The receiver object stays and is bound to the new connector; otherwise the phone's answers
    // would still go to the old one.
    engine.Find("BackendReceiver")
        ->GetComponent<Havlora::HavloraBackendConnectorReceiver>()
        ->InjectBindings(restarted);
    restarted->ConnectOnStart();
    // The result is ignored because it holds the events of the old connector.
    Frames();
    EXPECT_EQ(restartedEvents.Take(), (Events{"OnActualConnection", "OnConnection", "OnConnection"}));
    EXPECT_EQ(backend_test::Describe(*restarted), "[1 Ada*]");
}

} // namespace
