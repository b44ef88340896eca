/*
 * Puts a scripted child before the simulated camera and plays games with it, from the face lock to
 * the stored record. The camera script receives the zone the game asks for as a hint and answers
 * with a face and a brushed zone; the game turns these into progress and, at the end, into a
 * brushing kept on the phone or sent to the backend. The tests read the camera, the bank and the
 * stores to see that all of them agree. The refusal of an unknown world and the head marker are
 * checked without playing, and these two also run when TOVIX_DESKTOP_NATIVE is on.
 */
#include "app/game/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/composition/ProjectContext.h"
#include "app/game/FaceHeadMarker.h"
#include "app/game/GameSceneFixture.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/camera/CircularUnlocker.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/loop/TovixGame.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"
#include "platform/phone/ScriptedChild.h"
#include "support/ConsoleLog.h"
#include "support/PhoneSide.h"
#include "support/TempFolder.h"

namespace {

using Havlora::ToothbrushPosition;
using TovixApp::GameScene;

using GameSceneFixture::kFrame;
using GameSceneFixture::kFramesPerSecond;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class GameSceneTest : public GameSceneFixture::GameSceneFixture {};

#if !TOVIX_DESKTOP_NATIVE

TEST_F(GameSceneTest, TheScriptedChildPlaysAWholeGameOfTheChosenWorld) {
    const auto& worlds =
        engine.Services().Resolve<const Havlora::LevelConfigurationList>()->MapLevelConfigurations;
    // The second world is played, because a choice that was ignored could go unnoticed with the
    // first.
    ASSERT_GE(worlds.size(), 2u);
    const std::string played = worlds[1].levelName;
    const GameScene::Handles scene = GameScene::Build(engine, {played, 64, 36});
    SkipTheFirstGameLesson();
    ASSERT_NE(scene.game, nullptr);
    ASSERT_EQ(scene.bank, Havlora::ResourcesBank::Instance());
    ASSERT_EQ(scene.gameData, Havlora::GameDataManager::Instance());
    ASSERT_TRUE(scene.bank->WorldConfig());
    EXPECT_EQ(scene.bank->WorldConfig()->levelName, played);
    auto& camera = phone.Phone().CameraController();

    // The face lock opens once the centred face has held 3 s in its circle.
    const int lockFrames = RunUntil([&] { return scene.game->IsGameStart(); }, 20);
    ASSERT_TRUE(scene.game->IsGameStart()) << "the face lock never opened";
    EXPECT_FALSE(scene.game->Feedbacks().empty()) << "the world's templates were not applied";
    // At 64 frames a second the lock must open after at least 192 frames and before 320, that is
    // between 3 s and 5 s.
    EXPECT_GE(lockFrames, 3 * kFramesPerSecond);
    EXPECT_LT(lockFrames, 5 * kFramesPerSecond);
    EXPECT_TRUE(camera.IsDetecting());
    EXPECT_EQ(camera.GameHint(), scene.game->CurrentObjectiveIndex());

    // The objective goes round the zones and the camera hears each one; the child follows.
    std::set<int> objectives{scene.game->CurrentObjectiveIndex()};
    std::vector<int> hintsWrong;
    const int playFrames = RunUntil(
        [&] {
            // The set keeps each objective once, however often the game returns to it, so its
            // final size is the number of different zones asked for.
            objectives.insert(scene.game->CurrentObjectiveIndex());
            // The end is left out because the hint then changes to INACTIVE, which is checked on
            // its own below.
            if (!scene.game->IsGameEnd() && camera.GameHint() != scene.game->CurrentObjectiveIndex()) {
                hintsWrong.push_back(camera.GameHint());
            }
            return scene.game->IsGameEnd();
        },
        200);
    ASSERT_TRUE(scene.game->IsGameEnd()) << "the game never ended";
    EXPECT_EQ(objectives.size(), 5u);
    EXPECT_TRUE(hintsWrong.empty()) << hintsWrong.size() << " frames with a stale hint";
    // The configured 120 s, counted while the brushing is right: the child brushes well all along.
    EXPECT_NEAR(static_cast<float>(playFrames) / kFramesPerSecond, 120.0f, 0.5f);
    EXPECT_GT(scene.game->GlobacAccIn, 60.0f);

    EXPECT_EQ(camera.GameHint(), static_cast<int>(ToothbrushPosition::INACTIVE));
    EXPECT_EQ(FinishedGames(*scene.bank, played), 1);
    // The finished game must be credited to the chosen world and to no neighbour, here the first
    // in the list.
    EXPECT_EQ(FinishedGames(*scene.bank, worlds[0].levelName), 0);
    Havlora::VessaPrefs prefs(engine);
    // With nobody signed in, the brushing is kept on the phone under the ID for local brushings.
    const auto records =
        engine.Services().Resolve<Havlora::ProfilePersistentDataManager>()->GetLocalBrushings(
            Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(prefs));
    EXPECT_EQ(records.listLocalBrushing.size(), 1u);
    // A shot that lands on a tooth whose monster is gone is reported by design; nothing else is.
    for (const auto& line : log.Errors()) {
        // Errors are compared one by one, so each unexpected line shows up in the report as its
        // own failure.
        if (line.find("null component of type TovixEnemy") == std::string::npos) {
            ADD_FAILURE() << line;
        }
    }
}

TEST_F(GameSceneTest, ARemoteProfilesBrushingIsSentToTheBackend) {
    const auto connector = SignInNewAccount();
    // The brushing is sent to the backend only if the profile is a remote one, so this is settled
    // before the game is played.
    ASSERT_TRUE(connector->IsProfileRemote());
    // A short game: per-game data made before the scene is the one it plays with.
    auto& data = engine.CreateObject("GameDataManager")
                     .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{2, 10, 0});

