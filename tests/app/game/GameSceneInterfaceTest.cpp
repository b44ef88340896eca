/*
 * Plays a shortened game through the fully built scene and checks what the child meets on the way:
 * the spit pause, the end panels, the pause popup and the sound. The fixture creates the per-game
 * data first, builds the scene around it and removes the lesson; the tests then run frames with
 * RunUntil and click the scene's own buttons. Results are read back from the scene handles, the
 * settings store and the hits kept by the web analytics client. RunUntil presses the spit alert by
 * itself unless a test clears pressSpitAlert. Apart from the date test, everything here is
 * compiled only when TOVIX_DESKTOP_NATIVE is off.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "app/game/GameSceneFixture.h"
#include "app/game/UIOnDebrief.h"
#include "app/startup/AppScenes.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Scene.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/hud/UIGameCanvas.h"
#include "game/hud/UIGameTimerGauge.h"
#include "game/loop/TovixGame.h"
#include "game/session/GameDataManager.h"
#include "game/session/TovixGameConfig.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"
#include "platform/java/JavaClass.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using GameSceneFixture::kFrame;
using GameSceneFixture::kFramesPerSecond;
using TovixApp::GameScene;
using TovixApp::UIOnDebrief;

// The day comes before the month. The rows cover padding of both numbers (5 March gives 05/03), of
// the day alone (1 December) and of neither (31 October).
TEST(UIOnDebriefDate, DayAndMonthTakeTwoDigits) {
    using namespace std::chrono;
    struct Row {
        year_month_day day;
        const char* text;
    };
    for (const Row& row : {Row{2024y / March / 5d, "05/03/2024"}, Row{2026y / December / 1d, "01/12/2026"},
                           Row{2025y / October / 31d, "31/10/2025"}}) {
        EXPECT_EQ(UIOnDebrief::DateText(row.day), row.text);
    }
}

#if !TOVIX_DESKTOP_NATIVE

// A short game (20 s, zones of 4 s) in the built scene, watched frame by frame.
class GameSceneInterfaceTest : public GameSceneFixture::GameSceneFixture {
protected:
    // Also the base for the half-time checks: the spit pause is expected just below 10 s left.
    static constexpr float kDuration = 20;

    // The game data has to exist before Build, which takes up the one it finds; this is how the
    // short duration gets into the scene. The lesson is removed afterwards, because its object
    // comes with the scene.
    GameScene::Handles BuildShortGame() {
        engine.CreateObject("GameDataManager")
            .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{4, kDuration, 0});
        GameScene::Handles scene = GameScene::Build(engine, {{}, 64, 36});
        SkipTheFirstGameLesson();
        return scene;
    }

    // Objects found among the loaded scenes, hidden ones too.
    engine::SceneObject* Named(const std::string& name) {
        // The first match in the order of the loaded scenes and their roots is returned. The
        // persistent scene is not added here, unlike in Web().
        for (const auto& scene : engine.Scenes().Loaded()) {
            for (const auto& root : scene->Roots()) {
                if (auto* found = Below(*root, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Searches depth first and tests the starting object itself before its children. Activity is
    // not looked at, so hidden panels and buttons are found too; null means that no such name
    // exists below.
    static engine::SceneObject* Below(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) {
            return &object;
        }
        for (const auto& child : object.Children()) {
            if (auto* found = Below(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Looks in the persistent scene as well as the loaded ones, and passes true so that a client
    // on an inactive object is found. Returns null when there is none.
    platform::WebAnalyticsClient* Web() {
        std::vector<engine::Scene*> scenes{&engine.Scenes().Persistent()};
        for (const auto& scene : engine.Scenes().Loaded()) {
            scenes.push_back(scene.get());
        }
        for (engine::Scene* scene : scenes) {
            for (const auto& root : scene->Roots()) {
                if (auto* web = root->GetComponentInChildren<platform::WebAnalyticsClient>(true)) {
                    return web;
                }
            }
        }
        return nullptr;
    }

    // The event's name is matched against the hit's category. Without a web client the list is
    // simply empty, so a test that relies on counts checks Web() first.
    std::vector<platform::EventHit> Hits(const std::string& event) {
        std::vector<platform::EventHit> hits;
        if (auto* web = Web()) {
            for (const auto& hit : web->EventHits()) {
                if (hit.category == event) {
                    hits.push_back(hit);
                }
            }
        }
        return hits;
    }

    // Goes the way the app does, through the Java class and its static getter, to reach the same
    // backend the scene talks to. The cast is to a reference, so a wrapper of another type throws
    // std::bad_cast instead of giving null.
    platform::SimulatedBackendWrapper& Backend() {
        return dynamic_cast<platform::SimulatedBackendWrapper&>(
            *phone.Phone()
                 .Bridge()
                 .FindClass(platform::SimulatedApiProvider::className)
                 .CallStatic<platform::JavaValue>("getBackendWrapper")
                 .As<platform::JavaValue::Object>());
    }
};

// SessionTime counts down, so "past half time" means that less than 10 of the 20 seconds are left.
TEST_F(GameSceneInterfaceTest, TheSpitPauseComesOncePastHalfTimeAndThePressResumesTheGame) {
    // RunUntil would otherwise press the alert away right after it shows, and the waiting could
    // not be seen.
    pressSpitAlert = false;
    const GameScene::Handles scene = BuildShortGame();
    ASSERT_NE(scene.gauge, nullptr);
    auto* alert = Named(GameScene::SpitAlertName);
    ASSERT_NE(alert, nullptr);
    RunUntil([&] { return scene.game->IsGameStart(); }, 20);
    ASSERT_TRUE(scene.game->IsGameStart());
    // The game layer shows as the game starts.
    EXPECT_EQ(scene.canvas->CurrentLayer, Havlora::UIGameCanvas::EGameScreenLayer::Game);
    EXPECT_TRUE(scene.gauge->Object().ActiveInHierarchy());

    // Stopping at the game's end as well keeps a missing alert from using up the whole minute
    // before the assertion reports it.
    RunUntil([&] { return alert->ActiveInHierarchy() || scene.game->IsGameEnd(); }, 60);
    ASSERT_TRUE(alert->ActiveInHierarchy()) << "no spit pause";
    EXPECT_GT(scene.gauge->ratio(), 0.5f);
    EXPECT_LT(scene.game->SessionTime, kDuration / 2);
    // Together with the line above this places the pause between 10 s and 9 s left, within a
    // second of half time.
    EXPECT_GT(scene.game->SessionTime, kDuration / 2 - 1);
    EXPECT_TRUE(scene.game->IsGamePaused());

    // Unpressed, the game waits.
    const float left = scene.game->SessionTime;
    // Five seconds of frames without a press: the time left must not move at all.
    engine.Run(5 * kFramesPerSecond, kFrame);
    EXPECT_FLOAT_EQ(scene.game->SessionTime, left);
    EXPECT_TRUE(alert->ActiveInHierarchy());

    ASSERT_TRUE(PressSpitAlert());
    engine.Tick(kFrame);
    EXPECT_FALSE(alert->ActiveInHierarchy());
    EXPECT_FALSE(scene.game->IsGamePaused());
    // The press resumes this game without touching the setting that switches the alert off for
    // later games.
    EXPECT_EQ(engine.Settings().GetInt(Havlora::UIGameTimerGauge::DisableSpitKey), 0);
    // The run would stop at a second alert before the end, so reaching the end already shows that
    // none came.
    RunUntil([&] { return alert->ActiveInHierarchy() || scene.game->IsGameEnd(); }, 60);
    EXPECT_TRUE(scene.game->IsGameEnd());
    EXPECT_FALSE(alert->ActiveInHierarchy()) << "a second spit pause";
}

// pressSpitAlert keeps its default here, so spitAlerts would count an alert that showed; zero is
// the proof that none did.
TEST_F(GameSceneInterfaceTest, SwitchedOffTheSpitAlertNeverShows) {
    engine.Settings().SetInt(Havlora::UIGameTimerGauge::DisableSpitKey, 1);
    const GameScene::Handles scene = BuildShortGame();
    RunUntil([&] { return scene.game->IsGameEnd(); }, 60);
    EXPECT_TRUE(scene.game->IsGameEnd());
    EXPECT_EQ(spitAlerts, 0);
}

// The end panels in the order they show, and the debrief's hooks once for the game.
TEST_F(GameSceneInterfaceTest, TheEndShowsTheDebriefWhichRecordsAndSendsOnce) {
    const auto connector = SignInNewAccount();
    const std::string id = connector->CurrentProfileIDOrDefault();
    // GetID(nullptr) is the ID used when there is no profile. Were the two equal, the keys and
    // labels checked below would not tell this child from nobody.
    ASSERT_NE(id, Havlora::Profile::GetID(nullptr));
    // The analytics front as the app's scenes hold it, over the web client switched on.
    engine.CreateObject(::AnalyticsSendEvent::ObjectName)
        .AddComponent<::AnalyticsSendEvent>()
        .InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(),
                        engine.Services().Resolve<TovixCore::Analytics::ICurrentProfileID>());
    const GameScene::Handles scene = BuildShortGame();
    ASSERT_NE(scene.debriefHooks, nullptr);
    // With the consent refused on the backend, the debrief is expected to store 1 under the
    // child's key.
    Backend().SetParentalConsent("ada@example.test", false);
    ASSERT_NE(Web(), nullptr);
    Web()->Object().SetActive(true);
    auto* congrats = Named(GameScene::CongratsPanelName);
    auto* debrief = Named(GameScene::DebriefPanelName);
    ASSERT_NE(congrats, nullptr);
    ASSERT_NE(debrief, nullptr);
    std::vector<std::string> shown;
    const auto watch = [&] {
        for (auto* panel : {congrats, debrief}) {
            // A name is added only when it differs from the last one, so a panel that stays up for
            // many frames is listed once. Two panels up together would alternate in the list and
            // fail the comparison.
            if (panel->ActiveInHierarchy() && (shown.empty() || shown.back() != panel->Name())) {
                shown.push_back(panel->Name());
            }
        }
    };
    // RunUntil evaluates its condition before each tick, which lets the condition watch the panels
    // between frames.
    RunUntil(
        [&] {
            watch();
            return scene.game->IsGameEnd();
        },
        90);
    ASSERT_TRUE(scene.game->IsGameEnd());
    EXPECT_EQ(spitAlerts, 1);
    // Gives the end panels five seconds, 320 frames, to follow one another, still watching after
    // each frame.
    for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
        engine.Tick(kFrame);
        watch();
    }
    // A first game of the world wins no mask here unless its boss was beaten: the congratulations
    // come first exactly when one was won.
    std::vector<std::string> expected;
    if (scene.game->maskIsUnlock) {
        expected.push_back(GameScene::CongratsPanelName);
    }
    expected.push_back(GameScene::DebriefPanelName);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(congrats->ActiveInHierarchy());
    // The debrief panel belongs to the Congrats layer too, so the layer stays the same after the
    // congratulations have closed.
    EXPECT_EQ(scene.canvas->CurrentLayer, Havlora::UIGameCanvas::EGameScreenLayer::Congrats);
    EXPECT_FALSE(scene.gauge->Object().ActiveInHierarchy());

    EXPECT_TRUE(scene.debriefHooks->Recorded());
    // A second manager over the same settings reads the date back from the store, not from
    // anything the scene's objects remember.
    Havlora::ProfilePersistentDataManager prefs(std::make_shared<Havlora::VessaPrefs>(engine));
    EXPECT_EQ(prefs.GetLastBrush(id), UIOnDebrief::DateText(engine.GetWallClock().Today()));
    // The default of -1 separates a key that was never written from a stored 0.
    EXPECT_EQ(engine.Settings().GetInt(UIOnDebrief::BrushWithoutConsentKey + id, -1), 1);
    // Each event carries the child's ID as its label and the number as its action, written as
    // text.
    const auto scores = Hits(UIOnDebrief::ScoreEvent);
    const auto qualities = Hits(UIOnDebrief::QualityEvent);
    ASSERT_EQ(scores.size(), 1u);
    ASSERT_EQ(qualities.size(), 1u);
    EXPECT_EQ(scores[0].label, id);
    EXPECT_EQ(scores[0].action, std::to_string(scene.gameData->CollectiblesCount));
    EXPECT_EQ(qualities[0].label, id);
    EXPECT_EQ(qualities[0].action, std::to_string(scene.debrief->getPercent()));
    // What the hooks tell of themselves is what they did.
    const auto& keys = scene.debriefHooks->WrittenKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "lastBrush" + id);
    EXPECT_EQ(keys[1].key, UIOnDebrief::BrushWithoutConsentKey + id);
    EXPECT_EQ(keys[1].value, "1");
    ASSERT_EQ(scene.debriefHooks->SentEvents().size(), 2u);
    EXPECT_EQ(scene.debriefHooks->SentEvents()[1].name, UIOnDebrief::QualityEvent);

    // Shown again for the same game, the panel records nothing more.
    debrief->SetActive(false);
    // Hiding and showing the panel again activates it a second time within the same game; the hit
    // counts must stay at one.
    debrief->SetActive(true);
    engine.Tick(kFrame);
    EXPECT_EQ(Hits(UIOnDebrief::ScoreEvent).size(), 1u);
    EXPECT_EQ(Hits(UIOnDebrief::QualityEvent).size(), 1u);

    // The debrief's button takes the child home.
    engine.Scenes().Register(TovixApp::AppScenes::MainMenuSceneName, [](engine::Scene&) {});
    // The scene helper lives in the persistent scene, so that it outlasts the game scene it is
    // asked to leave.
    engine.Scenes().Persistent().CreateObject("SceneUtils").AddComponent<TovixCore::SceneUtils>();
    // The search starts at the debrief, so a button of the same name elsewhere in the scene cannot
    // be taken for it.
    auto* home = Below(*debrief, GameScene::HomeButtonName);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetComponent<engine::Button>()->Click());
    // The scene change is given ten frames to complete before the active scene is read.
    engine.Run(10, kFrame);
    EXPECT_EQ(engine.Scenes().Active().Name(), TovixApp::AppScenes::MainMenuSceneName);
}

// Nobody signs in here, so the date goes under the ID that stands for no profile.
TEST_F(GameSceneInterfaceTest, WithoutAnalyticsTheOfflineChildsDateIsStillStored) {
    const GameScene::Handles scene = BuildShortGame();
    // Any analytics object present after the build is removed, so the debrief has to manage
    // without one.
    if (auto* analytics = engine.Find(::AnalyticsSendEvent::ObjectName)) {
        engine.Destroy(*analytics);
    }
    RunUntil([&] { return scene.game->IsGameEnd(); }, 90);
    ASSERT_TRUE(scene.game->IsGameEnd());
    engine.Run(5 * kFramesPerSecond, kFrame);
    const std::string offline = Havlora::Profile::GetID(nullptr);
    Havlora::ProfilePersistentDataManager prefs(std::make_shared<Havlora::VessaPrefs>(engine));
    EXPECT_EQ(prefs.GetLastBrush(offline), UIOnDebrief::DateText(engine.GetWallClock().Today()));
    // Without a session on the phone the consent is unknown: nothing is claimed.
    EXPECT_EQ(engine.Settings().GetInt(UIOnDebrief::BrushWithoutConsentKey + offline, -1), -1);
    // A missing analytics object must not be reported as an error either.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(Hits(UIOnDebrief::ScoreEvent).empty());
}

// The pause button stops the game behind the pause popup; Yes plays on.
TEST_F(GameSceneInterfaceTest, ThePausePopupHoldsTheGameUntilYes) {
    using Layer = Havlora::UIGameCanvas::EGameScreenLayer;
    const GameScene::Handles scene = BuildShortGame();
    RunUntil([&] { return scene.game->IsGameStart(); }, 20);
    ASSERT_TRUE(scene.game->IsGameStart());
    auto* pauseButton = Named("PauseButton");
    auto* popup = Named(GameScene::PausePopupName);
    ASSERT_NE(pauseButton, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ActiveInHierarchy());

    ASSERT_TRUE(pauseButton->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(scene.game->IsGamePaused());
    EXPECT_TRUE(popup->ActiveInHierarchy());
    EXPECT_EQ(scene.canvas->CurrentLayer, Layer::Pause);
    EXPECT_FALSE(pauseButton->ActiveInHierarchy()) << "the game layer hides behind the popup";
    const float left = scene.game->SessionTime;
    // One second of frames behind the popup has to leave the session time unchanged.
    engine.Run(kFramesPerSecond, kFrame);
    EXPECT_FLOAT_EQ(scene.game->SessionTime, left);

    // The music switch goes through the popup to the settings.
    auto* music = Named("Music")->GetComponent<engine::Toggle>();
    // The switch is flipped twice so that both stored values are seen, 1 for on and 0 for off,
    // whichever state it started in. Reading with -1 as the default would show a key that was not
    // written.
    music->SetIsOn(!music->isOn);
    EXPECT_EQ(engine.Settings().GetInt("musicVolume", -1), music->isOn ? 1 : 0);
    music->SetIsOn(!music->isOn);
    EXPECT_EQ(engine.Settings().GetInt("musicVolume", -1), music->isOn ? 1 : 0);

    auto* yes = Below(*popup, "Yes");
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(yes->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(popup->ActiveInHierarchy());
    EXPECT_FALSE(scene.game->IsGamePaused());
    EXPECT_EQ(scene.canvas->CurrentLayer, Layer::Game);
    EXPECT_TRUE(pauseButton->ActiveInHierarchy());
    engine.Run(kFramesPerSecond, kFrame);
    // The time left falls again, so the game really runs on and has not just lost its paused flag.
    EXPECT_LT(scene.game->SessionTime, left);
}

// No leaves the unfinished game for the home scene, saving nothing.
TEST_F(GameSceneInterfaceTest, ThePausePopupsNoLeavesForTheHomeScene) {
    // Set by the home scene's builder, it shows that the scene was actually built, beside the
    // check that it became the active one.
    bool homeBuilt = false;
    engine.Scenes().Register(TovixApp::AppScenes::MainMenuSceneName,
                             [&](engine::Scene&) { homeBuilt = true; });
    engine.Scenes().Persistent().CreateObject("SceneUtils").AddComponent<TovixCore::SceneUtils>();
    const GameScene::Handles scene = BuildShortGame();
    RunUntil([&] { return scene.game->IsGameStart(); }, 20);
    // The No button sits on the popup, so the game is paused first, as a child would do it.
    ASSERT_TRUE(Named("PauseButton")->GetComponent<engine::Button>()->Click());
    auto* no = Below(*Named(GameScene::PausePopupName), GameScene::PauseNoButtonName);
    ASSERT_NE(no, nullptr);
    ASSERT_TRUE(no->GetComponent<engine::Button>()->Click());
    engine.Run(10, kFrame);
    EXPECT_TRUE(homeBuilt);
    EXPECT_EQ(engine.Scenes().Active().Name(), TovixApp::AppScenes::MainMenuSceneName);
}

// Both clips are checked before the playing state: a jingle without a clip would be silent too and
// prove nothing.
TEST_F(GameSceneInterfaceTest, TheWorldsMusicPlaysAndItsJinglesWait) {
    BuildShortGame();
    engine.Tick(kFrame);
    const auto* music = Named("GameAudio")->GetComponent<engine::AudioSource>();
    const auto* jingle = Named("EndAudio")->GetComponent<engine::AudioSource>();
    ASSERT_NE(music->Clip(), nullptr);
    ASSERT_NE(jingle->Clip(), nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(jingle->IsPlaying());
}

TEST_F(GameSceneInterfaceTest, DestroyAllMasksRemovesTheMaskObjects) {
    const GameScene::Handles scene = BuildShortGame();
    // Makes sure there are masks to remove; an empty scene would pass the last check by itself.
    ASSERT_FALSE(engine.FindAllWithTag(UIOnDebrief::MaskLayerTag).empty());
    scene.debriefHooks->destroyAllMasks();
    // The removal is checked one frame after the call.
    engine.Tick(kFrame);
    EXPECT_TRUE(engine.FindAllWithTag(UIOnDebrief::MaskLayerTag).empty());
}

#endif

} // namespace
