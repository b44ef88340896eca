/*
 * Checks which analytics services get installed into a container and how a set passes each call on
 * to them. The fixture binds a logger and a profile id, installs according to two flags, lets one
 * engine tick pass and resolves the shared interface; tests then compare log lines with web hits.
 * Later tests drive the set directly with a recording service, and read event records from JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/AnalyticsInstaller.h"
#include "core/analytics/AnalyticsLogger.h"
#include "core/analytics/AnalyticsServicesSet.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/analytics/TovixGoogleAnalytics.h"
#include "core/composition/IChinaToggle.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using Havlora::Logger;
using Havlora::LogLevel;
using Havlora::Analytics::AnalyticsEvent;
using Havlora::Analytics::AnalyticsLogger;
using Havlora::Analytics::AnalyticsServicesSet;
using Havlora::Analytics::IAnalyticsService;
using platform::WebAnalyticsClient;

struct FixedProfile : TovixCore::Analytics::ICurrentProfileID {
    // This text is not a number, and the tests expect it to appear as profile 0, or "0" in custom
    // dimension 1.
    std::string id = "offlinedata";
    std::string CurrentProfileIDOrDefault() const override { return id; }
};

struct Toggle : TovixCore::IChinaToggle {
    bool china = false;
    explicit Toggle(bool value) : china(value) {}
    bool IsChinaBuild() const override { return china; }
};

struct AnalyticsServicesTest : ::testing::Test {
    engine::Engine engine;
    engine::Container container;
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<FixedProfile> profile = std::make_shared<FixedProfile>();
    TovixApp::AnalyticsInstaller installer;
    // The initializer uses engine, so engine has to be declared above it: members are initialized
    // in declaration order.
    engine::SceneObject* root = &engine.CreateObject("Analytics");
    int clientsMade = 0;

    AnalyticsServicesTest() {
        container.Bind<Havlora::ILogger>(logger);
        container.Bind<TovixCore::Analytics::ICurrentProfileID>(profile);
        // The lambda captures the fixture itself so that clientsMade can tell whether the factory
        // ran at all, which the China tests rely on.
        installer.googleAnalyticsPrefab = [this](engine::SceneObject& parent) -> engine::SceneObject& {
            ++clientsMade;
            auto& object = parent.CreateChild("GoogleAnalytics");
            // Handed over inactive, so the ActiveSelf check in ClientObjectIsActivated passes only
            // if something after the factory switches the object on.
            object.SetActive(false);
            object.AddComponent<WebAnalyticsClient>();
            return object;
        };
    }

    // Sets the flags, then injects, then installs. The order matters, because InstallBindings
    // throws a logic_error when InjectBindings has not run, as InstallerMisuseThrows shows.
    std::shared_ptr<IAnalyticsService> Install(bool debugLogger, bool china) {
        installer.addDebugAnalyticsLogger = debugLogger;
        installer.InjectBindings(std::make_shared<Toggle>(china));
        installer.InstallBindings(container, *root);
        engine.Tick(0.1f);
        return container.Resolve<IAnalyticsService>();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& log : logger->Logs()) {
            // A wrong level or tag is recorded as a failure without stopping the loop, so the
            // caller still gets the full list of messages to compare.
            EXPECT_EQ(log.Level, LogLevel::Info);
            EXPECT_EQ(log.Tag, "Analytics");
            lines.push_back(log.Message);
        }
        return lines;
    }

    // Meant for installs that include the web client. In a China build the container has no such
    // binding, so those tests ask Has instead.
    WebAnalyticsClient& Client() { return *container.Resolve<WebAnalyticsClient>(); }
};

// One call through the set: the log line and the web hit it makes.
struct FanOutCase {
    const char* what;
    std::function<void(IAnalyticsService&)> call;
    std::string line;
    std::optional<std::string> screen; // a screen view, else an event hit
    std::string category, action;
    // Empty means the hit must carry no label, which is not the same as carrying an empty string.
    std::optional<std::string> label;
    std::optional<std::int64_t> value;
};

TEST_F(AnalyticsServicesTest, EveryCallReachesTheLoggerAndTheWebClient) {
    // The screen name contains {0} and has to come out unchanged in both the log line and the hit,
    // so it must not be treated as a format string. Fields left off the end of a case stay empty.
    const std::vector<FanOutCase> cases = {
        {"screen", [](IAnalyticsService& s) { s.LogScreen("Welcome {0}"); }, "Logging screen Welcome {0}",
         "Welcome {0}"},
        {"category and action",
         [](IAnalyticsService& s) { s.LogEvent("Cat", "Act"); },
         "Logging event Cat / Act",
         {},
         "Cat",
         "Act"},
        {"label",
         [](IAnalyticsService& s) { s.LogEvent("Cat", "Act", "Lbl"); },
         "Logging event Cat / Act / Lbl",
         {},
         "Cat",
         "Act",
         "Lbl"},
        {"value",
         [](IAnalyticsService& s) { s.LogEvent("Cat", "Act", std::int64_t{-7}); },
         "Logging event Cat / Act / -7",
         {},
         "Cat",
         "Act",
         std::nullopt,
         -7},
        {"label and value",
         [](IAnalyticsService& s) { s.LogEvent("Cat", "Act", "Lbl", std::int64_t{9}); },
         "Logging event Cat / Act / Lbl / 9",
         {},
         "Cat",
         "Act",
         "Lbl",
         9},
        {"record with blank label and value",
         [](IAnalyticsService& s) {
             // A label of only spaces and a tab counts as missing: the log line goes straight from
             // Act to 3, and the hit has no label.
             s.LogEvent(AnalyticsEvent{"Cat", "Act", "  \t", 3});
         },
         "Logging event Cat / Act / 3",
         {},
         "Cat",
         "Act",
         std::nullopt,
         3},
        {"record with neither",
         [](IAnalyticsService& s) {
             s.LogEvent(AnalyticsEvent{"Cat", "Act", {}, {}});
         },
         "Logging event Cat / Act",
         {},
         "Cat",
         "Act"},
        {"record with label only",
         [](IAnalyticsService& s) {
             s.LogEvent(AnalyticsEvent{"Cat", "Act", "L", {}});
         },
         "Logging event Cat / Act / L",
         {},
         "Cat",
         "Act",
         "L"},
        {"record with both",
         [](IAnalyticsService& s) {
             // Zero is a real value here. The line ends in "/ 0" and the hit carries 0, so code
             // that tested the value for truth instead of presence would fail this case.
             s.LogEvent(AnalyticsEvent{"Cat", "Act", "L", 0});
         },
         "Logging event Cat / Act / L / 0",
         {},
         "Cat",
         "Act",
         "L",
         0},
    };
    // One install serves all the cases, with the debug logger on and a web client present, so logs
    // and hits pile up from case to case.
    auto service = Install(true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log already holds the start-up line and the lines of earlier cases, so each case is
        // judged by growth of exactly one from these counts.
        const auto before = logger->Logs().size();
        const auto screensBefore = Client().ScreenHits().size();
        const auto eventsBefore = Client().EventHits().size();
        c.call(*service);
        // Has to be an ASSERT: the next lines read back(), which is undefined on an empty list. A
        // failure here ends the whole test, not just this case.
        ASSERT_EQ(logger->Logs().size(), before + 1);
        EXPECT_EQ(logger->Logs().back().Message, c.line);
        EXPECT_EQ(logger->Logs().back().Level, LogLevel::Info);
        EXPECT_EQ(logger->Logs().back().Tag, "Analytics");
        if (c.screen) {
            ASSERT_EQ(Client().ScreenHits().size(), screensBefore + 1);
            EXPECT_EQ(Client().ScreenHits().back().screenName, *c.screen);
            EXPECT_EQ(Client().ScreenHits().back().customDimensions.at(1), "0");
        } else {
            ASSERT_EQ(Client().EventHits().size(), eventsBefore + 1);
            const auto& hit = Client().EventHits().back();
            EXPECT_EQ(hit.category, c.category);
            EXPECT_EQ(hit.action, c.action);
            EXPECT_EQ(hit.label, c.label);
            EXPECT_EQ(hit.value, c.value);
            EXPECT_EQ(hit.customDimensions.at(1), "0");
        }
    }
}

TEST_F(AnalyticsServicesTest, LoggerLinesInOrderFromStartToTearDown) {
    auto service = Install(true, false);
    service->LogScreen("Home");
    service->LogEvent(AnalyticsEvent{"Cat", "Act", "  ", 3});
    EXPECT_TRUE(Client().SessionActive());
    // Disposing the installer both ends the web session and writes the last log line, so the
    // session has to be checked as active before this.
    installer.Dispose();
    EXPECT_FALSE(Client().SessionActive());
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Initializing analytics service", "Logging screen Home",
                                        "Logging event Cat / Act / 3", "Disposing analytics service"}));
}

TEST_F(AnalyticsServicesTest, CustomDimensionCarriesTheCurrentProfileId) {
    auto service = Install(false, false);
    service->LogScreen("A");
    // The id changes between two sends, and both hits are inspected afterwards. The first keeps
    // "0" and the second has the new id, so the id is read at each send rather than once at
    // installation.
    profile->id = "4284780378"; // the local offline profile
    service->LogEvent("Cat", "Act");
    EXPECT_EQ(Client().ScreenHits().back().customDimensions.at(1), "0");
    EXPECT_EQ(Client().EventHits().back().customDimensions.at(1), "4284780378");
    // The install left the debug logger out, so not even a start-up line may appear.
    EXPECT_TRUE(logger->Logs().empty());

    auto web = container.Resolve<TovixCore::Analytics::TovixGoogleAnalytics>();
    // The id 4284780378 is above 2147483647, the largest std::int32_t, so the numeric form falls
    // back to 0 while the dimension above still carries the full digits.
    EXPECT_EQ(web->ProfileID(), 0); // beyond 32 bits
    profile->id = "1001";
    // The number set here does not win: ProfileID still follows the bound profile and gives 1001,
    // not 5.
    web->SetProfileID(5);
    EXPECT_EQ(web->ProfileID(), 1001);
    profile->id = "offlinedata";
    EXPECT_EQ(web->ProfileID(), 0);
}

TEST_F(AnalyticsServicesTest, ChinaBuildWithoutDebugFlagSendsNothing) {
    auto service = Install(false, true);
    service->LogScreen("Home");
    service->LogEvent("Cat", "Act", "L", std::int64_t{1});
    // Checked in three ways: the factory never ran, the scene holds no client, and the container
    // has no binding for one.
    EXPECT_EQ(clientsMade, 0);
    EXPECT_EQ(root->GetComponentInChildren<WebAnalyticsClient>(true), nullptr);
    EXPECT_FALSE(container.Has<WebAnalyticsClient>());
    EXPECT_TRUE(logger->Logs().empty());
    // The interface still resolves, to a set with nothing in it, which is why the two calls above
    // can run in this build.
    EXPECT_TRUE(std::dynamic_pointer_cast<AnalyticsServicesSet>(service)->AnalyticsServices().empty());
}

TEST_F(AnalyticsServicesTest, ChinaBuildWithDebugFlagOnlyLogs) {
    auto service = Install(true, true);
    service->LogScreen("Home");
    EXPECT_EQ(clientsMade, 0);
    // No disposing line is expected, since the installer has not been disposed when the lines are
    // read.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Initializing analytics service", "Logging screen Home"}));
}

TEST_F(AnalyticsServicesTest, ClientObjectIsActivated) {
    Install(false, false);
    EXPECT_TRUE(Client().Object().ActiveSelf());
    EXPECT_TRUE(Client().SessionActive());
}

TEST_F(AnalyticsServicesTest, InstallerMisuseThrows) {
    EXPECT_THROW(installer.InstallBindings(container, *root), std::logic_error); // not injected
    installer.InjectBindings(std::make_shared<Toggle>(false));
    // Replaces the factory with one whose object lacks a WebAnalyticsClient. Injection has been
    // done by now, so the exception type changes from logic_error to invalid_argument.
    installer.googleAnalyticsPrefab = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return parent.CreateChild("Empty");
    };
    EXPECT_THROW(installer.InstallBindings(container, *root), std::invalid_argument);
}

// A service that records, or fails, so the set's behaviour shows.
struct Probe : IAnalyticsService {
    // Borrowed from the test, so the vector has to outlive each call made on the probe.
    std::vector<std::string>* calls;
    bool fail = false;
    explicit Probe(std::vector<std::string>* out, bool failing = false) : calls(out), fail(failing) {}
    // Differs from the 12 given to the set below, so a set that asked its services for the id
    // would be caught.
    std::int32_t ProfileID() const override { return -1; }
    void SetProfileID(std::int32_t) override { calls->push_back("set id"); }
    void LogScreen(const std::string& name) override {
        // Throws before recording, so a failing probe leaves no trace in calls.
        if (fail) {
            throw std::runtime_error("service down");
        }
        calls->push_back("screen " + name);
    }
    void LogEvent(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, std::int64_t) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&, std::int64_t) override {}
    void LogEvent(const AnalyticsEvent&) override {}
};

TEST(AnalyticsServicesSetTest, HoldsEachServiceOnceAndKeepsProfileIdToItself) {
    std::vector<std::string> calls;
    auto probe = std::make_shared<Probe>(&calls);
    // The same probe is offered three times, twice here and once through Add, yet LogScreen must
    // reach it once.
    AnalyticsServicesSet set{probe, probe};
    set.Add(probe);
    set.SetProfileID(12);
    set.LogScreen("Home");
    EXPECT_EQ(set.ProfileID(), 12);
    // The missing "set id" entry matters as much as the single screen line: SetProfileID on the
    // set is not passed on to its services.
    EXPECT_EQ(calls, (std::vector<std::string>{"screen Home"}));
    EXPECT_THROW(set.Add(nullptr), std::invalid_argument);
    EXPECT_THROW(set.SetAnalyticsServices({nullptr}), std::invalid_argument);
}

TEST(AnalyticsServicesSetTest, AFailingServiceReachesTheCaller) {
    std::vector<std::string> calls;
    AnalyticsServicesSet set{std::make_shared<Probe>(&calls, true)};
    // The set lets a service's exception through to the caller instead of swallowing it.
    EXPECT_THROW(set.LogScreen("Home"), std::runtime_error);
    AnalyticsServicesSet empty;
    // With no services, a call simply does nothing.
    EXPECT_NO_THROW(empty.LogEvent(AnalyticsEvent{"C", "A", {}, {}}));
}

TEST(AnalyticsEventTest, ReadsMissingOrNullLabelAndValue) {
    auto full =
        engine::json::TryFromJson<AnalyticsEvent>(R"({"Category":"C","Action":"A","Label":"L","Value":5})");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, (AnalyticsEvent{"C", "A", "L", 5}));
    // Label is null and Value is absent; both have to end up as an empty optional.
    auto bare = engine::json::TryFromJson<AnalyticsEvent>(R"({"Category":"C","Action":"A","Label":null})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(*bare, (AnalyticsEvent{"C", "A", std::nullopt, std::nullopt}));
    // Action is absent and Value is text here. The outcome is an empty result, not an exception.
    EXPECT_FALSE(engine::json::TryFromJson<AnalyticsEvent>(R"({"Category":"C","Value":"five"})"));
}

} // namespace