    const GameScene::Handles scene = GameScene::Build(engine, {});
    SkipTheFirstGameLesson();
    EXPECT_EQ(scene.gameData, &data);
    RunUntil([&] { return scene.game->IsGameEnd(); }, 30);
    ASSERT_TRUE(scene.game->IsGameEnd());
    // A few frames after the end leave time for the brushing to be sent and counted.
    engine.Run(4, kFrame);

    EXPECT_EQ(connector->GetBrushings().size(), 1u);
    EXPECT_EQ(FinishedGames(*scene.bank, scene.bank->WorldConfig()->levelName), 1);
    // A brushing that went to the backend must not also wait in the local list.
    Havlora::VessaPrefs prefs(engine);
    EXPECT_TRUE(engine.Services()
                    .Resolve<Havlora::ProfilePersistentDataManager>()
                    ->GetLocalBrushings(Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(prefs))
                    .listLocalBrushing.empty());
}

// A skilled child: on each new zone a second and a half late, and now and then on the next zone
// for two seconds. The record's quality is the share of the game it spent on the zones asked for.
TEST_F(GameSceneTest, ASkilledChildsQualityIsItsTimeOnTheAskedZones) {
    // What the child remembers between camera frames: the last hint, when it changed, and the zone
    // the brush is on. The -1 differs from every zone number, so a first hint that names a zone
    // counts as a change.
    struct Child {
        std::int32_t hint = -1;
        double hintAt = 0;
        std::int32_t zone = 4;
    };
    // The script is a copied callable, so its memory sits behind a shared pointer that all copies
    // use.
    auto child = std::make_shared<Child>();
    phone.Phone().CameraController().SetChild(
        platform::ScriptedChild([child](double time, std::int32_t hint) {
            auto frame = platform::ScriptedChild::DefaultScript(time, hint);
            if (hint != child->hint) {
                child->hint = hint;
                child->hintAt = time;
            }
            // A hint that changes at 30 s moves the brush at 31.5 s. Hints outside the zones, such
            // as the inactive one, leave the brush where it is.
            if (time - child->hintAt >= 1.5 && hint >= 0 && hint < platform::ScriptedChild::kInactiveZone) {
                child->zone = hint;
            }
            // For the first 2 s of each 17 s the brush is one zone too far, for example from 17 s
            // to 19 s; the remainder by 5 takes zone 4 round to zone 0.
            frame.brushZone = std::fmod(time, 17.0) < 2.0 ? (child->zone + 1) % 5 : child->zone;
            return frame;
        }));
    const GameScene::Handles scene = GameScene::Build(engine, {"", 64, 36});
    SkipTheFirstGameLesson();
    TovixHavlora::TovixGame& game = *scene.game;
    double startedAt = -1;
    const auto started = game.GameStartNotify().Connect([&] { startedAt = engine.GetTime().time; });
    // Starts as INACTIVE, which is no zone, so nothing is counted until the game has heard a
    // position.
    auto heard = ToothbrushPosition::INACTIVE;
    const auto hearing = Havlora::FaceDetectionManager::OnToothbrushPosition.Connect(
        [&](ToothbrushPosition position) { heard = position; });

    // Counted as the game counts: while it runs, once it hears the brush 5 s after the start.
    double onAskedZones = 0;
    RunUntil(
        [&] {
            // The same conditions the game applies are repeated outside it, so the expected
            // quality comes from an independent count. Frames in a pause or an alert add nothing.
            const bool running = game.IsGameStart() && !game.IsGameEnd() && !game.IsGamePaused() &&
                                 !game.PauseInAlert() && engine.GetTime().time - startedAt > 5;
            if (running && static_cast<int>(heard) == game.CurrentObjectiveIndex()) {
                onAskedZones += kFrame;
            }
            return game.IsGameEnd();
        },
        200);
    ASSERT_TRUE(game.IsGameEnd());

    Havlora::VessaPrefs prefs(engine);
    const auto records =
        engine.Services().Resolve<Havlora::ProfilePersistentDataManager>()->GetLocalBrushings(
            Havlora::LocalBrushingTransfer::LocalBrushingsProfileID(prefs));
    ASSERT_EQ(records.listLocalBrushing.size(), 1u);
    const Havlora::Brushing& record = records.listLocalBrushing[0];
    // The goal is the divisor of the quality, so it is fixed before the share is compared.
    ASSERT_EQ(record.GoalDuration, 120);
    EXPECT_GT(onAskedZones, 60) << "the child is a skilled one";
    EXPECT_LT(onAskedZones, 110) << "and makes mistakes";
    // If 90 s fell on the asked zones, the quality would be 90 / 120 * 100 = 75. The tolerance of
    // 2 points is 2.4 s of brushing.
    EXPECT_NEAR(record.Quality, onAskedZones / 120 * 100, 2) << onAskedZones << " s on the asked zones";
}

