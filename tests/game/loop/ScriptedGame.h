#pragma once

#include "game/loop/TovixGame.h"

namespace Havlora::test {

// The loop's notifications raised by a test.
class ScriptedGame : public TovixGame {
public:
    void BeginPlay() { gameStartNotify_.Raise(); }
    void EndPlay() { gameEndNotify_.Raise(); }
    std::size_t Listeners() const { return gameStartNotify_.Count() + gameEndNotify_.Count(); }
};

} // namespace Havlora::test
