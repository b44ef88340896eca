/*
 * Runs the debug console on a real engine and checks what ends up on its cards. The fixture writes
 * the debug setting, builds the console from its prefab and then hands it a logger; messages come
 * in through the static shortcuts or the logger and are read back through Card, Pool and
 * Displayed. Time moves only when a test ticks the engine, so a card can be examined before,
 * during and after its half-second fade-in. The pool lists cards in order of reuse while Content
 * lists them in order of display, and the reuse tests depend on that difference.
 */
#include "core/logging/MobileDebugView.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/DebugConsolePrefab.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using Havlora::DebugConsolePrefab;
using Havlora::Logger;
using Havlora::LogLevel;
using Havlora::MobileDebugView;

// Seconds per tick. Five ticks reach the 0.5 s at which a card appears, and a sixth reaches the
// scroll to the bottom.
constexpr float kStep = 0.1f;

// Throws instead of returning null, so a renamed or missing child fails the test with its name
// rather than crashing on a null dereference.
engine::SceneObject& Child(const engine::SceneObject& parent, const char* name) {
    engine::SceneObject* child = parent.FindChild(name);
    if (child == nullptr) {
        throw std::logic_error(std::string("no child ") + name);
    }
    return *child;
}

// Views of one card's parts.
struct Card {
    // Not owned. A Card is a cheap copy of this pointer and its getters look the parts up again on
    // each call, so a Card taken earlier shows the new text once the console reuses the object.
    engine::SceneObject* object;

    engine::Text& Message() const { return *Child(*object, "Text").GetComponent<engine::Text>(); }
    engine::SceneObject& Number() const { return Child(*object, "Number"); }
    engine::Text& Counter() const { return *Child(Number(), "Text").GetComponent<engine::Text>(); }
    engine::Image& Background() const { return *Child(*object, "bkg").GetComponent<engine::Image>(); }
    engine::Button& Close() const { return *Child(*object, "Close").GetComponent<engine::Button>(); }
    // What the layout is asked to reserve, as opposed to Height, the card's own size. The two
    // differ for short messages, where the reserved space is larger than the card.
    float MinHeight() const { return object->GetComponent<engine::LayoutElement>()->minHeight; }
    float Height() const { return object->GetComponent<engine::RectTransform>()->sizeDelta.y; }
    // Reads the card's own active flag, not its transparency: a card that was just logged counts
    // as shown while its text and background still have alpha 0.
    bool Shown() const { return object->ActiveSelf(); }
};

// Members are destroyed in reverse order, so the engine goes before the fixture's hold on the
// logger is released. The two raw pointers refer to objects made by the prefab and are not freed
// here.
struct MobileDebugViewTest : ::testing::Test {
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    engine::Engine engine;
    engine::SceneObject* root = nullptr;
    MobileDebugView* view = nullptr;

    void SetUp() override { Build(1); }

    // The setting has to be written before the prefab is built, because the console's on or off
    // state is already fixed when Build returns. ASSERT_NE leaves just this function when it
    // fails, so a missing view is never dereferenced on the line after it.
    void Build(int debugMode) {
        engine.Settings().SetInt("cheatDebugMode", debugMode);
        root = &DebugConsolePrefab::Build(engine);
        view = root->GetComponent<MobileDebugView>();
        ASSERT_NE(view, nullptr);
        view->InjectBindings(logger);
    }

    engine::SceneObject& Content() const { return Child(Child(*root, "DebugScrollview"), "Content"); }
    engine::SceneObject& Scrollview() const { return Child(*root, "DebugScrollview"); }
    engine::ScrollRect& Scroll() const { return *Scrollview().GetComponent<engine::ScrollRect>(); }
    engine::SceneObject& Bar() const { return Child(*root, "Buttons"); }

    // Front is the next card to be reused, back is the one filled last. The vector is a snapshot
    // of that order and must be fetched again after logging, though the cards in it stay live.
    // Counting a repeat does not move its card.
    std::vector<Card> Pool() const {
        std::vector<Card> cards;
        for (auto* object : view->EntriesPool()) {
            cards.push_back(Card{object});
        }
        return cards;
    }
    // Cards in display order (children of Content).
    std::vector<Card> Displayed() const {
        std::vector<Card> cards;
        for (const auto& child : Content().Children()) {
            cards.push_back(Card{child.get()});
        }
        return cards;
    }
    void Frames(int count) { engine.Run(count, kStep); }
};

