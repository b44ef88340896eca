#pragma once

#include "game/loop/TovixGame.h"

namespace Havlora::test {

// The loop's notifications raised by a test.
class ScriptedGame : public TovixGame {
public:
    void BeginPlay() { gameStartNotify_.Raise(); }
    // The end sequence's first event, then its last.
    void EndPlay() {
        onGameEnd_.Raise();
        gameEndNotify_.Raise();
    }
    void RaiseGameEnd() { onGameEnd_.Raise(); }
    void SetShouldUpdateObjectives(bool value) { shouldUpdateObjectives_ = value; }
    void PassBossTimer() override { ++bossTimersStarted; }
    std::size_t Listeners() const { return gameStartNotify_.Count() + gameEndNotify_.Count(); }

    int bossTimersStarted = 0;
};

} // namespace Havlora::test
