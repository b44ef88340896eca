#include "game/loop/TovixGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bridge/brushing/BrushingBuilder.h"
#include "bridge/camera/CircularUnlocker.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/ComponentTools.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerTable.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/feedbacks/TovixFeedback.h"
#include "game/loop/LockedGameScene.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/render/LayerController.h"
#include "game/session/GameDataManager.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;
using ResourcesBankFixture::Child;

constexpr float kFrame = 1.0f / 64.0f;

// A world's feedback that writes down each pause state it is told.
struct PauseRecorderFields {
    std::shared_ptr<std::vector<bool>> told = std::make_shared<std::vector<bool>>();
};
class PauseRecorder : public TovixCore::Copyable<PauseRecorder, PauseRecorderFields, TovixFeedback> {
public:
    void Pause(bool isLock) override {
        TovixFeedback::Pause(isLock);
        told->push_back(isLock);
    }
};

// A game scene without feedback templates: a mouth of one tooth per zone, the face lock with the
// head already in its circle, the per-game data and the save facade over real stores.
class TovixGameTest : public BankTest {
protected:
    TovixGameTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        auto world = ResourcesBankFixture::World("W1", {"a1", "a2"});
        world.PercentToWin = 50;
        bank = &Make({world}, ItemConfigFixture::Shop());
        data = &engine.CreateObject("GameDataManager")
                    .AddComponent<GameDataManager>(TovixGameConfig{10, 120, 50});
        const auto scene = LockedGameScene::Make(engine);
        game = scene.game;
        lock = scene.lock;
        starts = game->GameStartNotify().Connect([this] { startZoneIndex = game->ZoneIndex; });
        ends = game->GameEndNotify().Connect([this] { ++endCount; });
    }

    // Frames until the face lock opens and the game begins.
    int RunUntilBegun() {
        int frames = 0;
        while (!game->IsGameStart() && frames < 1000) {
            engine.Tick(kFrame);
            ++frames;
        }
        return frames;
    }

    ResourcesBank* bank = nullptr;
    GameDataManager* data = nullptr;
    CircularUnlocker* lock = nullptr;
    TovixGame* game = nullptr;
    engine::Subscription starts;
    engine::Subscription ends;
    int startZoneIndex = -1;
    int endCount = 0;
};

TEST_F(TovixGameTest, TheFaceLockGatesTheStart) {
    engine.Tick(kFrame);
    EXPECT_FALSE(game->IsGameStart());
    const int frames = RunUntilBegun();
    ASSERT_TRUE(game->IsGameStart());
    // The lock's marker shows after 0.4 s, then the head must stay in for 3 s.
    EXPECT_GT(frames, static_cast<int>(3.4f / kFrame) - 3);
    EXPECT_EQ(startZoneIndex, 1); // the first objective is set before the start is told
}

TEST_F(TovixGameTest, AWholeGameMovesTheObjectiveEveryZonePeriodWithCenterFifth) {
    RunUntilBegun();
    std::vector<int> zones{game->CurrentObjectiveIndex()};
    std::vector<float> times{game->SessionTime};
    int lastIndex = game->ZoneIndex;
    int frames = 0;
    while (!game->IsGameEnd() && frames < 200 * 64) {
        engine.Tick(kFrame);
        ++frames;
        if (game->ZoneIndex != lastIndex) {
            lastIndex = game->ZoneIndex;
            zones.push_back(game->CurrentObjectiveIndex());
            times.push_back(game->SessionTime);
        }
    }
    ASSERT_TRUE(game->IsGameEnd());
    EXPECT_LT(game->SessionTime, 0);
    EXPECT_GT(game->SessionTime, -kFrame * 1.5f);
    EXPECT_EQ(zones.size(), 13u);
    for (std::size_t i = 4; i < zones.size(); i += 5) {
        EXPECT_EQ(zones[i], static_cast<int>(ToothbrushPosition::CENTER)) << i;
    }
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i], 120.0f - 10.0f * static_cast<float>(i), 0.05f) << i;
    }
    EXPECT_EQ(endCount, 1);
}