// Uses no fixture because it has to start with no console at all. The instance is static state
// shared by the whole test program, so the first assertion also checks that no earlier test left
// one behind.
TEST(MobileDebugViewShortcutsTest, DoNothingWhileNoConsoleExists) {
    ASSERT_EQ(MobileDebugView::Instance(), nullptr);
    MobileDebugView::LogInfo("nobody listens");
    MobileDebugView::LogError("nobody listens");

    auto logger = std::make_shared<Logger>();
    {
        engine::Engine engine;
        // No setting is written, so this console starts switched off. The message below is stored
        // all the same, because the shortcuts reach the logger whether or not the console displays
        // anything.
        auto& root = DebugConsolePrefab::Build(engine);
        root.GetComponent<MobileDebugView>()->InjectBindings(logger);
        MobileDebugView::LogInfo("while alive");
        engine.Destroy(root);
        // Destroy takes effect within a frame, so a tick has to pass before the instance and the
        // subscription are gone.
        engine.Tick(kStep);
        EXPECT_EQ(MobileDebugView::Instance(), nullptr);
        // A destroyed console is no longer called.
        EXPECT_FALSE(logger->NewLog().HasSubscribers());
        MobileDebugView::LogInfo("after");
    }
    // Of the four messages just the one sent while the console lived is stored. The earlier ones
    // were dropped, not queued for a later console.
    ASSERT_EQ(logger->Logs().size(), 1U);
    EXPECT_EQ(logger->Logs().front().Message, "while alive");
}

TEST_F(MobileDebugViewTest, ShortcutsLogTheTextUnformattedWithTheirLevelAndTag) {
    // The braces must come out unchanged: the text is a finished message, not a format string
    // waiting for arguments.
    MobileDebugView::LogInfo("i {0}");
    MobileDebugView::LogInfo("Title", "titled");
    MobileDebugView::LogDebug("d");
    MobileDebugView::LogWarning("w");
    MobileDebugView::LogError("e");
    struct Expected {
        LogLevel level;
        std::string tag;
        std::string message;
    };
    // With one argument the tag follows from the level, and warnings share "debug" with debug
    // messages. With two arguments the first one is the tag.
    const std::vector<Expected> expected = {{LogLevel::Info, "info", "i {0}"},
                                            {LogLevel::Info, "Title", "titled"},
                                            {LogLevel::Debug, "debug", "d"},
                                            {LogLevel::Warning, "debug", "w"},
                                            {LogLevel::Error, "error", "e"}};
    ASSERT_EQ(logger->Logs().size(), expected.size());
    auto it = logger->Logs().begin();
    for (const auto& e : expected) {
        EXPECT_EQ(it->Level, e.level);
        EXPECT_EQ(it->Tag, e.tag);
        EXPECT_EQ(it->Message, e.message);
        ++it;
    }
}

TEST_F(MobileDebugViewTest, FreshCardFadesInAfterHalfASecondThenScrollsToTheBottom) {
    MobileDebugView::LogInfo("hello");
    ASSERT_EQ(Pool().size(), 1U);
    Card card = Pool()[0];
    // The card's text is the tag after four dashes, a blank line, then the message. The counter
    // holds the number of repeats, not of occurrences, so a first message shows 0.
    EXPECT_EQ(card.Message().text, "---- info\n\nhello");
    EXPECT_EQ(card.Counter().text, "0");
    EXPECT_TRUE(card.Shown());

    // The card object is active throughout. What hides it is the zero alpha of text and
    // background, together with the inactive number and close button. The checks run at 0, 0.1,
    // 0.2 and 0.3 s, each before its tick.
    for (int frame = 0; frame < 4; ++frame) { // up to 0.4 s: still settling
        EXPECT_FALSE(card.Number().ActiveSelf());
        EXPECT_FALSE(card.Close().Object().ActiveSelf());
        EXPECT_EQ(card.Message().color, (engine::Color{1, 1, 1, 0}));
        EXPECT_EQ(card.Background().color.a, 0);
        Frames(1);
    }
    EXPECT_FALSE(card.Number().ActiveSelf());
    // Moves the list away from the bottom, which is 0, so the scroll can be noticed. The value is
    // still 1 at 0.5 s and becomes 0 one frame later, which shows that scrolling follows the
    // resizing instead of sharing its frame.
    Scroll().verticalNormalizedPosition = 1;

    Frames(1); // 0.5 s
    EXPECT_TRUE(card.Number().ActiveSelf());
    EXPECT_TRUE(card.Close().Object().ActiveSelf());
    EXPECT_EQ(card.Message().color, engine::Color::White());
    EXPECT_FLOAT_EQ(card.Background().color.a, 0.4f);
    const float h = card.Message().LaidOutHeight(); // three short lines
    // Guards the case under test: with 100 of padding the text must stay below the 250 minimum.
    // For a text 60 high the card would be 160 high and still reserve 250.
    ASSERT_LT(h + 100, 250);
    EXPECT_FLOAT_EQ(card.MinHeight(), 250);
    EXPECT_FLOAT_EQ(card.Height(), h + 100);
    EXPECT_EQ(Scroll().verticalNormalizedPosition, 1);

    Frames(1); // 0.6 s
    EXPECT_EQ(Scroll().verticalNormalizedPosition, 0);
}

