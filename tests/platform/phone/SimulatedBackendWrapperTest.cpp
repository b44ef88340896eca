/*
 * Drives a simulated backend through the Java bridge as an app would, by method name, and checks
 * its answers. A request is only queued by its call; it is carried out late in one engine frame
 * and its answer is delivered as a message in the next, so tests tick twice before reading. Reads
 * such as GetProfiles answer at once from the store. A component on the receiver object turns
 * answers into short strings, which the helpers hand out and clear. Beside the bridge, tests hold
 * the same wrapper as a C++ object, to do what happens outside the app: choosing a password,
 * opening a link, falling silent or changing the database.
 */
#include "platform/phone/SimulatedBackendWrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::JavaException;
using platform::JavaObject;
using platform::JavaValue;
using Texts = std::vector<std::string>;

constexpr const char* kEmail = "ada@example.test";

// Hears the backend's answers as "method:payload", failures as "OnConnectionFailed:<code> <message>".
class AnswerLog : public engine::Component {
public:
    // Keeps a reference, so the list has to be there whenever an answer is delivered.
    explicit AnswerLog(Texts& heard) : heard_(heard) {}

protected:
    void Awake() override {
        for (const char* name : {"OnConnectionSuccess", "OnMagicLinkReceived"}) {
            // Captures the name's pointer by value; it points to a literal, which outlasts the
            // handler.
            RegisterMessage(name, [this, name](const std::string& payload) {
                heard_.push_back(std::string(name) + ":" + payload);
            });
        }
        RegisterMessage("OnConnectionFailed", [this](const std::string& payload) {
            const auto error = nlohmann::json::parse(payload);
            // Checked for every failure heard, though the logged text leaves it out.
            EXPECT_TRUE(error.contains("Details"));
            // Flattens the error to one line, such as "OnConnectionFailed:4 No magic link was
            // opened", so whole batches of answers can be compared as lists.
            heard_.push_back("OnConnectionFailed:" + std::to_string(error.at("ErrorCode").get<int>()) + " " +
                             error.at("Message").get<std::string>());
        });
    }

private:
    Texts& heard_;
};

class SimulatedBackendWrapperTest : public ::testing::Test {
protected:
    SimulatedBackendWrapperTest() {
        auto providerClass = phone.Bridge().FindClass(platform::SimulatedApiProvider::className);
        backend = providerClass.CallStatic<JavaObject>("getBackendWrapper");
        // Only the handle to the class goes; the wrapper it returned stays usable.
        providerClass.Dispose();
        engine.CreateObject("BackendReceiver").AddComponent<AnswerLog>(heard);
        // Answers are addressed by object name, so this must equal the name of the object that
        // carries the log.
        backend.Call("SetModuleName", "BackendReceiver");
    }

    // Two frames: the request is carried out late in the first, its answer delivered in the second.
    Texts Answers() {
        engine.Tick(0.1f);
        engine.Tick(0.1f);
        // Hands the list over and leaves an empty one, so the next call returns only what came
        // since.
        return std::exchange(heard, {});
    }

    void SignedUp() {
        // The new account's first profile gets id 1 and becomes the current one. A failed
        // assertion here leaves only this helper, not the test that called it.
        backend.Call("CreateAccount", "Ada", kEmail, std::int32_t{7});
        ASSERT_EQ(Answers(), Texts{"OnConnectionSuccess:AccountCreation"});
    }

