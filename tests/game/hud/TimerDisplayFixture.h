#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/loop/ScriptedGame.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace Havlora::hud_test {

// A game of 120 s whose remaining time a test sets, read through the per-game data.
class TimerDisplayTest : public ::testing::Test {
protected:
    static constexpr float Duration = 120;

    TimerDisplayTest() {
        data = &engine.CreateObject("GameDataManager")
                    .AddComponent<GameDataManager>(TovixGameConfig{10, Duration, 50});
        game = &engine.CreateObject("TovixGame").AddComponent<test::ScriptedGame>();
        data->AttachToGame(*game);
    }

    // The remaining time, then one frame.
    void FrameAt(float remaining) {
        game->SessionTime = remaining;
        engine.Tick(0.1f);
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    GameDataManager* data = nullptr;
    test::ScriptedGame* game = nullptr;
};

} // namespace Havlora::hud_test
