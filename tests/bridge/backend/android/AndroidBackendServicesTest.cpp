/*
 * Checks how the Android services turn app requests into Java calls and Java results back into app
 * types. The provider class hands out the backend wrapper during Initialize, so most tests call
 * Initialized() first, script the wrapper with Returns or Throws, call the services and then
 * compare the recorded method names and arguments. Several tests also check that no class handle
 * stays open on the bridge, on failing paths as well as successful ones. All of it runs on
 * recording fakes, without a Java machine.
 */
#include "bridge/backend/android/AndroidBackendServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/android/AndroidProfileWrapper.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "core/collections/CollectionErrors.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::Detail::AndroidBackendServices;
using platform::JavaException;
using platform::JavaValue;
using platform::RecordingJavaClass;
using Args = std::vector<JavaValue>;

// The id, name, age and URL are Java fields while hasPicture is a method, and the two are set
// apart. That lets a test describe a profile that has a URL but no picture.
std::shared_ptr<RecordingJavaClass> JavaProfile(std::int64_t id, const std::string& name, std::int32_t age,
                                                bool hasPicture, JavaValue url) {
    auto profile = std::make_shared<RecordingJavaClass>("com.example.Profile");
    profile->SetField("id", id).SetField("firstName", name).SetField("age", age).SetField("pictureUrl", url);
    profile->Returns("hasPicture", hasPicture);
    return profile;
}

// The services over recording fakes of the provider class, the backend-wrapper object and the activity.
class AndroidBackendServicesTest : public ::testing::Test {
public:
    // The members, services included, are built before this body runs, so the bridge is bound
    // after the services exist. They cannot rely on it in their constructor.
    AndroidBackendServicesTest() {
        engine.Services().Bind<platform::JavaBridge>(bridge);
        provider->Returns("getBackendWrapper", JavaValue::Object(wrapper));
        // Initialize makes one call on the wrapper and one on the activity; both are scripted here
        // without a return value.
        wrapper->Returns("SetModuleName");
        activity->Returns("setGameObjectName");
        bridge->RegisterClass(provider);
        bridge->SetCurrentActivity(activity);
    }

    // An ASSERT in a helper leaves just the helper, so the test itself would run on after a failed
    // Initialize. The wrapper has already recorded SetModuleName by then, which is why tests look
    // at the last call or compare with a count taken beforehand.
    void Initialized() {
        ASSERT_TRUE(services->Initialize("BackendReceiver"));
        bridge->ClearTrace();
    }

    // Name and age are fixed because the requests that take a profile are checked for its id
    // alone.
    std::shared_ptr<Havlora::Profile> MakeProfile(std::int64_t id) {
        return factory->MakeProfile(id, "Ben", 6, std::nullopt);
    }

    // Needs at least one recorded call, since back() on an empty vector is undefined. After
    // Initialized() there is one.
    const RecordingJavaClass::RecordedCall& LastCall() const { return wrapper->Calls().back(); }

    std::vector<std::string> Logged() const { return test_support::TaggedLines(*logger); }

    // The order of these members matters: the factory needs the loader, and the services need the
    // factory, logger and engine. Members are destroyed in reverse, so the engine outlasts the
    // services that refer to it.
    engine::Engine engine;
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    // Takes the class name from the services' own constant, so the fake is found under exactly the
    // name they look up.
    std::shared_ptr<RecordingJavaClass> provider =
        std::make_shared<RecordingJavaClass>(AndroidBackendServices::AndroidProviderClass);
    std::shared_ptr<RecordingJavaClass> wrapper = std::make_shared<RecordingJavaClass>("com.example.Backend");
    std::shared_ptr<RecordingJavaClass> activity =
        std::make_shared<RecordingJavaClass>("android.app.Activity");
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(100);
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<AndroidBackendServices> services =
        std::make_shared<AndroidBackendServices>(factory, logger, engine);
};