TEST_F(TovixGameTest, BrushOutOfThePictureAndTooSlowHoldTheCountdown) {
    RunUntilBegun();
    engine.Run(6 * 64, kFrame); // the border handler joins after 5 s
    struct Row {
        bool border; // a border message, else a speed one
        int value;
        bool holds;
    };
    const Row rows[] = {
        {true, static_cast<int>(BrushBorderState::AddonOutOfImage), true},
        {true, static_cast<int>(BrushBorderState::AddonInImage), false},
        {false, static_cast<int>(BrushingSpeedState::TooSlow), true},
        {false, static_cast<int>(BrushingSpeedState::TooFast), false},
        {false, static_cast<int>(BrushingSpeedState::GoodSpeed), false},
    };
    for (const Row& row : rows) {
        if (row.border) {
            FaceDetectionManager::OnBrushBorderState.Raise(static_cast<BrushBorderState>(row.value));
        } else {
            FaceDetectionManager::OnFrequencyUpdate.Raise(static_cast<BrushingSpeedState>(row.value));
        }
        const float before = game->SessionTime;
        engine.Run(64, kFrame);
        if (row.holds) {
            EXPECT_EQ(game->SessionTime, before) << row.value;
        } else {
            EXPECT_NEAR(game->SessionTime, before - 1, 1e-3) << row.value;
        }
    }
}

TEST_F(TovixGameTest, TheGamePauseHoldsEverythingAndTheLockResumesOnlyItsOwn) {
    RunUntilBegun();
    game->PauseGameplay();
    const float before = game->SessionTime;
    const int zone = game->ZoneIndex;
    engine.Run(20 * 64, kFrame);
    EXPECT_EQ(game->SessionTime, before);
    EXPECT_EQ(game->ZoneIndex, zone);
    // A face lock that opens while the game is paused by someone else leaves that pause alone.
    lock->LockFor(1);
    engine.Run(3 * 64, kFrame);
    EXPECT_TRUE(game->IsGamePaused());
    game->ResumeGameplay();
    engine.Run(64, kFrame);
    EXPECT_NEAR(game->SessionTime, before - 1, 1e-3);
}

// A tutorial step that ends behind the spit alert leaves the game paused until the alert goes.
TEST_F(TovixGameTest, EachPauseHolderResumesOnlyItsOwnPause) {
    using Holder = TovixGame::PauseHolder;
    RunUntilBegun();
    game->PauseGameplay(Holder::Tutorial);
    game->PauseGameplay(Holder::SpitAlert);
    const float before = game->SessionTime;
    game->ResumeGameplay(Holder::Tutorial);
    engine.Run(2 * 64, kFrame);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(game->SessionTime, before);
    game->ResumeGameplay(Holder::SpitAlert);
    engine.Run(64, kFrame);
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_NEAR(game->SessionTime, before - 1, 1e-3);
}

// The child leans in, then a tutorial step pauses the game while the face lock is up.
TEST_F(TovixGameTest, AFaceLockOpeningDuringAnotherPauseShowsItsLayersAndLeavesThatPause) {
    ASSERT_TRUE(
        engine::LayerTable::LoadFile(engine, engine::Resources::DefaultRoot() / "config/RenderLayers.json"));
    const std::vector<std::string> lockLayers = {"GameUI", "Monsters", "TovixFX", "Projectile", "Coin"};
    const auto shown = [&] {
        std::vector<std::string> layers;
        for (const auto& name : lockLayers) {
            const int layer = engine::LayerTable::Of(engine).NameToLayer(name);
            if ((engine::Camera::Main(engine)->CullingMask() & (std::uint32_t{1} << layer)) != 0) {
                layers.push_back(name);
            }
        }
        return layers;
    };
    RunUntilBegun();
    ASSERT_EQ(shown(), lockLayers);
    FaceDetectionManager::OnWrongFaceDistance.Raise();
    engine.Tick(kFrame);
    ASSERT_TRUE(shown().empty()) << "the face lock hides the game";
    game->PauseGameplay();
    const float before = game->SessionTime;
    engine.Run(3 * 64, kFrame); // the lock opens
    EXPECT_FALSE(lock->Object().ActiveInHierarchy());
    EXPECT_EQ(shown(), lockLayers);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(game->SessionTime, before);

    game->ResumeGameplay();
    engine.Run(64, kFrame);
    EXPECT_EQ(shown(), lockLayers);
    EXPECT_NEAR(game->SessionTime, before - 1, 1e-3);
}

