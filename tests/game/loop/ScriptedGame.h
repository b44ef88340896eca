#pragma once

#include "game/loop/TovixGame.h"

namespace Havlora::test {

// The game loop without its set-up and frames: a test raises its notifications and sets what
// the feedbacks read of it.
class ScriptedGame : public TovixGame {
public:
    void BeginPlay() { gameStartNotify_.Raise(); }
    // The end sequence's first event, then its last.
    void EndPlay() {
        onGameEnd_.Raise();
        gameEndNotify_.Raise();
    }
    void RaiseGameEnd() { onGameEnd_.Raise(); }
    // Out of the picture holds the objectives; in the picture lets them run.
    void SetShouldUpdateObjectives(bool value) {
        _borderState = value ? BrushBorderState::AddonInImage : BrushBorderState::AddonOutOfImage;
    }
    void PassBossTimer() override { ++bossTimersStarted; }
    std::size_t Listeners() const { return gameStartNotify_.Count() + gameEndNotify_.Count(); }

    int bossTimersStarted = 0;

protected:
    void Start() override {}
    void Update() override {}
};

} // namespace Havlora::test