TEST_F(AndroidBackendServicesTest, InitializeRegistersTheReceiverWithWrapperAndActivityAndReleasesTheClass) {
    EXPECT_TRUE(services->Initialize("BackendReceiver"));

    EXPECT_EQ(provider->CallCount("getBackendWrapper"), 1u);
    ASSERT_EQ(wrapper->Calls().size(), 1u);
    EXPECT_EQ(wrapper->Calls()[0].method, "SetModuleName");
    EXPECT_EQ(wrapper->Calls()[0].arguments, (Args{"BackendReceiver"}));
    ASSERT_EQ(activity->Calls().size(), 1u);
    EXPECT_EQ(activity->Calls()[0].method, "setGameObjectName");
    EXPECT_EQ(activity->Calls()[0].arguments, (Args{"BackendReceiver"}));
    // The wrapper object is kept for later requests, but the handle on the provider class must be
    // closed once Initialize returns.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

// Initialize can fail in two ways that callers see differently: a Java exception passes through,
// while a null wrapper gives false. Both must close the class handle.
TEST_F(AndroidBackendServicesTest, InitializeFailuresReachTheCallerWithTheClassReleased) {
    provider->Throws("getBackendWrapper", "java.lang.IllegalStateException: SDK not ready");
    EXPECT_THROW(services->Initialize("BackendReceiver"), JavaException);
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
    EXPECT_THROW(services->CreateAccount("Ada", "ada@example.test", 34), JavaException)
        << "no backend wrapper, so every request fails";

    // Scripting the same method again replaces the exception with a null result, so the same
    // services object can be initialized a second time here.
    provider->Returns("getBackendWrapper", JavaValue());
    EXPECT_FALSE(services->Initialize("BackendReceiver"));
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

// One row of the request table. The expected arguments come from a function because some of them,
// such as the activity, belong to the fixture of the running test.
struct RequestCase {
    const char* name;
    std::function<void(AndroidBackendServicesTest&)> run;
    const char* method;
    std::function<Args(AndroidBackendServicesTest&)> arguments;
};

// The Java name often differs from the C++ one: Logout becomes Disconnect, TryToConnect becomes
// Connect and RenameProfile becomes EditProfileName. LoginWithSMSCode passes on the code alone,
// without the phone number.
TEST_F(AndroidBackendServicesTest, EachRequestIsItsJavaCallWithTheArgumentsInOrderAndTyped) {
    Initialized();
    const std::vector<RequestCase> cases{
        {"Logout", [](auto& t) { t.services->Logout(); }, "Disconnect", [](auto&) { return Args{}; }},
        {"ManualSync", [](auto& t) { t.services->ManualSync(); }, "ManualSync", [](auto&) { return Args{}; }},
        {"RequestUserData", [](auto& t) { t.services->RequestUserData(); }, "RequestUserData",
         [](auto&) { return Args{}; }},
        {"CreateAccount", [](auto& t) { t.services->CreateAccount("Ada", "ada@example.test", 34); },
         "CreateAccount",
         [](auto&) {
             // Integer widths are spelled out because int and long are different argument types in
             // Java: ages go as 32 bits, profile ids as 64.
             return Args{"Ada", "ada@example.test", std::int32_t{34}};
         }},
        {"DeleteCurrentAccount", [](auto& t) { t.services->DeleteCurrentAccount(); }, "DeleteCurrentAccount",
         [](auto&) { return Args{}; }},
        {"CreateProfile", [](auto& t) { t.services->CreateProfile("Ben", "", 6); }, "CreateProfile",
         [](auto&) {
             // The caller gives the first three values; the two booleans are added by the services
             // and are the same for each new profile.
             return Args{"Ben", "", std::int32_t{6}, false, true};
         }},
        {"RenameProfile", [](auto& t) { t.services->RenameProfile("Benji", t.MakeProfile(1002)); },
         "EditProfileName",
         [](auto&) {
             // The id goes first in Java, although RenameProfile takes the new name first.
             return Args{std::int64_t{1002}, "Benji"};
         }},
        {"DeleteProfile", [](auto& t) { t.services->DeleteProfile(t.MakeProfile(1002)); }, "DeleteProfile",
         [](auto&) { return Args{JavaValue(std::int64_t{1002})}; }},
        {"SetCurrentProfile", [](auto& t) { t.services->SetCurrentProfile(1003); }, "SetCurrentProfile",
         [](auto&) { return Args{JavaValue(std::int64_t{1003})}; }},
        {"RequestMagicLink", [](auto& t) { t.services->RequestMagicLink("ada@example.test"); },
         "RequestMagicLink", [](auto&) { return Args{"ada@example.test"}; }},
        {"RequestSMSCode", [](auto& t) { t.services->RequestSMSCode("+33600000001"); }, "RequestSMSCode",
         [](auto&) { return Args{"+33600000001"}; }},
        {"CreateAccountWithSMS",
         [](auto& t) { t.services->CreateAccountWithSMS("Ada", "+33600000001", "123456", 34); },
         "CreateAccountWithSMS",
         [](auto&) {
             return Args{"Ada", "+33600000001", "123456", std::int32_t{34}};
         }},
        {"LoginWithSMSCode", [](auto& t) { t.services->LoginWithSMSCode("+33600000001", "123456"); },
         "LoginWithSMS", [](auto&) { return Args{"123456"}; }},
        {"TryToConnect", [](auto& t) { t.services->TryToConnect(); }, "Connect",
         [](auto& t) { return Args{JavaValue::Object(t.activity)}; }},
        {"TryToLogin", [](auto& t) { t.services->TryToLogin("ada@example.test", "secret"); }, "TryToLogin",
         [](auto&) {
             return Args{"ada@example.test", "secret"};
         }},
        {"LoginWithMagicLink", [](auto& t) { t.services->LoginWithMagicLink(); }, "LoginWithMagicLink",
         [](auto& t) { return Args{JavaValue::Object(t.activity)}; }},
        {"SaveExternalAppData",
         [](auto& t) { t.services->SaveExternalAppData("{\"d\":1}", t.MakeProfile(1002)); },
         "saveTovixExternalAppDataV1",
         [](auto&) {
             // Here too the order turns round: the C++ method takes the data first, the Java call
             // the id.
             return Args{std::int64_t{1002}, "{\"d\":1}"};
         }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        wrapper->Returns(c.method);
        // The wrapper's record grows from row to row, so each row is measured against the count
        // just before it runs. A request that made a second Java call would fail here even if its
        // last call were right.
        const std::size_t before = wrapper->Calls().size();
        c.run(*this);
        ASSERT_EQ(wrapper->Calls().size(), before + 1) << "exactly one Java call";
        EXPECT_EQ(LastCall().method, c.method);
        EXPECT_EQ(LastCall().arguments, c.arguments(*this));
    }
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

// Covers a request without a result, a read, and a null profile. The null profile gives
// invalid_argument rather than JavaException, which shows that it is refused on the C++ side.
TEST_F(AndroidBackendServicesTest, JavaErrorsReachTheCaller) {
    Initialized();
    wrapper->Throws("CreateAccount", "java.lang.IllegalStateException: offline");
    EXPECT_THROW(services->CreateAccount("Ada", "ada@example.test", 34), JavaException);
    wrapper->Throws("GetProfiles", "java.lang.IllegalStateException: offline");
    EXPECT_THROW(services->FetchProfiles(), JavaException);
    EXPECT_THROW(services->RenameProfile("Benji", nullptr), std::invalid_argument);
}

TEST_F(AndroidBackendServicesTest, SynchronousReadsAnswerWhatJavaReturns) {
    Initialized();
    // IsWaitingForParentalConsent is answered by HasSentParentalConsentMail. The two results
    // differ, so a mix-up of the Java methods would show.
    wrapper->Returns("HasParentalConsent", true).Returns("HasSentParentalConsentMail", false);
    wrapper->Returns("fetchTovixExternalAppDataV1", "{\"Diamonds\":12}");

    EXPECT_TRUE(services->HasParentalConsent());
    EXPECT_FALSE(services->IsWaitingForParentalConsent());
    EXPECT_EQ(services->FetchExternalAppData(MakeProfile(1002)), "{\"Diamonds\":12}");
    EXPECT_EQ(LastCall().arguments, (Args{std::int64_t{1002}}));
    // The list is compared whole, so an extra or missing line fails the test. The fetched data
    // itself is part of the last line.
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "AndroidBackendServices: Fetching data for profile 1002",
                            "AndroidBackendServices: Successfully fetched data from backend.",
                            "AndroidBackendServices: Fetched data for profile 1002 is {\"Diamonds\":12}",
                        }));
    // These two calls have no Java side: reading answers false and writing does nothing, as the
    // zero count below shows.
    EXPECT_FALSE(services->FetchGameDataApp());
    services->SetGameDataApp("{}");
    EXPECT_EQ(wrapper->CallCount("SetGameDataApp"), 0u);
}

// An avatar address is kept if the profile has a picture and its URL is absolute. Each later
// profile breaks one condition: Ben has a URL but no picture, Cy has the text "null", and Dee has
// the relative path "avatars/red".
TEST_F(AndroidBackendServicesTest, ProfilesAreConvertedWithAbsoluteAvatarUrisOnlyAndAbsentOnesLeftOut) {
    Initialized();
    wrapper->Returns("GetProfiles",
                     JavaValue::ObjectArray{
                         JavaProfile(1001, "Ada", 7, true, "https://pictures.example.test/p/1001.jpg"),
                         nullptr,
                         JavaProfile(1002, "Ben", 5, false, "https://pictures.example.test/p/1002.jpg"),
                         JavaProfile(1003, "Cy", 9, true, "null"),
                         JavaProfile(1004, "Dee", 4, true, "avatars/red"),
                     });

    const Havlora::ProfileList profiles = services->FetchProfiles();

    // Five entries went in and one was null, which leaves four in their old order. Dee therefore
    // moves from index 4 to index 3.
    ASSERT_EQ(profiles.size(), 4u);
    EXPECT_EQ(profiles[0]->ID(), 1001);
    EXPECT_EQ(profiles[0]->Name(), "Ada");
    EXPECT_EQ(profiles[0]->Age(), 7);
    ASSERT_TRUE(profiles[0]->Avatar()->PicUri.has_value());
    EXPECT_EQ(profiles[0]->Avatar()->PicUri->OriginalString(), "https://pictures.example.test/p/1001.jpg");
    // The avatar object exists even for a profile without a picture; just its address is empty.
    for (std::size_t i = 1; i < profiles.size(); ++i) {
        EXPECT_FALSE(profiles[i]->Avatar()->PicUri.has_value()) << profiles[i]->Name();
    }
    EXPECT_EQ(profiles[3]->ID(), 1004);
}

// A null from Java is an ordinary state, not an error: the profile becomes a null pointer and the
// id an empty optional. Scripting a profile afterwards changes both answers, so the earlier null
// is not remembered.
TEST_F(AndroidBackendServicesTest, CurrentProfileIsNoneWhileJavaHasNone) {
    Initialized();
    wrapper->Returns("GetCurrentProfile", JavaValue());
    EXPECT_EQ(services->FetchCurrentProfile(), nullptr);
    EXPECT_EQ(services->FetchCurrentProfileID(), std::nullopt);

    wrapper->Returns("GetCurrentProfile", JavaValue::Object(JavaProfile(1002, "Ben", 5, false, JavaValue())));
    EXPECT_EQ(services->FetchCurrentProfileID(), std::optional<std::int64_t>(1002));
    const auto current = services->FetchCurrentProfile();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Name(), "Ben");
}

