/*
 * Plays a whole locked game scene next to a TovixTutorial whose four steps are empty objects that
 * end on demand. The saved profile decides whether steps appear at all; if they do, each one
 * pauses the game, and ending it either brings the next step or hands the game back. The monster
 * step follows after three seconds of play and the boss step three seconds after OnBossSpawn.
 * Tests save any profile change first, then add the tutorial, then run the game until it begins.
 */
#include "game/tutorials/TovixTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/camera/CircularUnlocker.h"
#include "engine/render/Camera.h"
#include "game/loop/LockedGameScene.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/render/LayerController.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"
#include "game/tutorials/TovixTutorialObject.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;
using ResourcesBankFixture::Child;

// 1/64 is exact in binary, so summed frames do not drift and a whole second is exactly 64 of them.
constexpr float kFrame = 1.0f / 64.0f;

// A step that ends when the test says so.
class ScriptedStep : public TovixTutorialObject {};

// A game scene without feedback templates whose face lock opens by itself, the save facade
// over real stores, and the tutorial with steps that only record their making.
class TovixTutorialTest : public BankTest {
protected:
    TovixTutorialTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        bank = &Make({ResourcesBankFixture::World("W1", {"a1", "a2"})}, ItemConfigFixture::Shop());
        engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{10, 120, 50});
        game = LockedGameScene::Make(engine).game;
    }

    void AddTutorial() {
        auto& object = engine.CreateObject("Tutorial");
        object.SetTag(TovixTutorial::TutorialTag);
        // Kept inactive until the game, the steps and the tag are set, so that activation finds
        // the tutorial fully wired.
        object.SetActive(false);
        tutorial = &object.AddComponent<TovixTutorial>();
        tutorial->Game = game->WeakFromThis<TovixGame>();
        tutorial->StartBrushingTutorial = Step("Start");
        tutorial->BubblesTutorial = Step("Bubbles");
        tutorial->MonsterTutorial = Step("Monster");
        tutorial->MonsterBossTutorial = Step("Boss");
        tutorialObject = object.Handle();
        object.SetActive(true);
    }

    engine::Prefab Step(std::string name) {
        // The prefab captures the fixture, so it may run only while the fixture lives. It records
        // names in the order the steps are created, not the order they end.
        return [this, name](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& object = parent.CreateChild(name);
            object.AddComponent<ScriptedStep>();
            made.push_back(name);
            return object;
        };
    }

    void RunUntilBegun() {
        // The cap, about 15.6 s of game time, turns a game that does not begin into a failed
        // assertion instead of an endless loop.
        for (int frames = 0; !game->IsGameStart() && frames < 1000; ++frames) {
            engine.Tick(kFrame);
        }
        ASSERT_TRUE(game->IsGameStart());
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 2.875 s gives 184.5, which the cast cuts to 184.
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5); ++i) {
            engine.Tick(kFrame);
        }
    }
    std::string Current() const {
        TovixTutorialObject* step = tutorial->CurrentTutorial();
        return step != nullptr ? step->Object().Name() : "";
    }
    // The step ends, as the steps do, then the frame ends.
    engine::ObjectHandle EndCurrent() {
        TovixTutorialObject* step = tutorial->CurrentTutorial();
        EXPECT_NE(step, nullptr);
        if (step == nullptr) {
            return {};
        }
        // Taken before TutorialDone, because ending a step can replace it at once: after the start
        // step, CurrentTutorial already returns the bubbles step.
        engine::ObjectHandle object = step->Object().Handle();
        step->TutorialDone();
        return object;
    }

    ResourcesBank* bank = nullptr;
    TovixGame* game = nullptr;
    TovixTutorial* tutorial = nullptr;
    // The handle tells when the object is gone. The raw tutorial pointer above must not be used
    // once this has expired.
    engine::ObjectHandle tutorialObject;
    std::vector<std::string> made;
};

