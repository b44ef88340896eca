/*
 * Chains the guided steps by events: the game's start launches the brushing step, its end launches
 * the bubbles, their end starts the delay before the monster, and a boss spawn starts the delay
 * before the boss. A step is built by LaunchTutorial, remembered as a weak handle and followed
 * through listeners on its end. The game is paused before a step is made, so each path that yields
 * no step has to resume it.
 */
#include "game/tutorials/TovixTutorial.h"

#include <utility>

#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/loop/TovixGame.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/tutorials/TovixTutorialObject.h"

namespace Havlora {

TovixTutorialObject* TovixTutorial::CurrentTutorial() const {
    auto step = currentTutorial_.lock();
    return step && !step->IsDestroyed() ? step.get() : nullptr;
}

void TovixTutorial::Awake() {
    // Decided afresh from the save in every game scene: only a profile with no finished game
    // gets the steps.
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank != nullptr && bank->NbGamesPlayed() >= 1) {
        // Destroy takes effect at the end of the frame, so OnEnable can still run after this; the
        // flag keeps it from subscribing.
        playedBefore_ = true;
        GetEngine().Destroy(Object());
    }
}

void TovixTutorial::OnEnable() {
    if (playedBefore_) {
        return;
    }
    bossSpawnSubscription_ = GameDataManager::OnBossSpawn.Connect(*this, &TovixTutorial::OnBossSpawnHandler);
    // Game has to be set by now; without it the start is not heard, while the boss spawn still is.
    if (auto game = Game.lock()) {
        gameStartSubscription_ = game->GameStartNotify().Connect(*this, &TovixTutorial::OnGameStartHandler);
    }
}

void TovixTutorial::OnDisable() {
    bossSpawnSubscription_.Reset();
    gameStartSubscription_.Reset();
}

TovixTutorialObject* TovixTutorial::LaunchTutorial(const engine::Prefab& step) {
    engine::SceneObject* holder = GetEngine().FindWithTag(TutorialTag);
    if (holder == nullptr || !step) {
        return nullptr;
    }
    engine::SceneObject& made = step(*holder);
    auto* tutorial = made.GetComponent<TovixTutorialObject>();
    // currentTutorial_ is changed after this check, so a template without a step leaves the
    // previous one in place.
    if (tutorial == nullptr) {
        MobileDebugView::LogError("TovixTutorial : the step template " + made.Name() +
                                  " makes no tutorial step");
        GetEngine().Destroy(made);
        return nullptr;
    }
    currentTutorial_ = tutorial->WeakFromThis<TovixTutorialObject>();
    return tutorial;
}

void TovixTutorial::DestroyTutorial() {
    if (TovixTutorialObject* step = CurrentTutorial()) {
        GetEngine().Destroy(step->Object());
    }
    currentTutorial_.reset();
}

void TovixTutorial::OnStepDone(TovixTutorialObject& step, std::function<void()> listener) {
    stepListeners_.push_back(step.OnTutorialDone().Connect(std::move(listener)));
}

void TovixTutorial::OnGameStartHandler() {
    PauseGameplay();
    if (TovixTutorialObject* step = LaunchTutorial(StartBrushingTutorial)) {
        OnStepDone(*step, [this] { OnStartBrushingTutorialDoneHandler(); });
    } else {
        ResumeGameplay();
    }
}

void TovixTutorial::OnStartBrushingTutorialDoneHandler() {
    // The old step goes first: DestroyTutorial acts on the current one, which LaunchTutorial is
    // about to replace. The game stays paused from the first step into the bubbles.
    DestroyTutorial();
    if (TovixTutorialObject* step = LaunchTutorial(BubblesTutorial)) {
        OnStepDone(*step, [this] { OnbubblesTutorialDone(); });
        OnStepDone(*step, [this] { ResumeGameplay(); });
        OnStepDone(*step, [this] { DestroyTutorial(); });
    } else {
        ResumeGameplay();
    }
}

void TovixTutorial::OnbubblesTutorialDone() {
    // Started while the game may still be paused; the delay counts game time, so it runs down once
    // play resumes.
    StartRoutine(LaunchMonsterTutorial());
}

void TovixTutorial::OnBossSpawnHandler() {
    StartRoutine(LaunchBossTutorial());
}

engine::Routine TovixTutorial::LaunchMonsterTutorial() {
    co_await engine::WaitForSeconds(StepDelay);
    PauseForStep(MonsterTutorial);
}

engine::Routine TovixTutorial::LaunchBossTutorial() {
    co_await engine::WaitForSeconds(StepDelay);
    PauseForStep(MonsterBossTutorial);
}

void TovixTutorial::PauseForStep(const engine::Prefab& step) {
    PauseGameplay();
    if (TovixTutorialObject* made = LaunchTutorial(step)) {
        // One end, two listeners: play goes on and the finished step is removed.
        OnStepDone(*made, [this] { ResumeGameplay(); });
        OnStepDone(*made, [this] { DestroyTutorial(); });
    } else {
        ResumeGameplay();
    }
}

void TovixTutorial::PauseGameplay() const {
    if (auto game = Game.lock()) {
        game->PauseGameplay(TovixHavlora::TovixGame::PauseHolder::Tutorial);
    }
}

void TovixTutorial::ResumeGameplay() const {
    if (auto game = Game.lock()) {
        game->ResumeGameplay(TovixHavlora::TovixGame::PauseHolder::Tutorial);
    }
}

} // namespace Havlora