// A child sitting far to the side never brings the head marker into the circle.
TEST_F(GameSceneTest, AFaceOffToTheSideKeepsTheLockShut) {
    phone.Phone().CameraController().SetChild(platform::ScriptedChild([](double time, std::int32_t hint) {
        auto frame = platform::ScriptedChild::DefaultScript(time, hint);
        // Only the horizontal centre changes. The face is dereferenced unchecked, which relies on
        // the default script supplying one.
        frame.face->centerX = 0.8f;
        return frame;
    }));
    const GameScene::Handles scene = GameScene::Build(engine, {"", 64, 36});
    // Ten seconds is twice the longest time the centred face is allowed to need in the whole-game
    // test.
    engine.Run(10 * kFramesPerSecond, kFrame);
    EXPECT_FALSE(scene.game->IsGameStart());
}

TEST_F(GameSceneTest, ANewLoadOfTheSceneReusesTheKeptServicesAndPlaysAgain) {
    GameScene::Handles first;
    GameScene::Handles second;
    bool built = false;
    // The builder runs at each load and fills the first handles, then the second, so the two
    // builds can be compared.
    engine.Scenes().Register("Game", [&](engine::Scene&) {
        (built ? second : first) = GameScene::Build(engine, {"", 64, 36});
        built = true;
    });
    engine.Scenes().Load("Game");
    engine.Tick(kFrame);
    auto* renderer = Havlora::WebcamRenderer::Instance();
    ASSERT_NE(renderer, nullptr);

    engine.Scenes().Load("Game");
    // The handles are already filled here without a tick, because the builder runs inside Load.
    // Bank and game data must be the very objects of the first load.
    EXPECT_EQ(second.bank, first.bank);
    EXPECT_EQ(second.gameData, first.gameData);
    RunUntil([&] { return second.game->IsGameStart(); }, 20);
    EXPECT_TRUE(second.game->IsGameStart());
    EXPECT_EQ(Havlora::WebcamRenderer::Instance(), renderer);
    EXPECT_TRUE(phone.Phone().CameraController().IsDetecting());
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

#endif

// Reaching the line after Build is itself the failure. The exception has to name the world, and
// neither the game object nor the bank may exist afterwards.
TEST_F(GameSceneTest, AnUnknownWorldIsRefusedBeforeAnythingIsBuilt) {
    try {
        GameScene::Build(engine, {"Atlantis"});
        ADD_FAILURE() << "an unknown world was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Atlantis"), std::string::npos) << error.what();
    }
    EXPECT_EQ(engine.Find("TovixGame"), nullptr);
    EXPECT_EQ(Havlora::ResourcesBank::Instance(), nullptr);
}

