#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// What the feedbacks and the per-game data read of the game scene's main loop; the loop itself
// comes with the game.
class TovixGame : public engine::Component {
public:
    // Remaining seconds of the game.
    float SessionTime = 0;
    // Seconds of the current zone period with the objective zone completing, and the rest.
    float AccIn = 0;
    float AccOut = 0;
    // A mask was won in the current game.
    bool maskIsUnlock = false;
    // The boss has been passed (its timer ran out after its death).
    bool bossIsPassed = false;

    // Raised once per game when play begins.
    engine::Sink<> GameStartNotify() { return engine::Sink<>(gameStartNotify_); }
    // Raised first in the end sequence, before the diamonds are counted and saved.
    engine::Sink<> OnGameEnd() { return engine::Sink<>(onGameEnd_); }
    // Raised once per game at the very end, after the game has saved.
    engine::Sink<> GameEndNotify() { return engine::Sink<>(gameEndNotify_); }

    // The brush is in the picture and brushed at a fitting speed: the objectives step only then.
    virtual bool ShouldUpdateObjectives() const { return shouldUpdateObjectives_; }
    // Starts the boss-passed timer (the boss died or left).
    virtual void PassBossTimer() {}

protected:
    bool shouldUpdateObjectives_ = true;
    engine::Event<> gameStartNotify_;
    engine::Event<> onGameEnd_;
    engine::Event<> gameEndNotify_;
};

} // namespace Havlora