// The other side of the 250 limit. Once text plus padding exceeds it, reserved space and card
// height agree: a text 200 high gives 300 for both.
TEST_F(MobileDebugViewTest, TallMessageSizesTheCardToItsText) {
    MobileDebugView::LogInfo(std::string(400, 'x') + "\nlast line");
    // Five frames are enough here, since the sizes are set in the same frame as the fade-in, at
    // 0.5 s.
    Frames(5);
    Card card = Pool()[0];
    const float h = card.Message().LaidOutHeight();
    ASSERT_GT(h + 100, 250);
    EXPECT_FLOAT_EQ(card.MinHeight(), h + 100);
    EXPECT_FLOAT_EQ(card.Height(), h + 100);
}

TEST_F(MobileDebugViewTest, CardsStackTopToBottomEachTakingAtLeastTheMinimumHeight) {
    MobileDebugView::LogInfo("first");
    MobileDebugView::LogInfo(std::string(400, 'x'));
    MobileDebugView::LogInfo("third");
    // One frame more than the sizing needs, so the positions are read after the sizes have
    // changed.
    Frames(6);
    const auto cards = Displayed();
    ASSERT_EQ(cards.size(), 3U);
    // The anchored position is the middle of the card, measured from the top of the list with down
    // as negative.
    auto centre = [](const Card& card) {
        return card.object->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    // A short card still takes the minimum height of 250, a tall one its own height.
    const float tall = cards[1].Height();
    ASSERT_GT(tall, 250);
    // Cards follow one another without gaps. With a tall card of 400 the centres are -125, then
    // -250 - 200 = -450, then -250 - 400 - 125 = -775.
    EXPECT_FLOAT_EQ(centre(cards[0]), -125);
    EXPECT_FLOAT_EQ(centre(cards[1]), -250 - tall / 2);
    EXPECT_FLOAT_EQ(centre(cards[2]), -250 - tall - 125);
}

TEST_F(MobileDebugViewTest, ErrorsShowRedAndOtherLevelsWhite) {
    MobileDebugView::LogError("bad");
    MobileDebugView::LogWarning("careful");
    // Goes past the shortcuts to show that cards come from the logger's own announcements. Any tag
    // given there becomes the card's title.
    logger->Log(LogLevel::Info, "Analytics", "event", {});
    // The colours can be told apart only after the fade-in; until then the text is transparent.
    Frames(5);
    const auto cards = Pool();
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_EQ(cards[0].Message().color, engine::Color::Red());
    EXPECT_EQ(cards[1].Message().color, engine::Color::White());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(cards[1].Message().text.rfind("---- debug\n\n", 0), 0U);
    EXPECT_EQ(cards[2].Message().text, "---- Analytics\n\nevent");
}

// Two messages are the same entry when their whole card text matches, title included. The count
// goes up as soon as the message is logged, with no frame in between.
TEST_F(MobileDebugViewTest, RepeatsCountUpOnOneCard) {
    MobileDebugView::LogInfo("same");
    Frames(5);
    MobileDebugView::LogInfo("same");
    ASSERT_EQ(Pool().size(), 1U);
    EXPECT_EQ(Pool()[0].Counter().text, "1");
    MobileDebugView::LogInfo("same");
    EXPECT_EQ(Pool()[0].Counter().text, "2");
    // The repeat does not restart the card's fade-in.
    EXPECT_TRUE(Pool()[0].Number().ActiveSelf());

    MobileDebugView::LogInfo("other tag", "same"); // a different title is a different entry
    EXPECT_EQ(Pool().size(), 2U);
    // Every repeat is still stored by the logger.
    EXPECT_EQ(logger->Logs().size(), 4U);
}

// Closing a card hides it without forgetting it. A repeat still finds the card by its text and
// counts on it, but does not bring it back, so a message the user closed stays closed.
TEST_F(MobileDebugViewTest, RepeatOfAClosedCardCountsOnTheHiddenCardOnly) {
    MobileDebugView::LogInfo("closed");
    // Click reports false because the button is inactive until the fade-in ends. The five frames
    // that follow make the same click succeed.
    EXPECT_FALSE(Pool()[0].Close().Click()); // hidden for the first 0.5 s
    Frames(5);
    ASSERT_TRUE(Pool()[0].Close().Click());
    EXPECT_FALSE(Pool()[0].Shown());

    MobileDebugView::LogInfo("closed");
    ASSERT_EQ(Pool().size(), 1U);
    EXPECT_FALSE(Pool()[0].Shown());
    EXPECT_EQ(Pool()[0].Counter().text, "1");
}

// The running count lives in the counter's text and is read back from there. Text that is not
// wholly a number, as in "3x", or a number that cannot be raised by one without overflow, means
// the message is not treated as a repeat and gets a card of its own.
TEST_F(MobileDebugViewTest, UnreadableCounterCountsAsNoRepeat) {
    for (const std::string& counter : std::vector<std::string>{
             "not a number", "", "3x", std::to_string(std::numeric_limits<int>::max())}) {
        view->CleanAll();
        // The counter text is part of the message, so no round matches a card left over from an
        // earlier one.
        MobileDebugView::LogInfo("again " + counter);
        Card first = Pool().back();
        first.Counter().text = counter;
        MobileDebugView::LogInfo("again " + counter);
        // The first card must keep its odd counter: the repeat neither resets it nor writes a new
        // number over it.
        EXPECT_EQ(first.Counter().text, counter);
        EXPECT_EQ(Pool().back().Message().text, first.Message().text) << counter;
        // Both cards carry the same text, so only the object's address tells them apart.
        EXPECT_NE(Pool().back().object, first.object) << counter;
    }
}

// Fills the pool to its limit and logs one more. The card at the front of the pool is refilled and
// goes to the back, but its place among Content's children does not change.
TEST_F(MobileDebugViewTest, FiftyCardsAreReusedOldestFirstKeepingTheirDisplayPlace) {
    for (int i = 0; i < MobileDebugView::maximumEntriesCount; ++i) {
        MobileDebugView::LogInfo("m" + std::to_string(i));
    }
    // Lets the cards finish appearing, so that the hidden number checked at the end can come only
    // from the reuse.
    Frames(6);
    const auto before = Displayed();
    ASSERT_EQ(before.size(), 50U);
    ASSERT_EQ(Pool().size(), 50U);

    MobileDebugView::LogInfo("m50");
    const auto after = Displayed();
    ASSERT_EQ(after.size(), 50U); // no card made
    // The newest message, m50, therefore stands at the top of the list, directly above m1.
    EXPECT_EQ(after[0].object, before[0].object);
    EXPECT_EQ(after[0].Message().text, "---- info\n\nm50");
    EXPECT_EQ(after[1].Message().text, "---- info\n\nm1");
    const auto pool = Pool();
    EXPECT_EQ(pool.back().object, before[0].object);
    // The pool has turned by one: m1's card is now the oldest and next in line.
    EXPECT_EQ(pool.front().object, before[1].object);
    // The reused card starts over hidden.
    EXPECT_FALSE(after[0].Number().ActiveSelf());
    EXPECT_EQ(after[0].Counter().text, "0");
}

// Before the oldest visible card is given up, a full pool looks for a hidden one. Card 10 is
// closed, so it is taken although ten older cards stand before it.
TEST_F(MobileDebugViewTest, FullPoolPrefersAHiddenCard) {
    for (int i = 0; i < MobileDebugView::maximumEntriesCount; ++i) {
        MobileDebugView::LogInfo("m" + std::to_string(i));
    }
    // The close button works only after the fade-in, so the click needs these frames.
    Frames(5);
    Card closed = Pool()[10];
    ASSERT_TRUE(closed.Close().Click());

    MobileDebugView::LogInfo("new");
    // The same object as before, shown again with new text. For a different message a closed card
    // is free to return, unlike for a repeat of its own.
    EXPECT_TRUE(closed.Shown());
    EXPECT_EQ(closed.Message().text, "---- info\n\nnew");
    EXPECT_EQ(Pool().back().object, closed.object);
    // The oldest card was spared and keeps its place at the front.
    EXPECT_EQ(Pool().front().Message().text, "---- info\n\nm0");
}

// A fade-in belongs to one use of a card. If the first use's timer survived the reuse, it would
// reveal the new message too early.
TEST_F(MobileDebugViewTest, CardReusedMidFadeStaysHiddenForItsOwnHalfSecond) {
    for (int i = 0; i < MobileDebugView::maximumEntriesCount; ++i) {
        MobileDebugView::LogInfo("m" + std::to_string(i));
    }
    Frames(3); // 0.3 s: the first fade-in has not finished
    MobileDebugView::LogInfo("late");
    Card reused = Pool().back();
    // The reuse happened at 0.3 s, so its fade-in is due at 0.8 s. At 0.7 s the old due time of
    // 0.5 s has passed and the card must still be hidden.
    Frames(4); // 0.7 s: the first card's old fade-in would have fired at 0.5 s
    EXPECT_FALSE(reused.Number().ActiveSelf());
    EXPECT_EQ(reused.Message().color.a, 0);
    Frames(1); // 0.5 s after it was reused
    EXPECT_TRUE(reused.Number().ActiveSelf());
}

// Cleaning hides the cards and leaves them in the pool with their texts, so later repeats still
// match them.
TEST_F(MobileDebugViewTest, CleanAllHidesEveryCardAndKeepsThemForReuse) {
    MobileDebugView::LogInfo("a");
    MobileDebugView::LogInfo("b");
    view->CleanAll();
    ASSERT_EQ(Pool().size(), 2U);
    for (const auto& card : Pool()) {
        EXPECT_FALSE(card.Shown());
    }
    MobileDebugView::LogInfo("a"); // a repeat of a cleaned card stays hidden
    // Card "a" is still at index 0 after its repeat: counting does not change the order of reuse.
    EXPECT_FALSE(Pool()[0].Shown());
    EXPECT_EQ(Pool()[0].Counter().text, "1");
}

// Switching the console off drops the display of a message, not its storage. Nothing is caught up
// on switching back on, so the first card appears with the first message logged after that.
TEST_F(MobileDebugViewTest, InactiveConsoleShowsNothingAndKeepsNothingForLater) {
    view->SetActive(false);
    MobileDebugView::LogInfo("while off");
    EXPECT_TRUE(Pool().empty());
    EXPECT_EQ(logger->Logs().size(), 1U); // still stored and announced
    view->SetActive(true);
    EXPECT_TRUE(Pool().empty());
    MobileDebugView::LogInfo("while on");
    ASSERT_EQ(Pool().size(), 1U);
    EXPECT_EQ(Pool()[0].Message().text, "---- info\n\nwhile on");
}

TEST_F(MobileDebugViewTest, SwitchingMovesTheListAndShowsOrHidesTheBar) {
    const engine::Vector3 initial = DebugConsolePrefab::scrollviewPosition;
    // The list is hidden by moving it sideways, not by deactivating it. Only x changes, and the
    // way back is the prefab's own position.
    const engine::Vector3 offScreen{-1000, initial.y, initial.z};
    engine::SceneObject& display = Child(Bar(), "DisplayButton");

    EXPECT_EQ(Scrollview().position, initial); // on from the settings, DisplayButton hidden
    EXPECT_TRUE(Bar().ActiveSelf());

    view->SetActive(false);
    EXPECT_EQ(Scrollview().position, offScreen);
    EXPECT_FALSE(Bar().ActiveSelf());
    EXPECT_FALSE(view->IsActive());

    // Puts the bar in the state that HideButton leaves behind, where the display button is visible
    // because the user has folded the list away.
    display.SetActive(true);
    view->SetActive(true);
    EXPECT_EQ(Scrollview().position, offScreen); // the list waits for DisplayButton
    EXPECT_TRUE(Bar().ActiveSelf());

    // The two buttons undo each other: this one brings the list back and hides itself, HideButton
    // moves the list out and shows this one again.
    ASSERT_TRUE(display.GetComponent<engine::Button>()->Click());
    EXPECT_EQ(Scrollview().position, initial);
    EXPECT_FALSE(display.ActiveSelf());
    ASSERT_TRUE(Child(Bar(), "HideButton").GetComponent<engine::Button>()->Click());
    EXPECT_EQ(Scrollview().position, offScreen);
    EXPECT_TRUE(display.ActiveSelf());

    // The list is off screen at this point but the console is still on, so the message gets a card
    // for CleanButton to hide.
    MobileDebugView::LogInfo("x");
    ASSERT_TRUE(Child(Bar(), "CleanButton").GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Pool()[0].Shown());
}

// The setting is compared with 1, not tested for non-zero: 2 leaves the console off, just like 0
// or no setting.
TEST(MobileDebugViewSettingsTest, DebugModeIsOnOnlyWhenTheSettingHoldsOne) {
    struct Case {
        bool present;
        int value;
        bool active;
    };
    for (const Case c :
         {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}}) {
        // A fresh engine for each case keeps settings and console from carrying over to the next
        // one.
        engine::Engine engine;
        if (c.present) {
            engine.Settings().SetInt("cheatDebugMode", c.value);
        }
        auto& root = DebugConsolePrefab::Build(engine);
        auto* view = root.GetComponent<MobileDebugView>();
        // Neither a tick nor a logger is needed first: the state and the bar are settled by the
        // time the prefab has been built.
        EXPECT_EQ(view->IsActive(), c.active) << c.value;
        EXPECT_EQ(root.FindChild("Buttons")->ActiveSelf(), c.active) << c.value;
    }
}