TEST_F(AndroidBackendServicesTest, ProfileWrapperRefusesNullAndReadsTheJavaFields) {
    EXPECT_THROW(Havlora::Detail::AndroidProfileWrapper{platform::JavaObject{}}, std::invalid_argument);

    auto javaProfile = JavaProfile(1001, "Ada", 7, false, "https://pictures.example.test/p/1001.jpg");
    javaProfile->SetField("zipCode", JavaValue()).SetField("deletable", true);
    // The wrapper needs a JavaObject, and the test gets one as the app would, from a static call.
    // This class exists to return the fake profile that way.
    auto holder = std::make_shared<RecordingJavaClass>("com.example.Holder");
    holder->Returns("Get", JavaValue::Object(javaProfile));
    bridge->RegisterClass(holder);
    Havlora::Detail::AndroidProfileWrapper wrapped(
        bridge->FindClass("com.example.Holder").CallStatic<platform::JavaObject>("Get"));
    // The URL field is filled, but hasPicture is false, so the getter gives an empty text rather
    // than the address.
    EXPECT_EQ(wrapped.GetPictureUrl(), "") << "no picture";
    EXPECT_EQ(wrapped.GetZipCode(), "") << "a null String";
    EXPECT_TRUE(wrapped.IsDeletable());
    // After Dispose the Java object is let go, and a later read throws instead of returning an old
    // value.
    wrapped.Dispose();
    EXPECT_THROW(wrapped.GetId(), std::logic_error) << "released";
}