TEST(FaceHeadMarkerTest, TheMarkerStandsOnTheHeadInInterfaceUnitsFromThePictureCentre) {
    engine::Engine engine;
    auto& lock = engine.CreateObject("Locker");
    // The lock stands away from the origin, so a marker placed in world instead of local
    // coordinates would miss the expected values.
    lock.position = {40, 60, 0};
    auto& head = lock.CreateChild("zoneHead");
    auto& marker = lock.AddComponent<TovixApp::FaceHeadMarker>();
    marker.marker = head.Handle();
    marker.pictureSize = {1000, 2000};
    struct Row {
        const char* name;
        engine::Rect box; // ratios from the top-left; no width: no head seen
        engine::Vector2 expected;
    };
    // The box's centre, less 0.5, is scaled by the picture size with y turned upwards. "Up and
    // right" has its centre at (0.75, 0.25), which gives 0.25 * 1000 = 250 and 0.25 * 2000 = 500.
    // A box without width sends the marker one full picture width to the right.
    const Row rows[] = {
        {"centred", {0.4f, 0.4f, 0.2f, 0.2f}, {0, 0}},
        {"up and right", {0.7f, 0.2f, 0.1f, 0.1f}, {250, 500}},
        {"down and left", {0.0f, 0.9f, 0.2f, 0.1f}, {-400, -900}},
        {"no head", {0.4f, 0.4f, 0, 0}, {1000, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Havlora::FaceData face;
        Havlora::DetectedRegion region;
        region.SetRoi(row.box);
        face.SetHead(region);
        Havlora::FaceDetectionManager::OnFaceUpdate.Raise(face);
        EXPECT_NEAR(head.LocalPosition().x, row.expected.x, 0.01f);
        EXPECT_NEAR(head.LocalPosition().y, row.expected.y, 0.01f);
    }
    // A shut lock's marker stays where it was.
    lock.SetActive(false);
    Havlora::FaceData centred;
    Havlora::DetectedRegion region;
    region.SetRoi({0.4f, 0.4f, 0.2f, 0.2f});
    centred.SetHead(region);
    Havlora::FaceDetectionManager::OnFaceUpdate.Raise(centred);
    // The last row left the marker at x = 1000, and the centred face would bring it to 0; an
    // unchanged 1000 shows that the inactive lock ignored the update.
    EXPECT_NEAR(head.LocalPosition().x, 1000, 0.01f);
}

} // namespace
