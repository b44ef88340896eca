/*
 * Starts a new component for each account state and number of saved games, and checks that one
 * event is raised at its first tick and none later. Handlers can be connected after the component
 * is added because nothing is raised before that tick.
 */
#include "app/home/UIEventFirstGame.h"

#include <gtest/gtest.h>

#include <string>

#include "ConditionsFixture.h"

namespace conditions_test {
namespace {

using TovixApp::UIEventFirstGame;

TEST_F(ConditionsTest, UIEventFirstGameTellsOnceAtStartWhetherTheCurrentChildHasPlayed) {
    struct Case {
        Held held;
        int games;
        bool connected;
        const char* raised;
    };
    // The last case has three saved games but no current profile, so they are not counted and it
    // stays a first game.
    const Case cases[] = {
        {Held::Remote, 0, true, "first game"},
        {Held::Remote, 2, true, "classic game"},
        // The on-device profile is a current profile.
        {Held::Local, 1, true, "classic game"},
        {Held::Local, 0, true, "first game"},
        {Held::None, 3, false, "first game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + " games " + std::to_string(c.games));
        Hold(c.held);
        Save(c.games);
        auto& object = engine.CreateObject("GameSelection");
        auto& behaviour = object.AddComponent<UIEventFirstGame>();
        Hear(behaviour.OnFirstGame, "first game");
        Hear(behaviour.OnClassicGame, "classic game");
        EXPECT_EQ(Take(), Lines{}) << "nothing before it starts";
        engine.Tick(0.1f);
        EXPECT_EQ(Take(), (Lines{c.raised}));
        EXPECT_EQ(behaviour.connected, c.connected);
        // Crosses the line between no games and some, so another look at the save would give a
        // different answer.
        Save(c.games == 0 ? 1 : 0);
        object.SetActive(false);
        object.SetActive(true);
        engine.Run(2, 0.1f);
        EXPECT_EQ(Take(), Lines{}) << "a start comes once";
        engine.Destroy(object);
        engine.Tick(0.1f);
    }
}

} // namespace
} // namespace conditions_test