TEST_F(AndroidBackendServicesTest, BrushingsAreReadGetterByGetterAndAbsentOnesSkipped) {
    Initialized();
    auto brushing = std::make_shared<RecordingJavaClass>("com.example.Brushing");
    brushing->Returns("getCoins", std::int32_t{3})
        .Returns("getDuration", std::int64_t{118})
        .Returns("getGoalDuration", std::int32_t{120})
        .Returns("getPoints", std::int32_t{450})
        .Returns("getProcessedData", "{\"UpIncExt12\":{}}")
        .Returns("getQuality", std::int32_t{80})
        .Returns("getTimestamp", std::int64_t{1'700'000'000'000});
    // The null entry comes first, so the test fails if reading stops there instead of skipping it.
    wrapper->Returns("GetProfileBrushing", JavaValue::ObjectArray{nullptr, brushing});

    const auto brushings = services->GetBrushings();

    ASSERT_EQ(brushings.size(), 1u);
    // The struct's order is not the order of the getters: duration 118, timestamp, coins 3, points
    // 450, quality 80, goal 120, then the data. The numbers all differ, so two swapped fields
    // would show.
    EXPECT_EQ(brushings[0],
              (Havlora::Brushing{118, 1'700'000'000'000, 3, 450, 80, 120, "{\"UpIncExt12\":{}}"}));
    std::vector<std::string> order;
    for (const auto& call : brushing->Calls()) {
        order.push_back(call.method);
    }
    // Fixes both the order of the getters and that each is called once per brushing.
    EXPECT_EQ(order, (std::vector<std::string>{"getCoins", "getDuration", "getGoalDuration", "getPoints",
                                               "getProcessedData", "getQuality", "getTimestamp"}));
}