TEST_F(MobileDebugViewTest, FirstConsoleIsTheInstanceAndOutlivesSceneLoads) {
    EXPECT_EQ(MobileDebugView::Instance(), view);
    // The first console moves to the persistent scene, which is what carries it across scene
    // loads.
    EXPECT_EQ(root->OwningScene(), &engine.Scenes().Persistent());

    engine::SceneObject& second = DebugConsolePrefab::Build(engine);
    auto second_logger = std::make_shared<Logger>();
    // The second view is given a logger before the tick that removes it, so the test can check
    // that this subscription ends with the component.
    second.GetComponent<MobileDebugView>()->InjectBindings(second_logger);
    EXPECT_EQ(MobileDebugView::Instance(), view);
    engine.Tick(kStep);
    // The later copy removed its component only, and is no longer called.
    EXPECT_EQ(second.GetComponent<MobileDebugView>(), nullptr);
    // Its object stays alive in the ordinary scene, so code holding a reference to the second root
    // keeps a valid object without a view.
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_NE(second.OwningScene(), &engine.Scenes().Persistent());
    EXPECT_FALSE(second_logger->NewLog().HasSubscribers());
    EXPECT_EQ(MobileDebugView::Instance(), view);

    // The shortcut still reaches the first console's logger and puts a card in the first pool.
    MobileDebugView::LogInfo("still here");
    EXPECT_EQ(Pool().size(), 1U);
}

