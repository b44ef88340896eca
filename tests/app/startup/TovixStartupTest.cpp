/*
 * Starts the app in its startup scene and checks which scene the first backend answer, or the lack
 * of one, leads to. Each table row sets up a held profile, the phone's behaviour and a list of
 * timed answers; the test plays these between frames and then compares the open scene with the
 * number of loads and manual syncs. A connection leads to the main menu with one sync, a failure
 * or a timeout to onboarding with none. A last test, without the receiver the other fixture adds,
 * checks that the startup scene makes one and reuses it.
 */
#include "app/startup/TovixStartup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/onboarding/BackendAnswerTimeLimit.h"
#include "app/startup/AppScenes.h"
#include "bridge/backend/ConnectionErrorID.h"
#include "engine/Engine.h"

namespace {

using startup_test::kFrame;
using TovixApp::AppScenes;
using TovixApp::TovixStartup;

// The profile the connector already holds before the startup scene is loaded.
enum class Held { Nobody, Local, Remote };
enum class PhoneSide {
    Answers,         // the phone answers the connection; nobody is signed in there
    AnswersSignedIn, // the phone answers; an account is signed in there
    Silent           // the phone never answers: the test plays the answers below
};

// A backend answer played at a time after the start-up began.
struct Played {
    // Seconds since the startup scene was loaded. The answer is played before the frame nearest to
    // this time.
    float at;
    std::string method;
    std::string payload;
};

constexpr std::int64_t kUnknownError = 2147483647;

// The failure payload is JSON carrying the error code, whereas the success payload below is the
// plain word "Connection".
Played Failure(float at, std::int64_t code) {
    return {at, Havlora::HavloraBackendConnectorReceiver::OnConnectionFailedMessage,
            nlohmann::json{{"Message", "refused"}, {"Details", ""}, {"ErrorCode", code}}.dump()};
}
Played Connection(float at) {
    return {at, Havlora::HavloraBackendConnectorReceiver::OnConnectionSuccessMessage, "Connection"};
}

// One row of the table. The rows fill the fields by position, so a field added or moved here
// shifts the values in all of them.
struct StartupCase {
    // Also becomes the test's name, so it must be unique and hold nothing but letters, digits and
    // underscores.
    std::string name;
    Held held;
    PhoneSide phone;
    std::vector<Played> played;
    // Empty leaves the setting unstored, which is not the same as storing 0: the two have separate
    // rows, though both end up with the default limit.
    std::optional<float> timeoutSetting; // "backendAnswerTimeout", when stored
    float waitingUntil;                  // the start-up still waits here (0: no check)
    float seconds;                       // how long the app runs
    std::string scene;                   // the scene open at the end
    int mainMenuLoads;
    int onboardingLoads;
    int manualSyncs;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class TovixStartupRoad : public startup_test::AppFixture, public ::testing::WithParamInterface<StartupCase> {
protected:
    // The receiver is added before the startup scene loads, so played answers have somewhere to
    // arrive. Onboarding is replaced by a scene with one plain object, since these tests need to
    // know only that it was opened.
    TovixStartupRoad() {
        AddReceiver();
        AppScenes::Options options;
        options.onboarding = [](engine::Scene& scene) { scene.CreateObject("OnboardingStandIn"); };
        AppScenes::Register(engine, options);
    }

    // Null once the startup scene has been left, so callers must check the result before using it.
    TovixStartup* Startup() {
        auto* object = engine.Find("TovixStartup");
        return object != nullptr ? object->GetComponent<TovixStartup>() : nullptr;
    }
};

// Sets the case up, loads the startup scene, then for each frame plays the answers that are due,
// checks the waiting state if asked to, and ticks. Scene and counts are compared at the end, so a
// second load caused by a later answer would show.
TEST_P(TovixStartupRoad, OpensOneSceneForTheFirstAnswer) {
    const StartupCase& c = GetParam();
    if (c.held == Held::Remote) {
        // Creating an account needs an answer from the phone, so two frames run before the profile
        // counts as remote. The local profile below is made without running frames.
        connector->CreateAccount("Ada", email, 7);
        Frames(2);
        ASSERT_TRUE(connector->IsProfileRemote());
    } else if (c.held == Held::Local) {
        connector->CreateLocalProfile("Lou", "5");
    }
    if (c.phone == PhoneSide::AnswersSignedIn) {
        PhoneAccount(true);
    }
    // Detached after the profile setup, so that the phone's silence covers just the start-up
    // itself.
    if (c.phone == PhoneSide::Silent) {
        Backend().Detach();
    }
    if (c.timeoutSetting) {
        engine.Settings().SetFloat(TovixApp::BackendAnswerTimeLimit::settingKey, *c.timeoutSetting);
    }
    // The setup above may already have synced or loaded scenes, so syncs are compared with this
    // count and the recorded loads are cleared.
    const int syncsBefore = JavaCalls("ManualSync");
    loads.clear();

    engine.Scenes().Load(AppScenes::StartupSceneName);
    // A copy, because the parameter is const and answers are removed from this list as they are
    // played.
    std::vector<Played> pending = c.played;
    // Adding 0.5 rounds to the nearest whole frame. A quotient that comes out as 19.9999 gives 20
    // frames, where plain truncation would give 19.
    const int frames = static_cast<int>(c.seconds / kFrame + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
        const float now = static_cast<float>(frame) * kFrame;
        // Playing an answer and returning true removes it, so it is played once. Half a frame of
        // tolerance keeps rounding in the frame time from pushing an answer to the next frame; two
        // answers with the same time go out before the same Tick.
        std::erase_if(pending, [&](const Played& answer) {
            if (answer.at > now + kFrame / 2) {
                return false;
            }
            Answer(answer.method, answer.payload);
            return true;
        });
        // The two comparisons span one frame width around the wanted time, so the check runs in a
        // single frame. For 19.5 it shows the start-up still waiting shortly before the 20 s
        // limit. It comes after that frame's answers and before its Tick.
        if (c.waitingUntil > 0 && now + kFrame / 2 >= c.waitingUntil && now - kFrame / 2 < c.waitingUntil) {
            ASSERT_NE(Startup(), nullptr) << "left before " << c.waitingUntil << " s";
            EXPECT_EQ(Startup()->CurrentState(), TovixStartup::State::WaitingForAnswer);
        }
        engine.Tick(kFrame);
    }

    EXPECT_EQ(engine.Scenes().Active().Name(), c.scene);
    EXPECT_EQ(Loads(AppScenes::MainMenuSceneName), c.mainMenuLoads);
    EXPECT_EQ(Loads(AppScenes::OnboardingSceneName), c.onboardingLoads);
    EXPECT_EQ(JavaCalls("ManualSync") - syncsBefore, c.manualSyncs);
}

const char* const kMenu = AppScenes::MainMenuSceneName;
const char* const kOnboarding = AppScenes::OnboardingSceneName;

// The last three numbers of a row are main menu loads, onboarding loads and manual syncs; syncs
// equal main menu loads throughout. The rows that wait for a limit run past it, such as 6 s for a
// stored limit of 5, while NoAnswerYet stops at 10 s, before the default 20, and so stays in the
// startup scene with no load at all.
INSTANTIATE_TEST_SUITE_P(
    Answers, TovixStartupRoad,
    ::testing::Values(
        // The connector reports the connection inside ConnectOnStart: twice for a local profile.
        StartupCase{"HeldLocalProfile", Held::Local, PhoneSide::Answers, {}, {}, 0, 1, kMenu, 1, 0, 1},
        StartupCase{"HeldRemoteProfile", Held::Remote, PhoneSide::Answers, {}, {}, 0, 1, kMenu, 1, 0, 1},
        // The phone answers "Connection" on a later frame; the connector raises OnConnection twice.
        StartupCase{
            "NoneConnectionAnswer", Held::Nobody, PhoneSide::AnswersSignedIn, {}, {}, 0, 1, kMenu, 1, 0, 1},
        StartupCase{"NoneTwoConnectionAnswers",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Connection(0.5f), Connection(0.5f), Connection(1)},
                    {},
                    0,
                    2,
                    kMenu,
                    1,
                    0,
                    1},
        // The phone refuses with 4 when nobody is signed in there.
        StartupCase{"NoneFailure4", Held::Nobody, PhoneSide::Answers, {}, {}, 0, 1, kOnboarding, 0, 1, 0},
        StartupCase{"NoneFailure316",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Failure(0.5f, 316)},
                    {},
                    0,
                    1,
                    kOnboarding,
                    0,
                    1,
                    0},
        StartupCase{"NoneUnknownError",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Failure(0.5f, kUnknownError)},
                    {},
                    0,
                    1,
                    kOnboarding,
                    0,
                    1,
                    0},
        // The first answer counts: a later success loads nothing.
        StartupCase{"FailureThenConnection",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Failure(0.5f, 4), Connection(1.5f)},
                    {},
                    0,
                    3,
                    kOnboarding,
                    0,
                    1,
                    0},
        StartupCase{"ConnectionThenFailure",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Connection(0.5f), Failure(0.5f, 316)},
                    {},
                    0,
                    2,
                    kMenu,
                    1,
                    0,
                    1},
        // No answer: the failure road after the default 20 s; the answer that comes late is
        // ignored.
        StartupCase{"NoAnswerDefaultLimit",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {Connection(25)},
                    {},
                    19.5f,
                    30,
                    kOnboarding,
                    0,
                    1,
                    0},
        StartupCase{
            "NoAnswerStoredLimit", Held::Nobody, PhoneSide::Silent, {}, 5.0f, 4.5f, 6, kOnboarding, 0, 1, 0},
        // A stored limit that is no positive number is the default.
        StartupCase{
            "NoAnswerZeroLimit", Held::Nobody, PhoneSide::Silent, {}, 0.0f, 19.5f, 21, kOnboarding, 0, 1, 0},
        StartupCase{"NoAnswerYet",
                    Held::Nobody,
                    PhoneSide::Silent,
                    {},
                    {},
                    0,
                    10,
                    AppScenes::StartupSceneName,
                    0,
                    0,
                    0}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return info.param.name; });

