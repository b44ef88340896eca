/*
 * Checks which event a button raises for the current account, consent and game count, and which
 * native calls a click makes. Hold and Save prepare that state, PlaceButton shows a configured
 * button, and Take returns the events heard. The order of precedence is waiting for consent, then
 * a usable profile, then the first game, then no connection. The remaining tests cover the offline
 * button state, showing it again and a button that is absent.
 */
#include "app/home/UIButtonConfigWithConnection.h"

#include <gtest/gtest.h>

#include <string>

#include "ConditionsFixture.h"

namespace conditions_test {
namespace {

using TovixApp::UIButtonConfigWithConnection;

class UIButtonConfigWithConnectionTest : public ConditionsTest {
protected:
    // The defaults accept a local profile as a connection and leave first-game handling off.
    // Options are set while the object is inactive, because the component reads some of them as
    // soon as it is enabled.
    UIButtonConfigWithConnection& PlaceButton(bool ignoreLocal = false, bool ignoreFirstGame = true) {
        auto& object = engine.CreateObject("Play");
        object.SetActive(false);
        button = &object.AddComponent<engine::Button>();
        auto& config = object.AddComponent<UIButtonConfigWithConnection>();
        config.ignoreIfLocalAccount = ignoreLocal;
        config.ignoreFirstGame = ignoreFirstGame;
        config.isInteractableWithoutBackend = true; // clickable offline too
        Hear(config.OnClickWithConnection, "with connection");
        Hear(config.OnClickWithoutConnection, "without connection");
        Hear(config.OnClickWaitingForParentalConsent, "waiting for consent");
        Hear(config.OnClickFirstGame, "first game");
        object.SetActive(true);
        engine.Tick(0.1f);
        return config;
    }
};

TEST_F(UIButtonConfigWithConnectionTest, OneClickRaisesTheOneEventOfTheAccountState) {
    struct Case {
        Held held;
        bool waiting;
        bool ignoreLocal;
        int games;
        bool ignoreFirstGame;
        const char* raised;
    };
    // Ignoring local accounts affects local profiles alone: a remote one still counts as
    // connected. An ignored local profile gives "without connection" even with no games played and
    // first games counted, since the first-game event requires that there be no profile at all.
    const Case cases[] = {
        {Held::Remote, false, false, 0, true, "with connection"},
        {Held::Remote, false, true, 3, true, "with connection"},
        {Held::Local, false, false, 0, true, "with connection"},
        {Held::Local, false, true, 0, false, "without connection"},
        // Waiting for consent wins over any connection state.
        {Held::Remote, true, false, 0, true, "waiting for consent"},
        {Held::Local, true, true, 0, false, "waiting for consent"},
        {Held::None, true, false, 0, false, "waiting for consent"},
        // Not connected: the first game only when it is not ignored, which it is by default.
        {Held::None, false, false, 0, true, "without connection"},
        {Held::None, false, false, 0, false, "first game"},
        {Held::None, false, false, 2, false, "without connection"},
        {Held::NoAccount, false, false, 0, false, "first game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + " games " + std::to_string(c.games) +
                     (c.waiting ? " waiting" : "") + (c.ignoreLocal ? " ignoring local" : "") +
                     (c.ignoreFirstGame ? "" : " first game counts"));
        Hold(c.held, true, c.waiting);
        Save(c.games);
        auto& config = PlaceButton(c.ignoreLocal, c.ignoreFirstGame);
        // The flag depends on the game count alone. It is set even when ignoreFirstGame keeps its
        // event from being raised.
        EXPECT_EQ(config.firstGame, c.games == 0);
        EXPECT_TRUE(button->Click());
        // Comparing the whole list also proves that no second event was raised by the same click.
        EXPECT_EQ(Take(), (Lines{c.raised}));
        engine.Destroy(config.Object());
        engine.Tick(0.1f);
    }
}

TEST_F(UIButtonConfigWithConnectionTest, AClickConnectsOnlyWithoutAProfileAndWithConsent) {
    struct Case {
        Held held;
        bool consent;
        Lines calls;
    };
    // With a profile, a click just asks whether consent is pending. Without one it first asks for
    // consent and tries to connect if that was given, and then asks about pending consent to
    // choose the event.
    const Case cases[] = {
        {Held::Remote, true, {"IsWaitingForParentalConsent"}},
        {Held::Local, true, {"IsWaitingForParentalConsent"}},
        {Held::None, true, {"HasParentalConsent", "TryToConnect", "IsWaitingForParentalConsent"}},
        {Held::None, false, {"HasParentalConsent", "IsWaitingForParentalConsent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + (c.consent ? " with consent" : " without consent"));
        Hold(c.held, c.consent);
        auto& config = PlaceButton();
        // Forgets the calls made while the button was being set up, so the list holds those of the
        // click.
        native->calls.clear();
        button->Click();
        EXPECT_EQ(native->calls, c.calls);
        engine.Tick(0.1f); // the backend's answer, if any, arrives
        if (c.held != Held::None) {
            // A click with a profile must not start a connection whose answer would arrive in this
            // tick.
            EXPECT_EQ(events->Take(), Lines{}) << "no profile refresh, no connection events";
        }
        engine.Destroy(config.Object());
        engine.Tick(0.1f);
    }
}

TEST_F(UIButtonConfigWithConnectionTest, WithoutAProfileTheButtonTakesItsOfflineStateUnlessTold) {
    struct Case {
        Held held;
        bool ignoreInteractable;
        bool interactableWithoutBackend;
        bool interactable;
    };
    const Case cases[] = {
        {Held::None, false, false, false}, {Held::None, false, true, true},
        {Held::None, true, false, true},   {Held::Remote, false, false, true},
        {Held::Local, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + (c.ignoreInteractable ? " ignoring" : "") +
                     (c.interactableWithoutBackend ? " interactable offline" : ""));
        Hold(c.held);
        // Built here rather than with PlaceButton, which makes the button interactable offline and
        // would hide the difference between the cases.
        auto& object = engine.CreateObject("Play");
        object.SetActive(false);
        auto& own = object.AddComponent<engine::Button>();
        auto& config = object.AddComponent<UIButtonConfigWithConnection>();
        config.ignoreInteractable = c.ignoreInteractable;
        config.isInteractableWithoutBackend = c.interactableWithoutBackend;
        object.SetActive(true);
        // No tick comes before this check: the state must be set as soon as the object is
        // activated. Ignoring leaves the button on, and with a profile the offline option has no
        // effect.
        EXPECT_EQ(own.interactable, c.interactable);
        engine.Destroy(object);
        engine.Tick(0.1f);
    }
}

TEST_F(UIButtonConfigWithConnectionTest, ShownAgainItRecountsTheGamesAndClicksOnce) {
    Save(0);
    auto& config = PlaceButton(false, false);
    EXPECT_TRUE(config.firstGame);
    Save(1);
    config.Object().SetActive(false);
    config.Object().SetActive(true);
    // The count is taken again on activation, without a tick. One saved game is enough to end the
    // first-game state, so the click below falls through to "without connection".
    EXPECT_FALSE(config.firstGame) << "a child who has played gets no first-game content";
    button->Click();
    EXPECT_EQ(Take(), (Lines{"without connection"})) << "one listener, however often it was shown";
}

TEST_F(UIButtonConfigWithConnectionTest, WithoutAButtonItLogsItsOwnLine) {
    auto& config = Place<UIButtonConfigWithConnection>("Bare", false);
    engine.Tick(0.1f);
    // The component logs its own line here, and an exact list means it does so once, without a
    // second error from using the absent button.
    EXPECT_EQ(log.Errors(), (Lines{UIButtonConfigWithConnection::MissingButtonLine}));
    EXPECT_FALSE(config.firstGame) << "nothing more was done";
}

} // namespace
} // namespace conditions_test