// A null logger is rejected with an exception at the moment of injection instead of failing later
// on the first message.
TEST_F(MobileDebugViewTest, NullLoggerIsRefused) {
    EXPECT_THROW(view->InjectBindings(nullptr), std::invalid_argument);
}

} // namespace

// The console lies over the app: its cards let taps through, its buttons take them.
TEST_F(MobileDebugViewTest, OnlyTheConsolesButtonsTakeTaps) {
    MobileDebugView::LogInfo("over the app");
    // Two seconds, well past the fade-in, so the close button is active and can be hit.
    Frames(20);
    // The middle of the object's screen rectangle: with x 100 and width 40 the tap lands at 120.
    const auto centre = [](const engine::SceneObject& object) {
        const engine::Rect area = engine::EventSystem::ScreenRect(object);
        return engine::Vector2{area.x + area.width / 2, area.y + area.height / 2};
    };
    const Card card = Pool()[0];
    ASSERT_TRUE(card.Shown());
    // A corner of the card, away from its close button.
    const engine::Rect area = engine::EventSystem::ScreenRect(*card.object);
    // A null result means the tap meets nothing of the console and is left for the app below. The
    // point lies 10 in from the rectangle's origin on both axes.
    const engine::SceneObject* underCard = engine::EventSystem::Raycast(engine, {area.x + 10, area.y + 10});
    // The name is read only when the comparison fails, and then the pointer is not null. On
    // success the streamed part is not evaluated.
    EXPECT_EQ(underCard, nullptr) << underCard->Name();
    for (const char* name : {"HideButton", "CleanButton"}) {
        const engine::SceneObject& button = Child(Bar(), name);
        // The hit must be the button object itself, not a child lying on top of it.
        EXPECT_EQ(engine::EventSystem::Raycast(engine, centre(button)), &button) << name;
    }
    const engine::SceneObject& close = Child(*card.object, "Close");
    EXPECT_EQ(engine::EventSystem::Raycast(engine, centre(close)), &close);
}
