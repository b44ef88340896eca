/*
 * Ends the step either when the attacked tooth's foam is being cleaned or when time runs out,
 * whichever comes first. EndTutorial opens the killable phase after 2 seconds and clears at 9;
 * Update watches the foam in between.
 */
#include "game/tutorials/MonsterTutorial.h"

#include "game/teeth/ToothFoamBubbles.h"

namespace Havlora {

void MonsterTutorial::Awake() {
    FillFromScene();
}

void MonsterTutorial::Start() {
    SetProjectilesHidden(true);
    ShowHintOnActiveSpawner();
    FindLastActiveAndUnpause();
    endRoutine_ = StartRoutine(EndTutorial());
}

engine::Routine MonsterTutorial::EndTutorial() {
    co_await engine::WaitForSeconds(ShowingTime);
    killable_ = true;
    ListenToBrush();
    co_await engine::WaitForSeconds(KillableTime);
    ClearTutorial();
}

void MonsterTutorial::Update() {
    if (!killable_ || cleared_) {
        return;
    }
    ToothFoamBubbles* attacked = LastActive();
    if (attacked == nullptr) {
        return;
    }
    for (const ToothFoamBubbles* bubbles : Bubbles()) {
        if (bubbles == attacked && bubbles->FoamState() == ToothFoamBubbles::FoamBubblesState::Cleaning) {
            // Without this the time limit would still resume the routine later, though cleared_
            // would make its clean-up do nothing.
            StopRoutine(endRoutine_);
            ClearTutorial();
            return;
        }
    }
}

void MonsterTutorial::ClearTutorial() {
    if (cleared_) {
        return;
    }
    cleared_ = true;
    SetProjectilesHidden(false);
    PauseEnemy();
    RemoveHint();
    TutorialDone();
}

} // namespace Havlora
