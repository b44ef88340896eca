/*
 * Tests a timer text that writes the attached game's remaining session time as minutes and seconds
 * on each frame. It finds its text, here on a child object, once at the start, and shows zero
 * while no game is attached.
 */
#include "game/components/TimerTextOnTovixTimer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/loop/ScriptedGame.h"
#include "game/session/GameDataManager.h"

namespace Havlora {
namespace {

TEST(TimerTextOnTovixTimerTest, ShowsTheRemainingMinutesAndSecondsEveryFrame) {
    engine::Engine engine;
    auto& data = engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    auto& timer = engine.CreateObject("Timer");
    timer.AddComponent<TimerTextOnTovixTimer>();
    auto& text = timer.CreateChild("Label").AddComponent<engine::Text>("--");

    engine.Tick(0.1f);
    EXPECT_EQ(text.text, "00:00"); // no game attached

    auto& game = engine.CreateObject("TovixGame").AddComponent<test::ScriptedGame>();
    data.AttachToGame(game);
    struct Row {
        float seconds;
        const char* shown;
    };
    // Fractions are cut off, not rounded: 125.7 is 2 * 60 + 5.7 and gives 02:05. Minutes do not
    // turn into hours, 6000 / 60 giving 100, and a time below zero shows as zero.
    const Row rows[] = {{125.7f, "02:05"}, {59.9f, "00:59"}, {600, "10:00"},
                        {6000, "100:00"},  {0.5f, "00:00"},  {-0.3f, "00:00"}};
    for (const Row& row : rows) {
        game.SessionTime = row.seconds;
        engine.Tick(0.1f);
        EXPECT_EQ(text.text, row.shown) << row.seconds;
    }
}

TEST(TimerTextOnTovixTimerTest, WithoutATextNothingHappens) {
    engine::Engine engine;
    engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    auto& timer = engine.CreateObject("Timer");
    timer.AddComponent<TimerTextOnTovixTimer>();
    engine.Tick(0.1f);
    // A text added after the start is not the one it found.
    auto& late = timer.AddComponent<engine::Text>("--");
    engine.Tick(0.1f);
    EXPECT_EQ(late.text, "--");
}

} // namespace
} // namespace Havlora