    // The profiles as "id name age", the current one marked "*".
    Texts Profiles() {
        const auto current = backend.Call<JavaObject>("GetCurrentProfile");
        // The ids begin at 1, so with no current profile the -1 marks none of them.
        const std::int64_t currentId = current.IsNull() ? -1 : current.Get<std::int64_t>("id");
        Texts listed;
        for (const JavaObject& p : backend.Call<std::vector<JavaObject>>("GetProfiles")) {
            const auto id = p.Get<std::int64_t>("id");
            listed.push_back(std::to_string(id) + " " + p.Get<std::string>("firstName") + " " +
                             std::to_string(p.Get<std::int32_t>("age")) + (id == currentId ? "*" : ""));
        }
        return listed;
    }

    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    JavaObject backend;
    // Relies on getBackendWrapper returning the same object each time: what tests set through this
    // reference has to show in calls through `backend`. The members are built in order, so it must
    // stay below `phone`, whose bridge it uses. A wrapper of another type would make the cast
    // throw.
    platform::SimulatedBackendWrapper& simulated = dynamic_cast<platform::SimulatedBackendWrapper&>(
        *phone.Bridge()
             .FindClass(platform::SimulatedApiProvider::className)
             .CallStatic<JavaValue>("getBackendWrapper")
             .As<JavaValue::Object>());
    Texts heard;
};

