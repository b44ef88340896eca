/*
 * Supplies the shared setup for onboarding screen tests: replaceable connection and build answers,
 * an analytics recorder, and a scene in which one screen can be made from its template. A test
 * flips the switches, then Show() sends events through the state machine, instantiates the screen
 * through the container and ticks once. The switches are held by shared pointer, so the guards of
 * the flow and the test look at the same objects. A test that wants another flow calls Restart()
 * before making its next screen, because the container hands out whichever machine was bound last.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/onboarding/OnboardingEvents.h"
#include "app/onboarding/OnboardingNavigationConditions.h"
#include "app/onboarding/OnboardingStateGraph.h"
#include "bridge/backend/IConnectionStatus.h"
#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "core/composition/IChinaToggle.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/stores/FakePictureLoader.h"
#include "game/stores/InMemoryPrefs.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "support/ConsoleLog.h"

namespace onboarding_test {

using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;

// HasProfile() is derived from the two flags, so it cannot contradict them; with both false there
// is no profile.
struct FakeConnection : Havlora::IConnectionStatus {
    bool remote = false;
    bool local = false;
    bool HasProfile() const override { return remote || local; }
    bool IsProfileLocal() const override { return local; }
    bool IsProfileRemote() const override { return remote; }
};

struct FakeChina : TovixCore::IChinaToggle {
    bool china = false;
    bool IsChinaBuild() const override { return china; }
};

// Every screen view and event, as "screen name" and "Category|Action".
struct RecordingAnalytics : Havlora::Analytics::IAnalyticsService {
    // Kept in call order, so a test can compare the whole sequence.
    std::vector<std::string> calls;
    std::int32_t ProfileID() const override { return 0; }
    void SetProfileID(std::int32_t) override {}
    void LogScreen(const std::string& name) override { calls.push_back("screen " + name); }
    void LogEvent(const std::string& c, const std::string& a) override { calls.push_back(c + "|" + a); }
    // Labels and values are dropped in this and the following overloads: every form of an event is
    // recorded as the same "Category|Action" text.
    void LogEvent(const std::string& c, const std::string& a, const std::string&) override {
        calls.push_back(c + "|" + a);
    }
    void LogEvent(const std::string& c, const std::string& a, std::int64_t) override {
        calls.push_back(c + "|" + a);
    }
    void LogEvent(const std::string& c, const std::string& a, const std::string&, std::int64_t) override {
        calls.push_back(c + "|" + a);
    }
    void LogEvent(const Havlora::Analytics::AnalyticsEvent& event) override {
        calls.push_back(event.Category + "|" + event.Action);
    }
};

// The onboarding's guards over switches a test flips; the stored local profile is the real
// store's flag in prefs of its own.
struct Switches {
    // One set of objects serves every graph made by Graph(), which is why a switch can be flipped
    // after the flow exists.
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<FakeChina> china = std::make_shared<FakeChina>();
    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    // Must stay below prefs, since members are initialised in declaration order and this store is
    // built on that pointer.
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfiles =
        std::make_shared<Havlora::LocalProfileSaveUtils>(std::make_shared<game_test::FakePictureLoader>(),
                                                         prefs);

    // Sets the remote flag only; connection->local keeps its value. The third argument goes into
    // the prefs instead, so Set(false, false, true) gives a stored local profile while the
    // connection still reports none.
    void Set(bool remote, bool chinaBuild, bool localProfileStored) {
        connection->remote = remote;
        china->china = chinaBuild;
        prefs->SetInt("LocalAccount", localProfileStored ? 1 : 0);
    }
    // Every call returns a new graph with new conditions, all over the same switches.
    std::shared_ptr<TovixApp::OnboardingStateGraph> Graph() const {
        return std::make_shared<TovixApp::OnboardingStateGraph>(
            std::make_shared<TovixApp::OnboardingNavigationConditions>(connection, china, localProfiles));
    }
};

// A screen made from its template through a container holding the flow's state machine, the
// analytics event map of the app and a recording analytics service, under a canvas of the
// phone's size, with the screen's frame bound for colour reads and the app's texts in English.
struct ScreenFixture : ::testing::Test {
    static constexpr float kStep = 0.02f;

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    Switches switches;
    // Needs switches to be constructed already, so the order of these members matters.
    std::shared_ptr<TovixApp::OnboardingStateMachine> machine =
        std::make_shared<TovixApp::OnboardingStateMachine>(switches.Graph());
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // The same 1080 by 1920 as the canvas rectangle set in the constructor; change both together.
    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>(1080, 1920);
    engine::Container container;
    engine::SceneObject& canvas = engine.CreateObject("Canvas");

    ScreenFixture() {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        engine.Services().Bind(screen);
        container.Bind(machine);
        // The explicit type binds the recorder under the service interface rather than under its
        // own class.
        container.Bind<Havlora::Analytics::IAnalyticsService>(analytics);
        container.Bind(TovixApp::OnboardingAnalyticsEventMap::Load(
            engine.Assets(), "config/analytics/OnboardingEventMap.json"));
        // A fixed date keeps anything computed from the current day, such as an age, independent
        // of when the tests run.
        engine.GetWallClock().StartAt(At(2030, 6, 15));
        auto texts = std::make_shared<Havlora::LocalizationTextTable>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a constructor. A
        // failed load is recorded and the setup continues.
        EXPECT_TRUE(texts->LoadFromResources(engine.Assets(), Havlora::LocalizationTextTable::appTablePath));
        Havlora::LocalizationConfig config;
        config.DefaultLanguage = Havlora::ELanguage::ENG;
        engine.CreateObject("Localization")
            .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{
                config, texts, std::make_shared<Havlora::LocalizationAudioTable>(),
                test_support::NamedFonts()});
    }

    // A new flow at its start, for the screens made from now on.
    void Restart() {
        // A screen made earlier is not injected again by this, so it does not join the new flow.
        machine = std::make_shared<TovixApp::OnboardingStateMachine>(switches.Graph());
        container.Bind(machine);
    }

    // Ten in the morning, local time, on the given day: At(2030, 6, 15) is 15 June 2030, 10:00.
    static engine::WallClock::LocalTime At(int year, unsigned month, unsigned day) {
        const std::chrono::local_days date{std::chrono::year{year} / std::chrono::month{month} /
                                           std::chrono::day{day}};
        return std::chrono::time_point_cast<engine::WallClock::Duration>(date + std::chrono::hours{10});
    }

    // Moves the flow along `events` (guards as they stand) and makes the template's screen.
    engine::SceneObject& Show(const engine::Prefab& prefab, const std::vector<OnboardingEvents>& events) {
        // The flow moves before the screen exists, so the screen is created when the machine has
        // already reached it.
        for (const OnboardingEvents event : events) {
            machine->HandleEvent(event);
        }
        engine::SceneObject* made = container.InstantiatePrefab(prefab, canvas);
        EXPECT_NE(made, nullptr);
        engine.Tick(kStep);
        return *made;
    }

    // The first object of that name in the tree, the root included.
    static engine::SceneObject& Find(engine::SceneObject& root, const std::string& name) {
        // A missing name throws with that name in the message, so callers get a reference and need
        // no null check.
        if (engine::SceneObject* found = FindIn(root, name)) {
            return *found;
        }
        throw std::out_of_range("no object " + name);
    }

private:
    static engine::SceneObject* FindIn(engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) {
            return &root;
        }
        // Depth first: a child's whole subtree is searched before its next sibling. With repeated
        // names, a deep match in an earlier branch wins over a shallow one in a later branch.
        for (const auto& child : root.Children()) {
            if (engine::SceneObject* found = FindIn(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
};

} // namespace onboarding_test