TEST_F(TovixGameTest, ThePausablesAreToldOfEachChangeOfThePauseOnce) {
    MapLevelConfig world = bank->GameLevels().front();
    auto recorder = std::make_shared<PauseRecorder>();
    world.levelConfig.SetFeedbackTemplates(nullptr, {}, {recorder});
    bank->SetWorldConfig(world);
    RunUntilBegun();
    engine.Run(6 * 64, kFrame); // the border handler joins after 5 s
    ASSERT_EQ(game->Feedbacks().size(), 1u);
    EXPECT_EQ(*recorder->told, std::vector<bool>{false}); // on the first frame, running

    FaceDetectionManager::OnBrushBorderState.Raise(BrushBorderState::AddonOutOfImage);
    engine.Run(64, kFrame);
    game->PauseGameplay(); // held and paused
    engine.Run(64, kFrame);
    EXPECT_EQ(*recorder->told, (std::vector<bool>{false, true}));
    for (int z = 0; z < 5; ++z) {
        EXPECT_TRUE(game->Objective(z)->IsPaused()) << z;
    }

    game->ResumeGameplay(); // still held by the border
    engine.Run(64, kFrame);
    EXPECT_EQ(recorder->told->size(), 2u);
    FaceDetectionManager::OnBrushBorderState.Raise(BrushBorderState::AddonInImage);
    engine.Run(64, kFrame);
    EXPECT_EQ(*recorder->told, (std::vector<bool>{false, true, false}));
    for (int z = 0; z < 5; ++z) {
        EXPECT_FALSE(game->Objective(z)->IsPaused()) << z;
    }
}

TEST_F(TovixGameTest, AFaceTooCloseDuringAPauseWaitsOnceForTheResume) {
    RunUntilBegun();
    game->PauseGameplay();
    engine.Tick(kFrame);
    const std::size_t before = engine.Routines().Count();
    for (int i = 0; i < 3; ++i) {
        FaceDetectionManager::OnWrongFaceDistance.Raise();
        engine.Tick(kFrame);
    }
    EXPECT_EQ(engine.Routines().Count(), before + 1);
    game->ResumeGameplay();
    engine.Run(2, kFrame);
    EXPECT_EQ(engine.Routines().Count(), before) << "the waiting lock has run";
    EXPECT_TRUE(lock->Object().ActiveInHierarchy()) << "and armed the face lock";
}