TEST_F(SimulatedBackendWrapperTest, RequestsAreAnsweredAtALaterFrameNeverInsideTheCall) {
    backend.Call("CreateAccount", "Ada", kEmail, std::int32_t{7});
    // The call itself may leave neither an answer nor a change in the store, only a request.
    EXPECT_TRUE(engine.Inbox().Empty());
    EXPECT_TRUE(Profiles().empty()) << "not carried out yet";
    // By the time the request is carried out, this frame's messages have been handed out. The
    // answer therefore sits in the inbox until the next tick.
    engine.Tick(0.1f);
    EXPECT_FALSE(engine.Inbox().Empty()) << "carried out late in the frame";
    EXPECT_TRUE(heard.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(heard, Texts{"OnConnectionSuccess:AccountCreation"});
    // Creating the account also made its first profile and chose it.
    EXPECT_EQ(Profiles(), Texts{"1 Ada 7*"});
}

TEST_F(SimulatedBackendWrapperTest, FailuresCarryTheBackendsCodes) {
    SignedUp();
    // Seven failing requests are queued and answered together; the answers come in the order of
    // the calls, which ties each code to its request.
    backend.Call("CreateAccount", "Ada", kEmail, std::int32_t{7});
    backend.Call("TryToLogin", "nobody@example.test", "x");
    backend.Call("TryToLogin", kEmail, "no password chosen yet");
    ASSERT_TRUE(simulated.SetPassword(kEmail, "correct horse"));
    backend.Call("TryToLogin", kEmail, "wrong horse");
    backend.Call("RequestMagicLink", "nobody@example.test");
    backend.Call("LoginWithMagicLink", JavaValue::Object(phone.Activity()));
    backend.Call("CreateAccount", "Bea", "not an address", std::int32_t{7});
    EXPECT_EQ(Answers(), (Texts{
                             "OnConnectionFailed:316 An account already exists with this e-mail address",
                             "OnConnectionFailed:153 No account is registered with this e-mail address",
                             "OnConnectionFailed:25 Wrong or missing password",
                             "OnConnectionFailed:25 Wrong or missing password",
                             "OnConnectionFailed:153 No account is registered with this e-mail address",
                             "OnConnectionFailed:4 No magic link was opened",
                             "OnConnectionFailed:4 Not a valid e-mail address",
                         }));

    backend.Call("Disconnect");
    backend.Call("CreateProfile", "Ben", "", std::int32_t{5}, false, true);
    backend.Call("Connect", JavaValue::Object(phone.Activity()));
    // Three calls but two answers: Disconnect reports nothing. The other two find no session left
    // to work with.
    EXPECT_EQ(Answers(), (Texts{"OnConnectionFailed:4 No account is signed in",
                                "OnConnectionFailed:4 No account is signed in on this phone"}));
    EXPECT_TRUE(Profiles().empty()) << "signed out";
}

TEST_F(SimulatedBackendWrapperTest, CallsThatDoNotMatchTheJavaSignatureFailAsJavaWould) {
    // The two booleans at the end are missing, and arguments left out get no default.
    EXPECT_THROW(backend.Call("CreateProfile", "Ben", "", std::int32_t{5}), JavaException);
    EXPECT_THROW(backend.Call("EditProfileName", std::int32_t{1}, "Benji"), JavaException)
        << "an int, not a long";
    EXPECT_THROW(backend.Call("LoginWithMagicLink", JavaValue()), JavaException) << "no activity";
    EXPECT_THROW(backend.Call("Unknown"), JavaException);
    // A refused call throws on the spot and queues nothing, so no answer follows it.
    EXPECT_TRUE(Answers().empty());
}

TEST_F(SimulatedBackendWrapperTest, PasswordsAndSmsCodesStayOutOfTheTraceAndTheDatabase) {
    // The process id keeps test runs side by side from sharing a file. Removing it first clears
    // what a broken-off run with the same id may have left.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tovix_backend_secret_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    // Switches the wrapper to another store, so the account has to be created after this line, not
    // before.
    simulated.OpenDatabase(file.string());
    SignedUp();
    ASSERT_TRUE(simulated.SetPassword(kEmail, "correct horse battery"));
    backend.Call("TryToLogin", kEmail, "correct horse battery");
    backend.Call("RequestSMSCode", "+33600000001");
    EXPECT_EQ(Answers(), (Texts{"OnConnectionSuccess:Connection", "OnConnectionSuccess:SMSCodeSent"}));
    // Reads the code as its recipient would see it on the phone; value() throws if none was sent.
    const std::string code = simulated.SentSMSCode("+33600000001").value();
    // No frame runs after these two calls. The trace is written when a call is made, so its
    // arguments can be checked without carrying the requests out.
    backend.Call("CreateAccountWithSMS", "Cy", "+33600000001", code, std::int32_t{9});
    backend.Call("LoginWithSMS", code);

    const auto login = phone.Bridge().CallsTo(platform::SimulatedBackendWrapper::className, "TryToLogin");
    ASSERT_EQ(login.size(), 1u);
    // The secret is replaced but still holds its place, so the trace keeps the number and order of
    // the arguments.
    EXPECT_EQ(login[0].arguments, (Texts{kEmail, "***"}));
    EXPECT_EQ(phone.Bridge()
                  .CallsTo(platform::SimulatedBackendWrapper::className, "CreateAccountWithSMS")[0]
                  .arguments,
              (Texts{"Cy", "+33600000001", "***", "9"}));
    EXPECT_EQ(
        phone.Bridge().CallsTo(platform::SimulatedBackendWrapper::className, "LoginWithSMS")[0].arguments,
        Texts{"***"});

    simulated.OpenDatabase(platform::SimulatedBackendStore::inMemory); // closes the file
    // Binary mode with stream iterators takes in the whole file unchanged, zero bytes included.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the address shows that stored text can be seen in these bytes. Without that, not
    // finding the password would prove nothing.
    EXPECT_NE(bytes.find(kEmail), std::string::npos) << "the file is the store";
    EXPECT_EQ(bytes.find("correct horse battery"), std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(SimulatedBackendWrapperTest, SmsAccountsNeedTheTextedCode) {
    backend.Call("RequestSMSCode", "+33600000001");
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:SMSCodeSent"});
    const std::string code = simulated.SentSMSCode("+33600000001").value();
    EXPECT_EQ(code.size(), 6u);
    // Sends a code sure to be wrong: should the real one happen to be 000000, 111111 goes instead.
    backend.Call("CreateAccountWithSMS", "Cy", "+33600000001", code == "000000" ? "111111" : "000000",
                 std::int32_t{9});
    // The wrong try before did not use the code up, so the right one still works.
    backend.Call("CreateAccountWithSMS", "Cy", "+33600000001", code, std::int32_t{9});
    EXPECT_EQ(Answers(), (Texts{"OnConnectionFailed:25 Wrong or missing verification code",
                                "OnConnectionSuccess:AccountCreationWithSMS"}));
    // Id 1 shows that the refused try left no profile behind.
    EXPECT_EQ(Profiles(), Texts{"1 Cy 9*"});

    backend.Call("Disconnect");
    backend.Call("RequestSMSCode", "+33600000001");
    // The number is checked before the code: the answer is 425 for the known number, not 25 for a
    // code that is most likely wrong.
    backend.Call("CreateAccountWithSMS", "Cy", "+33600000001", "123456", std::int32_t{9});
    EXPECT_EQ(Answers(), (Texts{"OnConnectionSuccess:SMSCodeSent",
                                "OnConnectionFailed:425 An account already exists with this phone number"}));
    // The refused sign-up left this second code valid, and a login may use it. Only that success
    // spends it.
    backend.Call("LoginWithSMS", simulated.SentSMSCode("+33600000001").value());
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:LoginWithSMS"});
    EXPECT_FALSE(simulated.SentSMSCode("+33600000001")) << "a code serves once";
}

TEST_F(SimulatedBackendWrapperTest, AnOpenedMagicLinkSignsIn) {
    SignedUp();
    backend.Call("Disconnect");
    EXPECT_FALSE(simulated.OpenMagicLink(kEmail)) << "none requested";
    // Works while signed out, since the link is what signs the account in again.
    backend.Call("RequestMagicLink", kEmail);
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:SendMagicLink"});
    // Opening the link only tells the app about it, with an empty payload. The session starts with
    // the LoginWithMagicLink call that follows.
    ASSERT_TRUE(simulated.OpenMagicLink(kEmail));
    EXPECT_EQ(Answers(), Texts{"OnMagicLinkReceived:"});
    backend.Call("LoginWithMagicLink", JavaValue::Object(phone.Activity()));
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:MagicLinkConnection"});
    EXPECT_EQ(Profiles(), Texts{"1 Ada 7*"});
    EXPECT_FALSE(simulated.OpenMagicLink(kEmail)) << "a link serves once";
}

// No network: requests wait, reads still answer; answering again, the requests are carried out
// in the order they came.
TEST_F(SimulatedBackendWrapperTest, ASilentBackendKeepsRequestsUntilItAnswersAgainInOrder) {
    SignedUp();
    // Requested before the silence, so there is a link to open during it.
    backend.Call("RequestMagicLink", kEmail);
    ASSERT_EQ(Answers(), Texts{"OnConnectionSuccess:SendMagicLink"});
    simulated.SetSilent(true);
    backend.Call("CreateProfile", "Ben", "", std::int32_t{5}, false, true);
    // Takes effect at once and returns true, but its notice to the app queues up behind the
    // profile request.
    ASSERT_TRUE(simulated.OpenMagicLink(kEmail));
    backend.Call("Connect", JavaValue::Object(phone.Activity()));
    // 300 frames of 0.1 make 30 seconds, in which nothing may be answered, failed or dropped.
    engine.Run(300, 0.1f);
    EXPECT_TRUE(heard.empty());
    // The profile, the notice of the opened link and the connection.
    EXPECT_EQ(simulated.PendingRequests(), 3u);
    EXPECT_EQ(Profiles(), Texts{"1 Ada 7*"}) << "reads answer, the request is not carried out";

    simulated.SetSilent(false);
    // One pair of frames is enough for the whole backlog, still in its order.
    EXPECT_EQ(Answers(), (Texts{"OnConnectionSuccess:ProfileCreation",
                                "OnMagicLinkReceived:", "OnConnectionSuccess:Connection"}));
    EXPECT_EQ(Profiles(), (Texts{"1 Ada 7*", "2 Ben 5"}));
    EXPECT_EQ(simulated.PendingRequests(), 0u);
}

TEST_F(SimulatedBackendWrapperTest, ProfilesAreMadeRenamedChosenAndDeleted) {
    SignedUp();
    backend.Call("CreateProfile", "Ben", "", std::int32_t{5}, false, true);
    backend.Call("CreateProfile", "Cy", "", std::int32_t{9}, false, true);
    EXPECT_EQ(Answers(),
              (Texts{"OnConnectionSuccess:ProfileCreation", "OnConnectionSuccess:ProfileCreation"}));
    EXPECT_EQ(Profiles(), (Texts{"1 Ada 7*", "2 Ben 5", "3 Cy 9"})) << "new ones last, the current one kept";

    backend.Call("SetCurrentProfile", std::int64_t{2});
    // Choosing a profile gives no answer, not even for the unknown id 99, which leaves profile 2
    // chosen. That is why these four calls bring only two answers.
    backend.Call("SetCurrentProfile", std::int64_t{99});
    backend.Call("EditProfileName", std::int64_t{2}, "Benji");
    backend.Call("EditProfileName", std::int64_t{99}, "Nobody");
    EXPECT_EQ(Answers(), (Texts{"OnConnectionSuccess:ProfileRename",
                                "OnConnectionFailed:4 No such profile in this account"}));
    // A rename keeps the id and the place in the list.
    EXPECT_EQ(Profiles(), (Texts{"1 Ada 7", "2 Benji 5*", "3 Cy 9"}));

    // Profile 2 is the current one, so deleting it forces a new choice.
    backend.Call("DeleteProfile", std::int64_t{2});
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:ProfileDeletion"});
    EXPECT_EQ(Profiles(), (Texts{"1 Ada 7*", "3 Cy 9"})) << "the first left becomes current";

    const auto current = backend.Call<JavaObject>("GetCurrentProfile");
    EXPECT_FALSE(current.Call<bool>("hasPicture"));
    // No picture is told by the text "null", not by an empty string or a null reference.
    EXPECT_EQ(current.Get<std::string>("pictureUrl"), "null");
    backend.Call("SetProfilePicture", "/sdcard/Pictures/Tovix_7.png");
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:PictureUpload"});
    const auto pictured = backend.Call<JavaObject>("GetCurrentProfile");
    EXPECT_TRUE(pictured.Call<bool>("hasPicture"));
    EXPECT_EQ(pictured.Get<std::string>("pictureUrl"), "file:///sdcard/Pictures/Tovix_7.png");

    backend.Call("DeleteCurrentAccount");
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:AccountDeletion"});
    EXPECT_TRUE(Profiles().empty());
    // Code 153 instead of 25 shows that the account is gone, not merely signed out.
    backend.Call("TryToLogin", kEmail, "x");
    EXPECT_EQ(Answers(), Texts{"OnConnectionFailed:153 No account is registered with this e-mail address"});
}

TEST_F(SimulatedBackendWrapperTest, BrushingsComeBackInTheBackendsForm) {
    SignedUp();
    EXPECT_TRUE(backend.Call<std::vector<JavaObject>>("GetProfileBrushing").empty());
    // The sent form: a list of zones, each with its key, its goal time and its passes. The second
    // zone has no passes, to see that it is kept all the same.
    const std::string sent =
        R"({"brushingZones":[{"MouthZone":1,"GoalTime":100,"ZoneKey":"UpIncExt12","BrushingPasses":)"
        R"([{"MouthZone":1,"TimeFromBeginning":0,"EffectiveTime":30},{"MouthZone":1,"TimeFromBeginning":50,)"
        R"("EffectiveTime":12}]},{"MouthZone":2,"GoalTime":100,"ZoneKey":"LoMolLeExt12","BrushingPasses":[]}]})";
    backend.Call("SendBrushing", "tx", std::int64_t{118}, std::int32_t{120}, std::int32_t{80},
                 std::int32_t{0}, std::int32_t{450}, sent, std::int64_t{86400});
    // Zones that are not JSON do not refuse the brushing; it is stored without them.
    backend.Call("SendBrushing", "bo", std::int64_t{30}, std::int32_t{120}, std::int32_t{10}, std::int32_t{0},
                 std::int32_t{5}, "not json", std::int64_t{0});
    // An unknown game code, unlike unreadable zones, throws inside the call, and only two
    // brushings are stored.
    EXPECT_THROW(backend.Call("SendBrushing", "xx", std::int64_t{30}, std::int32_t{120}, std::int32_t{10},
                              std::int32_t{0}, std::int32_t{5}, "{}", std::int64_t{0}),
                 JavaException);
    EXPECT_TRUE(Answers().empty()) << "no answer to a brushing";

    const auto brushings = backend.Call<std::vector<JavaObject>>("GetProfileBrushing");
    ASSERT_EQ(brushings.size(), 2u);
    const JavaObject& first = brushings[0];
    // The time is sent in seconds from a base of 978307200 and comes back from zero and times
    // 1000: 86400 gives 978393600000, and the 0 of the second brushing gives 978307200000.
    EXPECT_EQ(first.Call<std::int64_t>("getTimestamp"), (978'307'200LL + 86'400) * 1000);
    EXPECT_EQ(first.Call<std::int64_t>("getDuration"), 118);
    EXPECT_EQ(first.Call<std::int32_t>("getGoalDuration"), 120);
    EXPECT_EQ(first.Call<std::int32_t>("getQuality"), 80);
    // In the call the coins (0) come before the points (450); swapped arguments would show in
    // these two checks.
    EXPECT_EQ(first.Call<std::int32_t>("getPoints"), 450);
    EXPECT_EQ(first.Call<std::int32_t>("getCoins"), 0);
    // Both sides are parsed, so spacing and key order do not matter. The list has become an object
    // by ZoneKey, GoalTime is now expected_time, and the passes keep only their effective time.
    EXPECT_EQ(nlohmann::json::parse(first.Call<std::string>("getProcessedData")),
              nlohmann::json::parse(
                  R"({"UpIncExt12":{"expected_time":100,"passes":[{"effective_time":30},)"
                  R"({"effective_time":12}]},"LoMolLeExt12":{"expected_time":100,"passes":[]}})"));
    EXPECT_EQ(brushings[1].Call<std::string>("getProcessedData"), "{}") << "unreadable zones keep none";
    EXPECT_EQ(brushings[1].Call<std::int64_t>("getTimestamp"), 978'307'200'000LL);

    backend.Call("CreateProfile", "Ben", "", std::int32_t{5}, false, true);
    // Called for its two frames: profile 2 must exist before it can be chosen, and the answer
    // itself is not needed.
    Answers();
    // Takes effect without a frame, as the read right after it already sees the other profile.
    backend.Call("SetCurrentProfile", std::int64_t{2});
    EXPECT_TRUE(backend.Call<std::vector<JavaObject>>("GetProfileBrushing").empty()) << "per profile";
}

TEST_F(SimulatedBackendWrapperTest, AppDataIsAJsonObjectPerProfile) {
    SignedUp();
    // A profile that never saved anything reads as an empty object, so callers can parse the
    // result as it is.
    EXPECT_EQ(backend.Call<std::string>("fetchTovixExternalAppDataV1", std::int64_t{1}), "{}");
    backend.Call("saveTovixExternalAppDataV1", std::int64_t{1}, R"({"Diamonds":12})");
    // Saving needs no frame and gives no answer; the read below already sees the later value.
    backend.Call("saveTovixExternalAppDataV1", std::int64_t{1}, R"({"Diamonds":15})");
    EXPECT_EQ(backend.Call<std::string>("fetchTovixExternalAppDataV1", std::int64_t{1}),
              R"({"Diamonds":15})");
    // Valid JSON, but an array: the outermost value has to be an object.
    EXPECT_THROW(backend.Call("saveTovixExternalAppDataV1", std::int64_t{1}, "[1,2]"), JavaException);
    // Every bracket is closed, so this is well-formed JSON with an object outside. Only its
    // 100,000 nested arrays can be the reason for refusing it.
    const std::string tooDeep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    EXPECT_THROW(backend.Call("saveTovixExternalAppDataV1", std::int64_t{1}, tooDeep), JavaException);
    EXPECT_EQ(backend.Call<std::string>("fetchTovixExternalAppDataV1", std::int64_t{1}), R"({"Diamonds":15})")
        << "what was stored stays";
    // An unknown profile throws, so it cannot be mistaken for one with nothing saved.
    EXPECT_THROW(backend.Call("fetchTovixExternalAppDataV1", std::int64_t{99}), JavaException);
}

TEST_F(SimulatedBackendWrapperTest, ADatabaseFileKeepsTheSessionAcrossRuns) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("tovix_backend_session_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    simulated.OpenDatabase(file.string());
    SignedUp();
    EXPECT_TRUE(backend.Call<bool>("HasParentalConsent"));
    // No consent mail counts as sent while consent is given; once it is withdrawn the answer turns
    // to true.
    EXPECT_FALSE(backend.Call<bool>("HasSentParentalConsentMail"));
    ASSERT_TRUE(simulated.SetParentalConsent(kEmail, false));
    EXPECT_TRUE(backend.Call<bool>("HasSentParentalConsentMail"));

    simulated.OpenDatabase(file.string()); // as a new run would
    // Connect takes no name or password, so the account can only come from the session kept in the
    // file.
    backend.Call("Connect", JavaValue::Object(phone.Activity()));
    EXPECT_EQ(Answers(), Texts{"OnConnectionSuccess:Connection"});
    EXPECT_EQ(Profiles(), Texts{"1 Ada 7*"});
    EXPECT_FALSE(backend.Call<bool>("HasParentalConsent"));
    // Moves the wrapper off the file before it is deleted.
    simulated.OpenDatabase(platform::SimulatedBackendStore::inMemory);
    std::filesystem::remove(file);
}

TEST_F(SimulatedBackendWrapperTest, AnswersWithoutAReceiverNameAreReportedAndDropped) {
    std::vector<std::string> reports;
    // The engine's reports are the only trace left of an answer that cannot be addressed.
    engine.onReport.Add([&](engine::Severity, const std::string& text) { reports.push_back(text); });
    simulated.OpenDatabase(platform::SimulatedBackendStore::inMemory);
    // An empty name takes back the receiver that the fixture set.
    backend.Call("SetModuleName", "");
    backend.Call("CreateAccount", "Ada", kEmail, std::int32_t{7});
    EXPECT_TRUE(Answers().empty());
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("no receiver name"), std::string::npos);
}

TEST(SimulatedBackendLifetime, AWrapperThatOutlivesItsEngineGoesSafely) {
    // Held by pointer, so the engine can be destroyed while the wrapper is still in use.
    auto engine = std::make_unique<engine::Engine>();
    auto backend = std::make_shared<platform::SimulatedBackendWrapper>(*engine);
    backend->Call("CreateAccount", {"Ada", kEmail, std::int32_t{7}});
    // One frame carries the request out. No second one is needed, as the account is read from the
    // wrapper and not from an answer.
    engine->Tick(0.1f);
    const auto account = backend->SignedInAccount();
    ASSERT_TRUE(account) << "carried out while the engine ran";
    // Asked for before the engine goes and after: neither is ever carried out.
    backend->Call("DeleteCurrentAccount", {});
    // Drops the deletion still queued; destroying the engine must not carry it out.
    engine.reset();
    // From here on a request has no frame to wait for, and the wrapper must not touch the engine
    // it was built on.
    backend->Call("DeleteCurrentAccount", {});
    backend->Call("Connect", {JavaValue::Object(std::make_shared<platform::SimulatedActivity>())});
    // Both deletions came to nothing: the same account is still signed in, and still found in the
    // store.
    EXPECT_EQ(backend->SignedInAccount(), account);
    EXPECT_EQ(backend->Store().FindAccountByEmail(kEmail), account);
    // Reads still answer from the store.
    EXPECT_TRUE(backend->Call("HasParentalConsent", {}).As<bool>());
    // Lets the wrapper go explicitly, so its destructor too runs with the engine already gone.
    backend.reset();
}

} // namespace
