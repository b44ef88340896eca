/*
 * Raises account events by hand and checks how the components listening to them respond.
 * AccountExits hands one shared TestEvents to an OnboardingLoader, runs a frame and then empties
 * the list of recorded loads, so each test counts from zero. The tests raise an event on that
 * object, run frames when a scene load is at stake, and read the loads, settings or object states
 * that result.
 */
#include "app/home/OnboardingLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../startup/AppFixture.h"
#include "app/home/MagicLinkLIstener.h"
#include "app/home/OnUlvoConnection.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "core/scenes/SceneUtils.h"
#include "engine/container/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using TovixApp::OnboardingLoader;

// The connector's events as the components subscribe to them, raised on demand.
class TestEvents : public Havlora::IBackendConnectionEvents {
public:
    // This and OnActualConnection wrap the same event, so raising connection reaches subscribers
    // of both.
    engine::Sink<> OnConnection() override { return engine::Sink<>(connection); }
    engine::Sink<> OnActualConnection() override { return engine::Sink<>(connection); }
    engine::Sink<Havlora::ConnectionErrorID> OnConnectionFailure() override {
        return engine::Sink<Havlora::ConnectionErrorID>(failure);
    }
    // Sinks the tests don't need to tell apart share the event named other. Raising it once stands
    // for all of them, which makes it a quick check that a component has not subscribed to the
    // wrong one.
    engine::Sink<> OnAccountCreated() override { return engine::Sink<>(other); }
    engine::Sink<> OnAccountDeleted() override { return engine::Sink<>(accountDeleted); }
    engine::Sink<> OnProfileCreated() override { return engine::Sink<>(other); }
    engine::Sink<> OnProfileDeleted() override { return engine::Sink<>(other); }
    engine::Sink<> OnLogout() override { return engine::Sink<>(logout); }
    engine::Sink<> OnMagicLinkSent() override { return engine::Sink<>(other); }
    engine::Sink<> OnConnectedFromMagicLink() override { return engine::Sink<>(magicLink); }
    engine::Sink<> OnAccountCreatedWithSMS() override { return engine::Sink<>(other); }
    engine::Sink<> OnConnectedWithSMS() override { return engine::Sink<>(other); }
    engine::Sink<> OnSMSCodeSent() override { return engine::Sink<>(other); }

    engine::Event<> connection, accountDeleted, logout, magicLink, other;
    engine::Event<Havlora::ConnectionErrorID> failure;
};

class AccountExits : public startup_test::AppFixture {
public:
    AccountExits() {
        // An empty builder is enough: the tests count load requests by name and need no objects in
        // the scene.
        engine.Scenes().Register("OnboardingScene", [](engine::Scene&) {});
        engine.CreateObject("SceneUtils").AddComponent<TovixCore::SceneUtils>();
        loader = &engine.CreateObject("OnboardingLoader").AddComponent<OnboardingLoader>();
        loader->InjectBindings(events, "OnboardingScene");
        Frames(1);
        // Drops whatever was loaded during setup, so that a later count holds the loads caused by
        // the raised events.
        loads.clear();
    }

    std::shared_ptr<TestEvents> events = std::make_shared<TestEvents>();
    OnboardingLoader* loader = nullptr;
};

class AccountExitEvents : public AccountExits, public ::testing::WithParamInterface<bool> {};

TEST_P(AccountExitEvents, LoadTheOnboardingOnce) {
    // The parameter picks the exit: true raises logout, false raises accountDeleted. The name
    // generator below uses the same mapping.
    engine::Event<>& event = GetParam() ? events->logout : events->accountDeleted;
    event.Raise();
    event.Raise(); // dropped while the first load runs
    Frames(5);
    EXPECT_EQ(Loads("OnboardingScene"), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, AccountExitEvents, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Logout" : "AccountDeleted");
                         });

TEST_F(AccountExits, ADisabledLoaderStaysPut) {
    loader->Object().SetActive(false);
    events->logout.Raise();
    events->accountDeleted.Raise();
    // Gives a load as many frames to appear as the enabled case gets, so an empty list is not just
    // a matter of looking too early.
    Frames(5);
    EXPECT_TRUE(loads.empty());
}

TEST_F(AccountExits, TheSceneNameComesFromTheContainer) {
    engine::Container container;
    container.Bind(std::shared_ptr<Havlora::IBackendConnectionEvents>(events));
    // The name is bound as a string under its own identifier, while the events are bound by
    // interface type alone. Inject has to find both.
    container.Bind(std::make_shared<std::string>("OnboardingScene"), OnboardingLoader::onboardingSceneId);
    auto& other = engine.CreateObject("Other").AddComponent<OnboardingLoader>();
    other.Inject(container);
    EXPECT_EQ(other.OnboardingSceneName(), "OnboardingScene");
}

TEST_F(AccountExits, AMagicLinkSignInClearsTheLogoutAndShowsTheLoadingScreen) {
    // Starts from 1 so that the later 0 proves a write. The read uses -1 as its default, so an
    // erased or absent key would not pass for a cleared one.
    engine.Settings().SetInt(TovixApp::BackendConnectionInitializer::logoutKey, 1);
    auto& screen = engine.CreateObject("Loading");
    screen.SetActive(false);
    auto& listener = engine.CreateObject("MagicLink").AddComponent<TovixApp::MagicLinkLIstener>();
    listener.loadingScreen = screen.Handle();
    listener.InjectBindings(events);
    // Covers OnMagicLinkSent among others: sending the link must not show the screen, signing in
    // with it must.
    events->other.Raise();
    EXPECT_FALSE(screen.ActiveInHierarchy());
    events->magicLink.Raise();
    EXPECT_EQ(engine.Settings().GetInt(TovixApp::BackendConnectionInitializer::logoutKey, -1), 0);
    EXPECT_TRUE(screen.ActiveInHierarchy());

    // The screen is hidden again first, otherwise the last check would see it still active from
    // the earlier sign-in.
    screen.SetActive(false);
    listener.Object().SetActive(false);
    events->magicLink.Raise();
    EXPECT_FALSE(screen.ActiveInHierarchy());
}

TEST_F(AccountExits, TheToothbrushPlaceholderDoesNothing) {
    auto& placeholder = engine.CreateObject("Ulvo").AddComponent<TovixApp::OnUlvoConnection>();
    int raised = 0;
    // Counts raises of the placeholder's own event, which must stay at zero through both calls.
    placeholder.UlvoConnection.Add([&raised] { ++raised; });
    placeholder.HandleConnection();
    placeholder.AskForScan();
    EXPECT_EQ(raised, 0);
}

} // namespace