TEST_F(AndroidBackendServicesTest, SendBrushingSendsTheFlagAZeroForCoinsAndSecondsSince2001) {
    const char* saved = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Initialized();
    wrapper->Returns("SendBrushing");
    // Midnight on 2 January 2001 in local time. With the zone set to UTC that is one day after the
    // start of 2001, which gives the 86400 seconds expected below.
    const auto endedAt = Havlora::DateTime{std::chrono::local_days{std::chrono::year{2001} / 1 / 2}};
    Havlora::Brushing brushing{95, Havlora::ToTicks(endedAt), 9, 450, 80, 120, "{\"brushingZones\":[]}"};

    services->SendBrushing(Havlora::HavloraGames::Bramblo, brushing);

    EXPECT_EQ(LastCall().method, "SendBrushing");
    // Coins go as 0 although the brushing holds 9, and the goal of 120 moves ahead of the quality
    // and the points.
    EXPECT_EQ(LastCall().arguments,
              (Args{"bo", std::int64_t{95}, std::int32_t{120}, std::int32_t{80}, std::int32_t{0},
                    std::int32_t{450}, "{\"brushingZones\":[]}", std::int64_t{86400}}));
    // The log shows the timestamp as the brushing stores it, not the seconds sent to Java.
    EXPECT_EQ(Logged().back(),
              "AndroidBackendServices: SendBrushing : " + std::to_string(brushing.Timestamp));

    // The services have no flag for this value, so they throw before reaching Java and the call
    // count stays at one.
    EXPECT_THROW(services->SendBrushing(static_cast<Havlora::HavloraGames>(2), brushing), std::out_of_range);
    EXPECT_EQ(wrapper->CallCount("SendBrushing"), 1u) << "no Java call for an unknown game";
    // Puts back the zone for tests that run later in the same process, and unsets it if it was not
    // set before. The checks above are EXPECTs, so a failed one does not leave the test before
    // this point.
    if (savedZone) {
        ::setenv("TZ", savedZone->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(AndroidBackendServicesTest, ExplicitMagicLinksAreRefusedWithoutAJavaCall) {
    Initialized();
    const std::size_t before = wrapper->Calls().size();
    // A try block instead of EXPECT_THROW, because the message is checked as well. FAIL returns
    // from the test if nothing is thrown.
    try {
        services->LoginWithExplicitMagicLink("https://link.example.test/abc");
        FAIL() << "expected a not-implemented error";
    } catch (const TovixCore::NotImplementedError& error) {
        EXPECT_STREQ(error.what(), "Only implemented for iOS for now");
    }
    EXPECT_EQ(wrapper->Calls().size(), before);
}

// The picture takes two Java calls. The URI is cut to its file name, Tovix_7.png, a static helper
// turns that into a gallery path, and this path goes to SetProfilePicture.
TEST_F(AndroidBackendServicesTest, ProfilePictureGoesAsTheGalleryPathOfTheUrisFileName) {
    auto media = std::make_shared<RecordingJavaClass>("com.havlora.vessa.utils.HavloraMediaUtils");
    media->Returns("GetImagePathFromFilename", "/sdcard/Pictures/Tovix_7.png");
    bridge->RegisterClass(media);
    Initialized();
    wrapper->Returns("SetProfilePicture");

    services->SetCurrentProfilePicture(Uri("file:///data/app/files/Tovix_7.png"));

    ASSERT_EQ(media->Calls().size(), 1u);
    // Looks at the last argument alone, so the test says nothing about what may come before the
    // file name.
    EXPECT_EQ(media->Calls()[0].arguments.back(), JavaValue("Tovix_7.png"));
    EXPECT_EQ(LastCall().method, "SetProfilePicture");
    EXPECT_EQ(LastCall().arguments, (Args{"/sdcard/Pictures/Tovix_7.png"}));
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

} // namespace