using TovixStartupReceiver = startup_test::AppFixture;

// Unlike the fixture above, nothing adds a receiver here. The signed-in phone's answer can lead to
// the main menu only if the startup scene made one itself.
TEST_F(TovixStartupReceiver, TheStartupSceneMakesTheBackendReceiverWhenTheAppHasNone) {
    PhoneAccount(true);
    TovixApp::AppScenes::Register(engine, {});
    engine.Scenes().Load(TovixApp::AppScenes::StartupSceneName);
    Frames(3);
    EXPECT_EQ(engine.Scenes().Active().Name(), TovixApp::AppScenes::MainMenuSceneName);
    auto* receiver = engine.Find("HavloraBackendConnectorReceiver");
    ASSERT_NE(receiver, nullptr);
    // It belongs to the persistent scene, so it outlives the change from the startup scene to the
    // main menu.
    EXPECT_EQ(receiver->OwningScene(), &engine.Scenes().Persistent());
    EXPECT_EQ(Backend().ModuleName(), "HavloraBackendConnectorReceiver");

    // A second start-up finds it.
    engine.Scenes().Load(TovixApp::AppScenes::StartupSceneName);
    // Counts roots that carry the component, not roots with the name, so a duplicate under another
    // name would show too.
    int receivers = 0;
    for (const auto& root : engine.Scenes().Persistent().Roots()) {
        receivers += root->GetComponent<Havlora::HavloraBackendConnectorReceiver>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(receivers, 1);
}

} // namespace
