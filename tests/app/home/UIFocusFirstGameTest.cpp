/*
 * Shows one panel repeatedly while the profile and its saved games change, checking both the event
 * raised and the settings key left behind. The steps share one store and must stay in order, since
 * a key written by one decides the outcome of a later one.
 */
#include "app/home/UIFocusFirstGame.h"

#include <gtest/gtest.h>

#include <string>

#include "ConditionsFixture.h"
#include "engine/settings/SettingsStore.h"

namespace conditions_test {
namespace {

using TovixApp::UIFocusFirstGame;

class UIFocusFirstGameTest : public ConditionsTest {
protected:
    UIFocusFirstGameTest() {
        object.SetActive(false);
        auto& focus = object.AddComponent<UIFocusFirstGame>();
        Hear(focus.OnFirstGame, "first game");
        Hear(focus.OnClassicGame, "classic game");
    }

    // What showing the panel raised, then it is hidden again.
    Lines Show() {
        object.SetActive(true);
        engine.Tick(0.1f);
        object.SetActive(false);
        return Take();
    }

    // Returns -1 when the key was never written, which tells it apart from a stored value.
    int Key(const std::string& id) { return engine.Settings().GetInt("focusStartGame" + id, -1); }

    engine::SceneObject& object = engine.CreateObject("Home");
};

TEST_F(UIFocusFirstGameTest, TheFocusIsShownOncePerProfileThatHasNotPlayed) {
    struct Step {
        Held held;
        int games;
        const char* raised;
        const char* key; // the profile's key afterwards
        int value;
    };
    // Only a first-game showing writes the key. Without a profile, the showing with two games
    // leaves it unset, so the next one with none still gets the focus.
    const Step steps[] = {
        {Held::Local, 0, "first game", "4284780378", 1},
        // Later showings get the classic content even before a game was finished.
        {Held::Local, 0, "classic game", "4284780378", 1},
        {Held::None, 2, "classic game", "offlinedata", -1},
        {Held::None, 0, "first game", "offlinedata", 1},
        {Held::Remote, 4, "classic game", "1001", -1},
        {Held::Remote, 0, "first game", "1001", 1},
        {Held::Remote, 0, "classic game", "1001", 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(Describe(s.held)) + " games " + std::to_string(s.games));
        Hold(s.held);
        Save(s.games);
        EXPECT_EQ(Show(), (Lines{s.raised}));
        EXPECT_EQ(Key(s.key), s.value);
    }
}

} // namespace
} // namespace conditions_test
