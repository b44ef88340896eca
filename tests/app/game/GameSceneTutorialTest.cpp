#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "app/game/GameSceneFixture.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/tutorials/TovixTutorial.h"

namespace {

#if !TOVIX_DESKTOP_NATIVE

using TovixApp::GameScene;

using GameSceneFixture::kFrame;
using GameSceneFixture::kFramesPerSecond;

// The names of the live steps under the tutorial object; empty without one.
std::vector<std::string> LiveSteps(engine::Engine& engine) {
    std::vector<std::string> steps;
    if (engine::SceneObject* tutorial = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag)) {
        for (const auto& child : tutorial->Children()) {
            if (!child->IsDestroyed()) {
                steps.push_back(child->Name());
            }
        }
    }
    return steps;
}

// A new profile's first game over the simulated phone, with its scripted child, runs every step
// of the tutorial; the next game of the same save runs none.
class GameSceneTutorialTest : public GameSceneFixture::GameSceneFixture {};

TEST_F(GameSceneTutorialTest, ANewProfilesFirstGameRunsTheStepsInOrderAndTheNextGameNone) {
    // A new account's child: a won mask is recorded only for a current profile.
    ASSERT_NE(SignInNewAccount()->CurrentProfile(), nullptr);
    // A short game whose boss comes early.
    engine.CreateObject("GameDataManager")
        .AddComponent<Havlora::GameDataManager>(Havlora::TovixGameConfig{5, 40, 0});

    GameScene::Handles scene;
    engine.Scenes().Register("Game", [&](engine::Scene&) { scene = GameScene::Build(engine, {"", 64, 36}); });
    engine.Scenes().Load("Game");
    engine.Tick(kFrame);
    ASSERT_NE(scene.game, nullptr);
    ASSERT_NE(engine.FindWithTag(Havlora::TovixTutorial::TutorialTag), nullptr);

    std::string bossMask;
    auto bossSpawn = Havlora::GameDataManager::OnBossSpawn.Connect([&] {
        if (auto mask = Havlora::GameDataManager::Instance()->currentMask) {
            bossMask = mask->ID();
        }
    });
    std::vector<std::string> order;
    int pauses = 0;
    int mismatches = 0;
    bool wasPaused = false;
    for (int frame = 0; !scene.game->IsGameEnd() && frame < 150 * kFramesPerSecond; ++frame) {
        engine.Tick(kFrame);
        if (!scene.game->IsGameStart() || scene.game->IsGameEnd()) {
            continue;
        }
        const auto steps = LiveSteps(engine);
        for (const auto& step : steps) {
            if (std::find(order.begin(), order.end(), step) == order.end()) {
                order.push_back(step);
            }
        }
        const bool paused = scene.game->IsGamePaused();
        pauses += paused && !wasPaused ? 1 : 0;
        wasPaused = paused;
        // Paused exactly while a step is up.
        mismatches += paused != !steps.empty() ? 1 : 0;
    }
    ASSERT_TRUE(scene.game->IsGameEnd());
    EXPECT_EQ(order, (std::vector<std::string>{"StartBrushingTutorial", "BubblesTutorial", "MonsterTutorial",
                                               "MonsterBossTutorial"}));
    EXPECT_EQ(pauses, 3); // start brushing and bubbles share one pause
    EXPECT_EQ(mismatches, 0);
    ASSERT_FALSE(bossMask.empty()) << "no boss came";
    const std::string world = scene.bank->WorldConfig()->levelName;
    const auto save = scene.bank->LoadForCurrentProfile();
    const auto level = std::find_if(save.Levels.begin(), save.Levels.end(),
                                    [&](const auto& entry) { return entry.LevelID == world; });
    ASSERT_NE(level, save.Levels.end());
    EXPECT_NE(std::find(level->AvailableMasks.begin(), level->AvailableMasks.end(), bossMask),
              level->AvailableMasks.end())
        << "the boss's mask " << bossMask << " was not won";
    EXPECT_EQ(scene.bank->NbGamesPlayed(), 1);

    // The next game of the same save.
    engine.Scenes().Load("Game");
    engine.Tick(kFrame);
    EXPECT_EQ(engine.FindWithTag(Havlora::TovixTutorial::TutorialTag), nullptr);
    for (int frame = 0; frame < 20 * kFramesPerSecond; ++frame) {
        engine.Tick(kFrame);
        ASSERT_FALSE(scene.game->IsGamePaused()) << "frame " << frame;
    }
    EXPECT_TRUE(scene.game->IsGameStart());
    EXPECT_TRUE(LiveSteps(engine).empty());
}

#endif

} // namespace
