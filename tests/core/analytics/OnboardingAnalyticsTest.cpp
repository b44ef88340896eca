/*
 * Checks the two ways onboarding activity turns into analytics calls: screen names logged as a
 * navigation state machine moves, and codes raised by a screen's controller that are looked up in
 * a map and sent as events. Both end in a service that records each call as text. Listening starts
 * with initialization or installation and stops with Dispose, and both maps can be filled by hand
 * or loaded from JSON assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsScreensLogger.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "core/analytics/OnboardingScreenAnalyticsInstaller.h"
#include "core/analytics/OnboardingScreenAnalyticsSender.h"
#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/navigation/NavigationGraphBuilder.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace {

using Havlora::Analytics::AnalyticsEvent;
using Havlora::Analytics::IAnalyticsService;
using TovixApp::OnboardingAnalyticsEvent;
using TovixApp::OnboardingScreens;

// Writes each call as text, so a test compares what went out.
struct Recording : IAnalyticsService {
    std::vector<std::string> calls;
    std::int32_t ProfileID() const override { return 0; }
    void SetProfileID(std::int32_t) override {}
    void LogScreen(const std::string& name) override { calls.push_back("screen " + name); }
    void LogEvent(const std::string& c, const std::string& a) override { calls.push_back(c + "|" + a); }
    void LogEvent(const std::string& c, const std::string& a, const std::string& l) override {
        calls.push_back(c + "|" + a + "|" + l);
    }
    void LogEvent(const std::string& c, const std::string& a, std::int64_t v) override {
        // The empty field between the bars keeps a value apart from a label: 5 without a label
        // reads "c|a||5", while a label 5 would read "c|a|5".
        calls.push_back(c + "|" + a + "||" + std::to_string(v));
    }
    void LogEvent(const std::string& c, const std::string& a, const std::string& l, std::int64_t v) override {
        calls.push_back(c + "|" + a + "|" + l + "|" + std::to_string(v));
    }
    // Writes a bare word without the fields, so a sender that passed the whole record on would
    // fail the text comparisons below.
    void LogEvent(const AnalyticsEvent&) override { calls.push_back("record"); }
};

enum class Step { Start, Next, Back, Leave };

class Flow : public TovixCore::AbstractNavigationStateGraph<OnboardingScreens, Step> {
public:
    Flow() {
        TovixCore::NavigationGraphBuilder<OnboardingScreens, Step> builder;
        // Back on Welcome leads to Welcome again. The logger test uses this to enter a screen that
        // is already current.
        builder.FromScreen(OnboardingScreens::None)
            .When(Step::Start)
            .GoTo(OnboardingScreens::Welcome)
            .Then()
            .FromScreen(OnboardingScreens::Welcome)
            .When(Step::Next)
            .GoTo(OnboardingScreens::AgeCheck)
            .When(Step::Back)
            .GoTo(OnboardingScreens::Welcome)
            .When(Step::Leave)
            .GoTo(OnboardingScreens::Exit)
            .Then()
            .FromScreen(OnboardingScreens::AgeCheck)
            .When(Step::Next)
            .GoTo(OnboardingScreens::Login)
            .When(Step::Back)
            .GoTo(OnboardingScreens::Welcome)
            .Then()
            .FromScreen(OnboardingScreens::Login)
            .When(Step::Back)
            .GoTo(OnboardingScreens::Welcome)
            .Then();
        ValidNavigation = builder.Build();
        // Starting on None means that Welcome is entered through an event, after the logger has
        // been initialized, and not as the initial state.
        SetDefaultScreen(OnboardingScreens::None);
        SetExitScreen(OnboardingScreens::Exit);
    }
};

using Logger = TovixCore::AnalyticsScreensLogger<OnboardingScreens, Step>;

TEST(AnalyticsScreensLoggerTest, LogsMappedScreensAndSkipsBlankOrMissingNames) {
    auto machine = std::make_shared<Logger::StateMachine>(std::make_shared<const Flow>());
    auto service = std::make_shared<Recording>();
    auto map = std::make_shared<TovixApp::AnalyticsOnboardingScreensMap>();
    // Covers the different outcomes: Welcome has a name, AgeCheck a blank one, Login no entry, and
    // Exit a name that must still not be logged.
    map->content = {{OnboardingScreens::Welcome, "welcome_screen"},
                    {OnboardingScreens::AgeCheck, " \t"},
                    {OnboardingScreens::Exit, "exit"}};
    Logger logger(machine, service, map);
    // Comes before the first event, so that the entry into Welcome is heard.
    logger.Initialize();

    machine->HandleEvent(Step::Start); // Welcome
    machine->HandleEvent(Step::Next);  // AgeCheck: blank name
    machine->HandleEvent(Step::Next);  // Login: no entry
    machine->HandleEvent(Step::Back);  // Welcome again
    machine->HandleEvent(Step::Leave); // the exit is never a screen
    EXPECT_EQ(service->calls, (std::vector<std::string>{"screen welcome_screen", "screen welcome_screen"}));

    // A fresh machine is needed because the first one has already reached its exit. The service is
    // shared, so its count carries on from 2.
    auto restart = std::make_shared<Logger::StateMachine>(std::make_shared<const Flow>());
    Logger again(restart, service, map);
    again.Initialize();
    restart->HandleEvent(Step::Start);
    // Re-entering the current screen logs it again: 2 earlier calls, plus Start, plus this one,
    // make the 4 expected below.
    restart->HandleEvent(Step::Back);
    again.Dispose();
    // Comes after Dispose, so it must add nothing; a logger still listening would bring the count
    // to 5.
    restart->HandleEvent(Step::Back);
    EXPECT_EQ(service->calls.size(), 4u);
    EXPECT_THROW(Logger(nullptr, service, map), std::invalid_argument);
}

// A screen controller that raises analytics codes.
class Screen : public engine::Component, public TovixCore::IAnalyticsEventEmitter<OnboardingAnalyticsEvent> {
public:
    // Gives out a sink built on the private event for listeners, while raising goes through Raise.
    engine::Sink<OnboardingAnalyticsEvent> EventOccured() override {
        return engine::Sink<OnboardingAnalyticsEvent>(occured_);
    }
    void Raise(OnboardingAnalyticsEvent code) { occured_.Raise(code); }

private:
    engine::Event<OnboardingAnalyticsEvent> occured_;
};

struct OnboardingSenderTest : ::testing::Test {
    engine::Engine engine;
    engine::Container scene;
    std::shared_ptr<Recording> service = std::make_shared<Recording>();
    // Shared by all the installers a test makes, so the screens differ only in their containers
    // and senders.
    std::shared_ptr<TovixApp::OnboardingAnalyticsEventMap> map =
        std::make_shared<TovixApp::OnboardingAnalyticsEventMap>();

    OnboardingSenderTest() {
        scene.Bind<IAnalyticsService>(service);
        // One code has a label and a value, one a label only, and one neither.
        // PopupEngagement_OpenExistingUserId is left out to stand for a code without an entry.
        map->content = {
            {OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck,
             {"Screen", "GoToAgeCheck", "welcome", 5}},
            {OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginFromHome,
             {"Screen", "GoToLogin", "welcome", {}}},
            {OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain, {"Outside", "SendAgain", {}, {}}},
        };
    }

    // A screen object made from a template, with or without the installer.
    struct Made {
        // Not owned here: the component sits on an object created in the fixture's engine, which
        // outlives the test's local Made.
        Screen* screen;
        engine::Container container;
        // Kept with the screen so that a test can call Dispose on it later.
        TovixApp::OnboardingScreenAnalyticsInstaller installer;
    };

    std::unique_ptr<Made> Make(const std::string& name, bool withInstaller) {
        // Held on the heap, so the container and installer keep their addresses when the result is
        // returned.
        auto made = std::make_unique<Made>();
        auto& object = engine.CreateObject(name);
        made->screen = &object.AddComponent<Screen>();
        made->container.Bind(scene.Resolve<IAnalyticsService>());
        // Without the installer the container still has the service but nothing listens to the
        // screen, so whatever it raises goes unheard.
        if (withInstaller) {
            made->installer.onboardingScreenController = object.Handle();
            made->installer.analyticsOnboardingInteractionMap = map;
            made->installer.InstallBindings(made->container);
        }
        // A tick passes before the screen is returned, so codes are raised only after the objects
        // have had a frame.
        engine.Tick(0.1f);
        return made;
    }
};

TEST_F(OnboardingSenderTest, SendsMappedCodesWithOrWithoutValue) {
    auto welcome = Make("Welcome", true);
    welcome->screen->Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck);
    welcome->screen->Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginFromHome);
    // The missing label goes out as an empty string through the overload with a label, hence the
    // trailing bar in "Outside|SendAgain|".
    welcome->screen->Raise(
        OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain); // missing label: empty
    welcome->screen->Raise(OnboardingAnalyticsEvent::PopupEngagement_OpenExistingUserId); // no entry
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Screen|GoToAgeCheck|welcome|5",
                                                        "Screen|GoToLogin|welcome", "Outside|SendAgain|"}));
    welcome->installer.Dispose();
    // This code sent a line at the start of the test, so a count that stays at 3 shows that
    // Dispose cut the link.
    welcome->screen->Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck);
    EXPECT_EQ(service->calls.size(), 3u);
}

TEST_F(OnboardingSenderTest, EachScreenSendsThroughItsOwnSenderOnly) {
    auto leaving = Make("Welcome", true);
    auto coming = Make("AgeCheck", true);
    auto bare = Make("Login", false);
    leaving->screen->Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToAgeCheck);
    coming->screen->Raise(OnboardingAnalyticsEvent::ScreenEngagement_GoToLoginFromHome);
    // The code does have an entry in the map, so the silence comes from the missing sender. If
    // both senders heard all three screens, there would be six lines instead of two.
    bare->screen->Raise(OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain);
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"Screen|GoToAgeCheck|welcome|5", "Screen|GoToLogin|welcome"}));
}

TEST_F(OnboardingSenderTest, InstallerNeedsAnEmitterOnTheControllerObject) {
    TovixApp::OnboardingScreenAnalyticsInstaller installer;
    engine::Container container;
    // The object exists but carries no component that emits codes, which the installer reports at
    // once instead of staying silent later.
    installer.onboardingScreenController = engine.CreateObject("Plain").Handle();
    installer.analyticsOnboardingInteractionMap = map;
    EXPECT_THROW(installer.InstallBindings(container), std::invalid_argument);
    TovixApp::OnboardingScreenAnalyticsSender sender;
    // A sender that was given none of its dependencies refuses to start.
    EXPECT_THROW(sender.Initialize(), std::logic_error);
}

TEST(OnboardingAnalyticsMapsTest, ReadsTheAssetsAndReportsBadOnes) {
    engine::Resources assets;
    auto screens =
        TovixApp::AnalyticsOnboardingScreensMap::Load(assets, "config/analytics/OnboardingScreensMap.json");
    std::string name;
    EXPECT_TRUE(screens->TryGetValue(OnboardingScreens::Welcome, name));
    // Only asks for some name, so the wording in the asset can change without touching this test.
    EXPECT_FALSE(name.empty());
    auto events =
        TovixApp::OnboardingAnalyticsEventMap::Load(assets, "config/analytics/OnboardingEventMap.json");
    EXPECT_TRUE(events->ContainsKey(OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain));

    // An asset that does not exist gives an empty map, not a null pointer or an exception.
    auto missing = TovixApp::OnboardingAnalyticsEventMap::Load(assets, "config/analytics/Nothing.json");
    EXPECT_EQ(missing->Count(), 0);
    // A key that names no known screen makes the whole map unreadable; the entry is not just
    // skipped.
    EXPECT_FALSE(engine::json::TryFromJson<TovixApp::AnalyticsOnboardingScreensMap>(
        R"({"content":[{"key":"Nowhere","value":"x"}]})"));
    // Keys may be written as numbers as well as names: 407 is read as the enumerator checked
    // below.
    auto byNumber = engine::json::TryFromJson<TovixApp::OnboardingAnalyticsEventMap>(
        R"({"content":[{"key":407,"value":{"Category":"C","Action":"A"}}]})");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->content.at(0).key, OnboardingAnalyticsEvent::OutsideAction_SendLoginCodeAgain);
}

} // namespace
