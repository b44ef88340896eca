#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

// What the per-game data reads of the game scene's main loop; the loop itself comes with the game.
class TovixGame : public engine::Component {
public:
    // Remaining seconds of the game.
    float SessionTime = 0;
    // Seconds of the current zone period with the objective zone completing, and the rest.
    float AccIn = 0;
    float AccOut = 0;

    // Raised once per game when play begins.
    engine::Sink<> GameStartNotify() { return engine::Sink<>(gameStartNotify_); }
    // Raised once per game at the very end, after the game has saved.
    engine::Sink<> GameEndNotify() { return engine::Sink<>(gameEndNotify_); }

protected:
    engine::Event<> gameStartNotify_;
    engine::Event<> gameEndNotify_;
};

} // namespace Havlora