TEST_F(TovixTutorialTest, AProfileWithAFinishedGamePlaysWithoutStepsOrPause) {
    GameData save = bank->LoadForCurrentProfile();
    // One finished game in the first level is enough for the tutorial to remove itself, and it has
    // to be saved before the tutorial is added.
    save.Levels.at(0).NbFinishedGame = 1;
    bank->SaveForCurrentProfile(save);
    AddTutorial();
    engine.Tick(kFrame);
    EXPECT_TRUE(tutorialObject.expired());
    RunUntilBegun();
    GameDataManager::OnBossSpawn.Raise();
    // Ten seconds outlast the three-second waits of both the monster and the boss step, so either
    // would show up as a pause.
    for (int i = 0; i < 10 * 64; ++i) {
        engine.Tick(kFrame);
        ASSERT_FALSE(game->IsGamePaused()) << "frame " << i;
    }
    EXPECT_TRUE(made.empty());
}

TEST_F(TovixTutorialTest, AFirstGamePausesForEachStepAndResumesWhenItEnds) {
    AddTutorial();
    RunUntilBegun();
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(Current(), "Start");
    Seconds(5);
    EXPECT_TRUE(game->IsGamePaused());
    // Read during the pause and compared for exact equality later, since a paused game must not
    // take even one frame off it.
    const float timeLeft = game->SessionTime;

    // The start step goes as the bubbles step comes; the game stays paused.
    const engine::ObjectHandle start = EndCurrent();
    EXPECT_EQ(Current(), "Bubbles");
    EXPECT_TRUE(game->IsGamePaused());
    engine.Tick(kFrame);
    EXPECT_TRUE(start.expired());
    Seconds(5);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(game->SessionTime, timeLeft);

    // The bubbles step: the game resumes, then the step goes with the frame.
    const engine::ObjectHandle bubbles = EndCurrent();
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(bubbles.expired());
    engine.Tick(kFrame);
    EXPECT_TRUE(bubbles.expired());

    // Three seconds of play, then the monster step.
    Seconds(2.875);
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_LT(game->SessionTime, timeLeft - 2.8f);
    Seconds(0.375);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(Current(), "Monster");
    const engine::ObjectHandle monster = EndCurrent();
    EXPECT_FALSE(game->IsGamePaused());
    engine.Tick(kFrame);
    EXPECT_TRUE(monster.expired());

    // The boss comes: three seconds later its step.
    GameDataManager::OnBossSpawn.Raise();
    // The wait counts from the event: 184 frames stop at 2.875 s and the following 24 end at 3.25
    // s.
    Seconds(2.875);
    EXPECT_FALSE(game->IsGamePaused());
    Seconds(0.375);
    EXPECT_TRUE(game->IsGamePaused());
    EXPECT_EQ(Current(), "Boss");
    const engine::ObjectHandle boss = EndCurrent();
    EXPECT_FALSE(game->IsGamePaused());
    engine.Tick(kFrame);
    EXPECT_TRUE(boss.expired());
    Seconds(10);
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_EQ(made, (std::vector<std::string>{"Start", "Bubbles", "Monster", "Boss"}));
}

TEST_F(TovixTutorialTest, WithoutATutorialObjectNoStepIsMadeAndTheGameIsGivenBackAtOnce) {
    AddTutorial();
    // The component and its step prefabs stay in place; losing the tag alone is enough for the
    // game to go on without a tutorial.
    tutorialObject.lock()->SetTag("Untagged");
    RunUntilBegun();
    EXPECT_FALSE(game->IsGamePaused());
    GameDataManager::OnBossSpawn.Raise();
    for (int i = 0; i < 5 * 64; ++i) {
        engine.Tick(kFrame);
        ASSERT_FALSE(game->IsGamePaused()) << "frame " << i;
    }
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(tutorial->CurrentTutorial(), nullptr);
}

} // namespace
} // namespace Havlora
