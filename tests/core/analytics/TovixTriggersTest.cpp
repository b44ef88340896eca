/*
 * Checks the events that scene triggers and a sending front end hand to the analytics clients.
 * Event classes are compared by name and parameters; trigger components are added to one object,
 * given their clients and called directly, with engine ticks where time matters. The last group
 * sends through a component that feeds a product client and a web client, each with its own
 * switch, and tags web hits with the current profile id. Clients keep what they received, so the
 * tests read it back from them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/AnalyticsTriggerSources.h"
#include "core/analytics/HavloraVessaAnalytics.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/analytics/TovixAnalyticsEvents.h"
#include "core/analytics/TovixTriggerActionEvent.h"
#include "core/analytics/TovixTriggers.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"
#include "support/ConsoleLog.h"

namespace {

using namespace TovixHavlora;
using platform::EventParameters;
using State = TovixActionEvent::AppPanelState;

struct Sent {
    std::string name;
    EventParameters parameters;
    // Compares both the name and the parameters, so an expected event has to match in full.
    friend bool operator==(const Sent&, const Sent&) = default;
};

TEST(TovixAnalyticsEventsTest, EveryEventClassHasItsNameKeyAndValue) {
    using Activity = TovixFirstActivityEvent::FirstActivityChoice;
    struct Case {
        std::unique_ptr<HavloraAnalyticsEvent> event;
        Sent expected;
    };
    // Filled one by one because a Case holds a unique_ptr, which cannot be copied out of an
    // initializer list.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TovixActionEvent>(State::DisplayPhoto),
                     {"ActionApp", {{"ActionAtState", "DisplayPhoto"}}}});
    // With a value, the state names both the event and its key. Without one, as in the case above,
    // the event is ActionApp and the state becomes the value.
    cases.push_back({std::make_unique<TovixActionEvent>(State::gameProgress, "3"),
                     {"gameProgress", {{"gameProgress", "3"}}}});
    cases.push_back({std::make_unique<TovixExitEvent>(TovixExitEvent::AppPanelState::ParentDashboard),
                     {"ExitApp", {{"ExitAtState", "ParentDashboard"}}}});
    // The text sent has the same spelling as the enumerator, CreatProfile included, so a change to
    // that text has to be made here too.
    cases.push_back({std::make_unique<TovixFirstActivityEvent>(Activity::CreatProfile),
                     {"FirstActivity", {{"Choice", "CreatProfile"}}}});
    cases.push_back({std::make_unique<TovixFirstGameEvent>(TovixFirstGameEvent::FirstGameChoice::LeaveGame),
                     {"FirstGame", {{"Choice", "LeaveGame"}}}});
    cases.push_back({std::make_unique<TovixAccountCreationEvent>(
                         TovixAccountCreationEvent::AccountCreationChoice::ChooseToKeepGoing),
                     {"AccountCreation", {{"Choice", "ChooseToKeepGoing"}}}});
    cases.push_back({std::make_unique<TovixProfileCreationEvent>(
                         TovixProfileCreationEvent::ProfileCreationChoice::ChooseToCreateProfile),
                     {"ProfileCreation", {{"Choice", "ChooseToCreateProfile"}}}});
    cases.push_back(
        {std::make_unique<TovixTutorialStepEvent>(TovixTutorialStepEvent::TutorialState::DroppedOut),
         {"Tutorial", {{"State", "DroppedOut"}}}});
    for (const auto& c : cases) {
        EXPECT_EQ((Sent{c.event->EventName(), c.event->Data()}), c.expected);
    }
    // The number matches no state, and it is the constructor that throws, before a name or data is
    // asked for.
    EXPECT_THROW(TovixActionEvent(static_cast<State>(99)), std::out_of_range);
}

TEST(HavloraVessaAnalyticsTest, ChildAttributesCarryTheBirthYearOfTheAge) {
    platform::EngineAnalytics analytics;
    using namespace std::chrono;
    // The birth year is a plain difference of years, 2026 - 7 = 2019.
    HavloraVessaAnalytics::SendChildAttributes(analytics, 7, year_month_day{year{2026}, month{12}, day{27}});
    EXPECT_EQ(analytics.UserGender(), platform::Gender::Unknown);
    EXPECT_EQ(analytics.UserBirthYear(), 2019);
    // A negative age is refused instead of giving a year in the future.
    EXPECT_THROW(HavloraVessaAnalytics::YearOfBirthForAge(-1, year_month_day{year{2026}, month{1}, day{1}}),
                 std::invalid_argument);
    HavloraVessaAnalytics::SendTransaction(analytics, {"mask", 1.5, "EUR", "r", "s"});
    EXPECT_EQ(analytics.Transactions().at(0).currency, "EUR");
}

struct Pages : TovixCore::Analytics::ITutorialPages {
    // Plain fields, so a test can turn the page between two sends while the trigger holds the same
    // object.
    std::int32_t count = 5, current = 0;
    std::int32_t PageCount() const override { return count; }
    std::int32_t CurrentPage() const override { return current; }
};

struct Activity : TovixCore::Analytics::IProfileActivity {
    bool connected = true;
    // Read through FinishedGames; tests change it between calls to move the player along.
    std::int32_t games = 0;
    bool IsConnected() const override { return connected; }
    std::int32_t FinishedGames() const override { return games; }
};

struct TriggersTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<platform::EngineAnalytics> analytics = std::make_shared<platform::EngineAnalytics>();
    std::shared_ptr<Activity> activity = std::make_shared<Activity>();
    // Built from engine, so it has to stay declared below it.
    engine::SceneObject& object = engine.CreateObject("Triggers");

    template <class T>
    T& Add() {
        auto& trigger = object.AddComponent<T>();
        // Triggers derived from ProfileActivityTrigger also need the player's activity. The unused
        // branch is not instantiated, so a trigger only has to offer the InjectBindings form of
        // its own kind.
        if constexpr (std::is_base_of_v<ProfileActivityTrigger, T>) {
            trigger.InjectBindings(analytics, activity);
        } else {
            trigger.InjectBindings(analytics);
        }
        return trigger;
    }

    std::vector<Sent> SentEvents() const {
        std::vector<Sent> sent;
        for (const auto& e : analytics->Events()) {
            sent.push_back({e.name, e.parameters});
        }
        return sent;
    }
    // Returned by value because SentEvents builds a temporary list. Call it only after something
    // was sent, since back() on an empty list is undefined.
    Sent Last() const { return SentEvents().back(); }
};

TEST_F(TriggersTest, AccessCountersGrowAcrossCallsAndPersist) {
    auto& trigger = Add<TovixTriggerActionEvent>();
    trigger.stateToSend = State::DisplayPhoto;
    trigger.ShopAccess();
    trigger.ShopAccess();
    trigger.GalleryAccess();
    trigger.PhotoBoothAccess();
    // Each counter runs on its own: two shop visits send 1 and then 2, while the gallery and the
    // photo booth both start at 1.
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{"ShopAccess", {{"ShopAccess", "1"}}},
                                               {"ShopAccess", {{"ShopAccess", "2"}}},
                                               {"GalleryAccess", {{"GalleryAccess", "1"}}},
                                               {"PhotoBoothAccess", {{"PhotoBoothAccess", "1"}}}}));
    // The settings hold the last number sent, which is where a later count can go on from.
    EXPECT_EQ(engine.Settings().GetInt("NbShopAccess"), 2);
    EXPECT_EQ(engine.Settings().GetInt("NbGalleryAccess"), 1);
    EXPECT_EQ(engine.Settings().GetInt("NbPhotoBoothAccess"), 1);
}

TEST_F(TriggersTest, PlainMethodsSendTheLastStateSet) {
    auto& trigger = Add<TovixTriggerActionEvent>();
    trigger.stateToSend = State::DisplayPhoto;
    trigger.DisplayPhoto();
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "DisplayPhoto"}}}));
    // Also overwrites stateToSend, so the DisplayPhoto call that follows sends ShopAccess. The
    // method's name does not choose the state.
    trigger.ShopAccess();
    trigger.DisplayPhoto();
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "ShopAccess"}}}));
    trigger.MaskWin("hat");
    EXPECT_EQ(Last(), (Sent{"MaskWin", {{"MaskWin", "hat"}}}));
}

TEST_F(TriggersTest, SkippedTutorialPastHalfwayIsPartial) {
    auto pages = std::make_shared<Pages>();
    auto& trigger = Add<TovixTriggerActionEvent>();
    trigger.tuto = pages;
    trigger.stateToSend = State::TutoSkipped;
    // With 5 pages, page 2 is not yet past the middle and goes out as skipped; page 3 is, and goes
    // out as partial.
    pages->current = 2;
    trigger.sendAction({});
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "TutoSkipped"}}}));
    pages->current = 3;
    trigger.sendAction({});
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "TutoPartial"}}}));
    // The switch to partial is written back to the field, so later sends start from the changed
    // state.
    EXPECT_EQ(trigger.stateToSend, State::TutoPartial);
}

TEST_F(TriggersTest, IntroWatchedPastHalfIsPartial) {
    auto& animator = object.AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Intro", engine::AnimationClip{"IntroClip", 1.0f, false, {}}}};
    animator.SetController(controller);
    auto& trigger = Add<TovixTriggerActionEvent>();
    // The trigger gets a weak reference, so it does not keep the animator alive.
    trigger.currentAnimation = animator.WeakFromThis<engine::Animator>();
    trigger.stateToSend = State::IntroSkipped;
    // Four ticks of 0.1 make 0.4, short of half the clip's 1.0, so the intro still counts as
    // skipped. The three further ticks below make 0.7, which counts as partial.
    engine.Run(4, 0.1f);
    trigger.sendAction({});
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "IntroSkipped"}}}));
    engine.Run(3, 0.1f);
    trigger.sendAction({});
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "IntroPartial"}}}));
}

TEST_F(TriggersTest, IntroTriggerWithoutItsAnimationIsMisuse) {
    auto& trigger = Add<TovixTriggerActionEvent>();
    trigger.stateToSend = State::IntroSkipped;
    // Without an animation there is no telling how much was watched, so the send throws instead of
    // guessing.
    EXPECT_THROW(trigger.sendAction({}), std::logic_error);
}

TEST_F(TriggersTest, GameHourIsTheWallClocksWithNoLeadingZeros) {
    using namespace std::chrono;
    auto& trigger = Add<TovixTriggerActionEvent>();
    // Starts at 09:05:30, which is sent as "9h5": the seconds are dropped and neither part is
    // padded.
    engine.GetWallClock().StartAt(
        engine::WallClock::LocalTime{local_days{2026y / March / 2} + 9h + 5min + 30s});
    trigger.Gamehour();
    EXPECT_EQ(Last(), (Sent{"GameHour", {{"GameHour", "9h5"}}}));
    // Three ticks of 10 seconds carry 09:05:30 to exactly 09:06:00.
    engine.Run(3, 10.0f); // 09:06
    trigger.Gamehour();
    EXPECT_EQ(Last(), (Sent{"GameHour", {{"GameHour", "9h6"}}}));
    // From 09:06, 14 hours and 54 minutes reach midnight, where both parts have to be written as a
    // single 0.
    engine.Tick(14.0f * 3600 + 54 * 60); // the next day's 00:00
    trigger.Gamehour();
    EXPECT_EQ(Last(), (Sent{"GameHour", {{"GameHour", "0h0"}}}));
}

TEST_F(TriggersTest, ChronometerCountsWholeSecondsUntilStopped) {
    auto& trigger = Add<TovixTriggerActionEvent>();
    // Set before the first tick, because that is when the component starts and looks at it.
    trigger.onStart = true;
    trigger.stateToSend = State::PauseButton;
    engine.Tick(0.25f); // starts: the on-start send
    EXPECT_EQ(Last(), (Sent{"ActionApp", {{"ActionAtState", "PauseButton"}}}));
    trigger.StartChrono();
    // Fourteen ticks of 0.25 make 3.5 seconds, of which only the 3 whole ones are reported.
    for (int i = 0; i < 14; ++i) {
        engine.Tick(0.25f);
    }
    trigger.WorldMapDuration();
    EXPECT_EQ(Last(), (Sent{"WordMapDuration", {{"WordMapDuration", "3"}}}));
    // Sending a duration sets the count back to zero but leaves the chronometer running, so the
    // next four ticks add one more second.
    EXPECT_EQ(trigger.nbSec, 0);
    for (int i = 0; i < 4; ++i) {
        engine.Tick(0.25f);
    }
    trigger.StopChrono();
    // Two seconds pass after the stop. If they were still counted, the duration below would be 3
    // and not 1.
    for (int i = 0; i < 8; ++i) {
        engine.Tick(0.25f);
    }
    trigger.GameDuration();
    EXPECT_EQ(Last(), (Sent{"GameDuration", {{"GameDuration", "1"}}}));
}

TEST_F(TriggersTest, ChoiceTriggersSendTheirRows) {
    auto& account = Add<TovixTriggerAccountCreationEvent>();
    auto& tutorial = Add<TovixTriggerTutorialState>();
    auto& exit = Add<TovixTriggerExitEvent>();
    exit.stateToSendOnQuit = TovixExitEvent::AppPanelState::InGame;
    account.AccountCreationState(true);
    account.ProfileCreationState(false);
    // The argument tells whether the tutorial was skipped, so false sends Completed. In the two
    // calls above, true picks creating and false picks going on without it.
    tutorial.TutorialSkipped(false);
    // Called directly to stand in for the application closing; it sends the state put in
    // stateToSendOnQuit.
    exit.OnApplicationQuit();
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{"AccountCreation", {{"Choice", "ChooseToCreateAccount"}}},
                                               {"ProfileCreation", {{"Choice", "ChooseToKeepGoing"}}},
                                               {"Tutorial", {{"State", "Completed"}}},
                                               {"ExitApp", {{"ExitAtState", "InGame"}}}}));
}

TEST_F(TriggersTest, FirstTimeTriggersStopOnceThePlayerHasPlayed) {
    auto& first = Add<TovixTriggerFirstActivityEvent>();
    auto& game = Add<TovixTriggerFirstGameEvent>();
    struct Case {
        bool connected;
        std::int32_t games;
        bool activitySent, quitSent;
    };
    // When connected, the activity event is still sent after 1 finished game but not after 2,
    // while the quit event needs 0. Offline, 5 games do not hold back the activity event, but the
    // quit event stays unsent.
    for (const Case c : {Case{true, 0, true, true}, Case{true, 1, true, false}, Case{true, 2, false, false},
                         Case{false, 5, true, false}}) {
        SCOPED_TRACE(std::to_string(c.games) + (c.connected ? " connected" : " offline"));
        activity->connected = c.connected;
        activity->games = c.games;
        const auto before = analytics->Events().size();
        first.GameButtonTrigger();
        EXPECT_EQ(analytics->Events().size(), before + (c.activitySent ? 1 : 0));
        if (c.activitySent) {
            EXPECT_EQ(Last(), (Sent{"FirstActivity", {{"Choice", "Game"}}}));
        }
        // Counted again after the first trigger, so its event is not taken for one from the quit.
        const auto middle = analytics->Events().size();
        game.FirstGameQuit(true);
        EXPECT_EQ(analytics->Events().size(), middle + (c.quitSent ? 1 : 0));
    }
    // Never given its bindings, so it has no activity to ask and throws instead of sending.
    TovixTriggerFirstGameEvent bare;
    EXPECT_THROW(bare.FirstGameQuit(false), std::logic_error);
}

struct Profile : TovixCore::Analytics::ICurrentProfileID {
    std::string id = "offlinedata";
    std::string CurrentProfileIDOrDefault() const override { return id; }
};

struct SendEventTest : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<platform::ProductAnalyticsClient> product =
        std::make_shared<platform::ProductAnalyticsClient>();
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    AnalyticsSendEvent& front = engine.CreateObject("AnalyticsEvent").AddComponent<AnalyticsSendEvent>();

    // Bindings are given before each test of this fixture; SendEventUnboundTest covers a component
    // that has not received them.
    SendEventTest() { front.InjectBindings(product, profile); }
};

TEST_F(SendEventTest, SendsToBothClientsWithTheProfileDimension) {
    // The web client is not passed to front, which picks it up from the engine. The product
    // client, in contrast, comes in through InjectBindings.
    auto& client = engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    front.enableAmplitude = true;
    profile->id = "4284780378";
    front.SendEvent("Pause_Play");
    front.SendEventWithParameters("Shop_preview", "maskID", "12");
    profile->id = "offlinedata";
    front.SendEventScreen("Shop");

    // Three sends give two product events, because the screen goes to the web client only.
    ASSERT_EQ(product->Events().size(), 2u);
    EXPECT_EQ(product->Events()[0].name, "Pause_Play");
    EXPECT_TRUE(product->Events()[0].properties.empty());
    EXPECT_EQ(product->Events()[1].properties, (platform::EventProperties{{"maskID", "12"}}));
    ASSERT_EQ(client.EventHits().size(), 2u);
    const auto& nav = client.EventHits()[0];
    // A plain event has its name as the action under a fixed category. With parameters the name
    // moves to the category, the value becomes the action and the parameter's key the label, as
    // checked for the preview hit below.
    EXPECT_EQ(nav.category, "navigationEvent");
    EXPECT_EQ(nav.action, "Pause_Play");
    EXPECT_FALSE(nav.label);
    EXPECT_EQ(nav.customDimensions.at(1), "4284780378");
    const auto& preview = client.EventHits()[1];
    EXPECT_EQ(preview.category, "Shop_preview");
    EXPECT_EQ(preview.action, "12");
    EXPECT_EQ(preview.label, "maskID");
    ASSERT_EQ(client.ScreenHits().size(), 1u);
    EXPECT_EQ(client.ScreenHits()[0].screenName, "Shop");
    // The id was changed back just before the screen was sent, so this hit has "0" while the
    // earlier one has the long id.
    EXPECT_EQ(client.ScreenHits()[0].customDimensions.at(1), "0");
}

TEST_F(SendEventTest, ProfileEventsAreLabelledWithTheIdNotTheName) {
    auto& client = engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    front.enableAmplitude = true;
    profile->id = "1001";
    front.SendProfileEvent("EndGame_Score", "42");
    // The profile id serves as the property's key here and as the label of the web hit; the score
    // is the value.
    EXPECT_EQ(product->Events().at(0).properties, (platform::EventProperties{{"1001", "42"}}));
    EXPECT_EQ(client.EventHits().at(0).label, "1001");
}

TEST_F(SendEventTest, WithoutAClientOnlyTheProductClientHears) {
    front.enableAmplitude = true;
    front.SendEvent("Shop_masks");
    front.SendEventScreen("Shop");
    // Only the event is counted: the screen had no web client to go to, and it is not rerouted to
    // the product client.
    EXPECT_EQ(product->Events().size(), 1u);

    auto& client = engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    // A client is present from here on, so the empty hit list is due to this switch alone.
    front.enableGoogleAnalytics = false;
    front.SendEvent("Shop_FX");
    EXPECT_TRUE(client.EventHits().empty());
    EXPECT_EQ(product->Events().size(), 2u);
}

TEST(SendEventUnboundTest, BeforeItsBindingsProductEventsAreDroppedAndLoggedOnce) {
    engine::Engine engine;
    // Created before the component, so that a warning logged at any point of its life is caught.
    const test_support::ConsoleLog log{engine};
    AnalyticsSendEvent& front = engine.CreateObject("AnalyticsEvent").AddComponent<AnalyticsSendEvent>();
    front.enableAmplitude = true;
    front.enableGoogleAnalytics = false;
    front.SendEvent("Pause_Play");
    front.SendEventWithParameters("Shop_preview", "maskID", "12");
    front.SendEvent("Shop_FX");
    // Three sends were dropped, through two different methods, yet the warning must appear only
    // once.
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Warning),
              std::vector<std::string>{
                  "AnalyticsSendEvent: no product-analytics client is bound; its events are dropped"});

    auto product = std::make_shared<platform::ProductAnalyticsClient>();
    front.InjectBindings(product, std::make_shared<Profile>());
    front.SendEvent("Shop_masks");
    // Only the event sent after the bindings arrives. The three earlier ones were not queued for
    // later.
    ASSERT_EQ(product->Events().size(), 1u);
    EXPECT_EQ(product->Events()[0].name, "Shop_masks");
}

} // namespace