TEST_F(TovixGameTest, AStoreThatFailsAtTheEndIsLoggedAndTheEndStillCompletes) {
    RunUntilBegun();
    // The save folder becomes a plain file: every read and write of the progress now fails.
    const auto blocked = folder.Path() / "blocked";
    std::ofstream(blocked) << "not a folder";
    engine.Settings().SetString(GameDataUtils::dataPathKey, (blocked / "saves").string());
    int withoutMask = 0;
    auto withoutMaskEvent = game->GameEndNotifyWithoutMask().Connect([&] { ++withoutMask; });
    game->GameEnd();
    EXPECT_TRUE(game->IsGameEnd());
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(withoutMask, 1);
    for (int z = 0; z < 5; ++z) {
        EXPECT_TRUE(game->Objective(z)->IsReleased()) << z;
    }
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(TovixGameTest, LeavingTheSceneMidGameLetsEverythingGo) {
    RunUntilBegun();
    engine.Run(6 * 64, kFrame); // the brush handlers have joined
    engine.Destroy(*game->Object().Parent());
    engine.Tick(kFrame);
    EXPECT_FALSE(data->HasGame());
    // The camera goes on reporting: nobody of the old game hears it.
    FaceDetectionManager::OnToothbrushPosition.Raise(ToothbrushPosition::BAS_DROITE);
    FaceDetectionManager::OnBrushBorderState.Raise(BrushBorderState::AddonInImage);
    FaceDetectionManager::OnWrongFaceDistance.Raise();
    engine.Run(64, kFrame);
    EXPECT_EQ(endCount, 0);
}

TEST_F(TovixGameTest, ThePassTheBrushIsStillInAtTheEndIsInTheRecord) {
    RunUntilBegun();
    engine.Run(6 * 64, kFrame); // the position handler has joined
    FaceDetectionManager::OnToothbrushPosition.Raise(game->CurrentObjectivePosition());
    engine.Run(2 * 64, kFrame); // two seconds on the zone asked for, the objective unchanged
    game->GameEnd();

    VessaPrefs prefs(engine);
    const auto kept = profileData->GetLocalBrushings(LocalBrushingTransfer::LocalBrushingsProfileID(prefs));
    ASSERT_EQ(kept.listLocalBrushing.size(), 1u);
    const auto data = engine::json::FromJson<HVBrushingData>(kept.listLocalBrushing[0].ProcessedData);
    std::int32_t tenths = 0;
    for (const auto& zone : data.brushingZones) {
        for (const auto& pass : zone.BrushingPasses) {
            tenths += pass.EffectiveTime;
        }
    }
    EXPECT_NEAR(tenths, 20, 1);
}

// The end of a game, by boss schedule, score and mask: one row per case.
TEST_F(TovixGameTest, TheEndCountsTheGameAwardsOnlyTheBossMaskAddsTheDiamondsAndKeepsTheRecord) {
    struct Row {
        const char* name;
        std::int32_t withMaskBefore;      // 0: a boss game; 2: a game without boss
        GameDataManager::CleanState zone; // the one drawn tooth's zone: 100, 50 or 0 percent
        const char* bossMask;             // the mask this game's boss wore; empty: no boss came
        bool bossBeaten;                  // the boss died during the game
        std::int32_t withMaskAfter;
        const char* won; // empty: none
    };
    using S = GameDataManager::CleanState;
    const Row rows[] = {
        {"boss game won", 0, S::Clean, "a1", false, 1, "a1"},
        {"score equal to the goal", 0, S::WeakClean, "a1", false, 0, ""},
        {"no boss scheduled", 2, S::Clean, "", false, 3, ""},
        {"boss beaten in play", 0, S::Dirty, "a1", true, 1, ""},
        {"boss scheduled but never came", 0, S::Clean, "", false, 0, ""},
    };
    engine.Destroy(*game->Object().Parent()); // each row plays its own game
    engine.Tick(kFrame);
    VessaPrefs prefs(engine);
    const auto recordsID = LocalBrushingTransfer::LocalBrushingsProfileID(prefs);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        profileData->CleanLocalBrushings(recordsID);
        GameData before = bank->LoadForCurrentProfile();
        before.Levels.at(0).NbFinishedGame = 4;
        before.Levels.at(0).NbFinishedGameWithMask = row.withMaskBefore;
        before.Levels.at(0).AvailableMasks.clear();
        before.Levels.at(0).UnavailableMasks = {"a1", "a2"};
        before.SoftCurrency = 10;
        bank->SaveForCurrentProfile(before);

        // A fresh game scene each row.
        auto& root = engine.CreateObject("Scene");
        for (int z = 0; z < 5; ++z) {
            root.CreateChild("T" + std::to_string(z)).AddComponent<Tooth>().position =
                static_cast<ToothbrushPosition>(z);
        }
        auto& drawn = root.CreateChild("Drawn");
        drawn.AddComponent<engine::Image>();
        drawn.AddComponent<ToothRepresentation>().position = ToothbrushPosition::HAUT_GAUCHE;
        drawn.AddComponent<ToothChangeColor>().steps = {{0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}};
        auto& debrief = root.CreateChild("Debrief").AddComponent<DebriefingBrushing>();
        debrief.Teeth.push_back(
            drawn.GetComponent<ToothRepresentation>()->WeakFromThis<ToothRepresentation>());
        auto& played = root.CreateChild("TovixGame").AddComponent<TovixGame>();
        played.debriefBrushing = debrief.WeakFromThis<DebriefingBrushing>();
        int withMask = 0;
        auto withMaskEvent = played.GameEndNotifyWithMask().Connect([&] { ++withMask; });
        engine.Tick(kFrame);
        played.ResumeGameplay(); // no lock in this scene: begin at once
        ASSERT_TRUE(played.IsGameStart());
        if (*row.bossMask != 0) {
            data->currentMask = data->getMaskByID(row.bossMask);
        }
        played.maskIsUnlock = row.bossBeaten;
        data->UpdateToothState(ToothbrushPosition::HAUT_GAUCHE, row.zone);
        data->CollectiblesCount = 7;
        played.GameEnd();
        played.GameEnd(); // a second end changes nothing

        const GameData after = bank->LoadForCurrentProfile();
        EXPECT_EQ(after.Levels.at(0).NbFinishedGame, 5);
        EXPECT_EQ(after.Levels.at(0).NbFinishedGameWithMask, row.withMaskAfter);
        const auto& won = after.Levels.at(0).AvailableMasks;
        EXPECT_EQ(won.empty() ? "" : won.front(), std::string(row.won));
        EXPECT_EQ(after.SoftCurrency, 17);
        EXPECT_EQ(withMask, (*row.won != 0 || row.bossBeaten) ? 1 : 0);
        // A local profile's record is kept for later under the offline brushings' id.
        EXPECT_EQ(profileData->GetLocalBrushings(recordsID).listLocalBrushing.size(), 1u);
        engine.Destroy(root);
        engine.Tick(kFrame);
    }
}

} // namespace
} // namespace Havlora
