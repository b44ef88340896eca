// A menu panel's events when it is shown and hidden, over the real save of finished games.

#include "app/home/UIPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bridge/backend/fake/FakeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/stores/FakePictureLoader.h"

namespace Havlora {
namespace {

using namespace ResourcesBankFixture;
using Lines = std::vector<std::string>;

// A fake backend whose answer about parental consent the test sets through a plain flag.
class ConsentBackend : public Detail::FakeBackendServices {
public:
    using FakeBackendServices::FakeBackendServices;
    bool IsWaitingForParentalConsent() override { return waiting; }
    bool waiting = false;
};

class UIPanelTest : public BankTest {
protected:
    UIPanelTest() {
        bank = &Make(ItemConfigFixture::ThreeWorlds(), ItemConfigFixture::Content({"m1"}));
        // The panel is added while its object is inactive, so that it raises nothing before its
        // bindings are injected and the listeners below are connected.
        object.SetActive(false);
        panel = &object.AddComponent<UIPanel>();
        panel->InjectBindings(connector, backend);
        // Every event is paired with a short label, so a test can compare the order of raised
        // events as a list of words.
        const std::pair<engine::Event<>*, const char*> events[] = {
            {&panel->onPanelAppear, "appear"},
            {&panel->onPanelDisapear, "hide"},
            {&panel->OnEnableWithConnection, "enable connected"},
            {&panel->OnEnableWithoutConnection, "enable offline"},
            {&panel->OnDisableWithConnection, "disable connected"},
            {&panel->OnDisableWithoutConnection, "disable offline"},
            {&panel->OnWaitingForParentalConsent, "consent awaited"},
            {&panel->OnNoWaitingForParentalConsent, "consent not awaited"},
            {&panel->OnFirstGameAppear, "first game appear"},
            {&panel->OnFirstGameDisapear, "first game hide"},
        };
        for (const auto& [event, name] : events) {
            // The label is copied into the lambda, as it must outlive this loop, and the
            // subscription is kept for the life of the fixture.
            subscriptions.push_back(
                event->Connect([this, line = std::string(name)] { trace.push_back(line); }));
        }
    }

    // Writes the number of finished games for level 1 into the save of whichever profile is
    // current, so the connector's current child has to be chosen first. The at() call throws if
    // the save has no such level.
    void Finish(std::int32_t games) {
        GameData data = bank->LoadForCurrentProfile();
        data.Levels.at(1).NbFinishedGame = games;
        bank->SaveForCurrentProfile(data);
    }

    // What showing and then hiding the panel raised.
    std::pair<Lines, Lines> ShowAndHide() {
        // The trace is emptied before each half, so the first list holds only what showing raised
        // and the second only what hiding raised.
        trace.clear();
        object.SetActive(true);
        Lines shown = trace;
        trace.clear();
        object.SetActive(false);
        return {shown, trace};
    }

    std::shared_ptr<ProfileFactory> factory =
        std::make_shared<ProfileFactory>(std::make_shared<game_test::FakePictureLoader>());
    std::shared_ptr<ConsentBackend> backend = std::make_shared<ConsentBackend>(factory, engine);
    ResourcesBank* bank = nullptr;
    engine::SceneObject& object = engine.CreateObject("GameSelection");
    UIPanel* panel = nullptr;
    Lines trace;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(UIPanelTest, ConnectionAndConsentVariantsFollowTheProfileAndTheLocalAccountFlag) {
    enum class Held { None, Local, Remote };
    struct Case {
        Held held;
        bool ignoreLocal;
        bool waiting;
        const char* enable;
        const char* disable;
    };
    // The local-account flag matters for the local profile only: it turns "connected" into
    // "offline" there, while a remote child stays connected and having no profile is offline
    // either way. The consent answer is independent of both, which the second row shows by
    // awaiting consent with no profile.
    const Case cases[] = {
        {Held::None, false, false, "enable offline", "disable offline"},
        {Held::None, true, true, "enable offline", "disable offline"},
        {Held::Local, false, true, "enable connected", "disable connected"},
        {Held::Local, true, false, "enable offline", "disable offline"},
        {Held::Remote, false, false, "enable connected", "disable connected"},
        {Held::Remote, true, true, "enable connected", "disable connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.enable) + (c.ignoreLocal ? " ignoring local" : "") +
                     (c.waiting ? " waiting" : ""));
        connector->current = c.held == Held::None    ? nullptr
                             : c.held == Held::Local ? Child(Profile::LocalProfileID)
                                                     : Child(42);
        // The list is kept in step with the current profile: one entry, or empty when there is
        // none.
        connector->list = connector->current ? ProfileList{connector->current} : ProfileList{};
        panel->ignoreIfLocalAccount = c.ignoreLocal;
        backend->waiting = c.waiting;
        const auto [shown, hidden] = ShowAndHide();
        // No game has been finished in any of these cases, so the first-game event is raised each
        // time, ahead of the general appear event; connection and consent follow in that order.
        EXPECT_EQ(shown, (Lines{"first game appear", "appear", c.enable,
                                c.waiting ? "consent awaited" : "consent not awaited"}));
        EXPECT_EQ(hidden, (Lines{"first game hide", "hide", c.disable})) << "no consent event on hiding";
    }
}

TEST_F(UIPanelTest, FinishedGamesAreCountedFromTheSaveEachTimeThePanelIsShown) {
    connector->current = Child(42);
    connector->list = ProfileList{connector->current, Child(43)};
    // Child 42 is current here, so the two games go to that child's save and child 43 stays at
    // none.
    Finish(2);
    auto [shown, hidden] = ShowAndHide();
    EXPECT_EQ(panel->NbGames, 2);
    EXPECT_EQ(shown, (Lines{"appear", "enable connected", "consent not awaited"}))
        << "a child who has played gets no first-game content, even on the first showing";
    EXPECT_EQ(hidden, (Lines{"hide", "disable connected"}));

    connector->current = connector->list->back(); // a child who has not played yet
    std::tie(shown, hidden) = ShowAndHide();
    // The count is read again on each showing: after the 2 of the other child it must fall back to
    // 0 and not keep the old value.
    EXPECT_EQ(panel->NbGames, 0);
    EXPECT_EQ(shown.front(), "first game appear");
    EXPECT_EQ(hidden.front(), "first game hide");

    object.SetActive(true);
    Finish(1); // while shown: the hiding pairs with what the showing raised
    trace.clear();
    object.SetActive(false);
    // One game is saved by now, but the panel showed its first-game content earlier and has to
    // hide it. The choice made on showing is kept until hiding; counting again here would leave
    // that content on screen.
    EXPECT_EQ(trace.front(), "first game hide");
    std::tie(shown, hidden) = ShowAndHide();
    // Only the next showing picks up the saved game, and with it the first-game event disappears.
    EXPECT_EQ(panel->NbGames, 1);
    EXPECT_EQ(shown.front(), "appear");
}

TEST_F(UIPanelTest, CallEventRaisesOnlyTheAppearEvent) {
    trace.clear();
    // The object is inactive at this point, so the one event comes from the call itself and no
    // connection, consent or first-game event joins it.
    panel->CallEvent();
    EXPECT_EQ(trace, (Lines{"appear"}));
}

} // namespace
} // namespace Havlora
