// The menu navigator over a canvas of five panels: slides, animator switches, popups and direct
// switches through fixed frames, the screens logged, the arrivals and the moves it ignores.

#include "app/home/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/home/SwitchScene.h"
#include "app/home/UIFlowConfig.h"
#include "app/home/UIPanel.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/scenes/SceneUtils.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ResourcesBankFixture.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace Havlora {
namespace {

using namespace ResourcesBankFixture;
using Lines = std::vector<std::string>;
using engine::SceneObject;

constexpr float width = 1080;
constexpr const char* notInList = "Panel is not in list or doesn't exist";

struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return NoProfileID; }
};

// One state and no transitions: the tests check the "in" and "out" flags that the navigator sets,
// not any motion that would follow from them.
std::shared_ptr<const engine::AnimatorController> InOut() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"in", engine::AnimatorParameterType::Bool},
                              {"out", engine::AnimatorParameterType::Bool}};
    controller->states.push_back({"idle", engine::AnimationClip{"idle", 1.0f, true, {}}});
    return controller;
}

// A menu scene: a canvas 1080 wide holding, in list order, "Homepage", "GameSelection" and
// "PicturePanel" (both with "in"/"out" animators), "Shop_new" and "Settings" (outside the screen
// table), each with its panel events traced; the analytics front and a launcher for the scene a
// back move leaves for.
class UIManagerTest : public BankTest {
protected:
    UIManagerTest() {
        engine.Scenes().Register("Start", [](engine::Scene& scene) { scene.CreateObject("Start root"); });
        auto& launcher = engine.CreateObject("Launcher");
        engine.Scenes().KeepAcrossLoads(launcher);
        launcher.AddComponent<TovixCore::SceneUtils>();

        front.InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(),
                             std::make_shared<NoProfile>());
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{width, 1920});
        // The canvas is off while it is built, so the navigator wakes only when a test activates
        // it, with the panel list complete.
        canvas.SetActive(false);
        for (const char* name : {"Homepage", "GameSelection", "PicturePanel", "Shop_new", "Settings"}) {
            auto& panel = canvas.CreateChild(name);
            auto& events = panel.AddComponent<UIPanel>();
            events.InjectBindings(connector, nullptr);
            traces.push_back(events.onPanelAppear.Connect(
                [this, name] { trace.push_back(std::string(name) + " appear"); }));
            traces.push_back(events.onPanelDisapear.Connect(
                [this, name] { trace.push_back(std::string(name) + " hide"); }));
            panels.push_back(&panel);
        }
        // Only panels 1 and 2 get an animator. An animator switch that leaves one of them waits a
        // second; one that leaves another panel finishes at once.
        for (SceneObject* animated : {panels[1], panels[2]}) {
            animated->AddComponent<engine::Animator>(InOut());
        }
        nav = &canvas.AddComponent<UIManager>();
        nav->InjectBindings(connector);
        for (SceneObject* panel : panels) {
            // The list is filled in the order of `panels`, so an index means the same panel in
            // both, and `CurrentScreen()` can be compared with it.
            nav->_screens.push_back(panel->Handle());
        }
    }

    // Waking itself shows the first panel and sends its screen. Both records are emptied here, so
    // a test sees only what its own moves cause.
    void Wake() {
        canvas.SetActive(true);
        trace.clear();
        Screens();
    }

    // Screens sent since the last call.
    Lines Screens() {
        Lines sent;
        // `seenHits` marks how far the client's growing hit list has been read, so a call both
        // returns and consumes the new entries; several tests call it just to discard them.
        for (std::size_t i = seenHits; i < web.ScreenHits().size(); ++i) {
            sent.push_back(web.ScreenHits()[i].screenName);
        }
        seenHits = web.ScreenHits().size();
        return sent;
    }

    // Zero is in place and `width` is the waiting position off the right edge.
    float X(int panel) const { return panels[static_cast<std::size_t>(panel)]->LocalPosition().x; }
    bool Shown(int panel) const { return panels[static_cast<std::size_t>(panel)]->ActiveSelf(); }
    engine::Animator& AnimatorOf(int panel) const {
        return *panels[static_cast<std::size_t>(panel)]->GetComponent<engine::Animator>();
    }
    // The navigator runs one collection when a move arrives and none for a move that is ignored or
    // stopped, so the difference between two readings counts arrivals.
    std::uint64_t Collections() const { return engine.MemoryCollections(); }

    // Which panels are shown, and the current and last panel.
    void ExpectState(const std::vector<bool>& shown, std::int32_t current, std::int32_t last) const {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(panels[i]->ActiveSelf(), shown[i]) << panels[i]->Name();
        }
        EXPECT_EQ(nav->CurrentScreen(), current);
        EXPECT_EQ(nav->LastScreen(), last);
    }

    ::AnalyticsSendEvent& front =
        engine.CreateObject(::AnalyticsSendEvent::ObjectName).AddComponent<::AnalyticsSendEvent>();
    platform::WebAnalyticsClient& web =
        engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
    SceneObject& canvas = engine.CreateObject("Canvas");
    // Index 0 is Homepage, 1 GameSelection, 2 PicturePanel, 3 Shop_new and 4 Settings; the tests
    // use these numbers throughout.
    std::vector<SceneObject*> panels;
    UIManager* nav = nullptr;
    Lines trace;
    std::size_t seenHits = 0;
    std::vector<engine::Subscription> traces;
};

TEST_F(UIManagerTest, WakingShowsTheFirstPanelInPlaceAndWaitsTheOthersOffTheRightEdge) {
    // A position other than the waiting one, to show that waking overrides it.
    panels[3]->SetLocalPosition({5, 5, 0});
    canvas.SetActive(true);
    EXPECT_EQ(nav->StartPosition(), (engine::Vector3{width, 0, 0}));
    EXPECT_EQ(nav->EndPosition(), (engine::Vector3{0, 0, 0}));
    // A last screen of -1 means that no move has been made yet.
    ExpectState({true, false, false, false, false}, 0, -1);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(X(i), width);
    }
    EXPECT_EQ(X(0), 0);
    EXPECT_EQ(Screens(), (Lines{"Home"}));
    EXPECT_TRUE(nav->CanLaunchAnim());
}

TEST_F(UIManagerTest, ScreenNamesFollowTheTableAndHomeNamesAProfileListWithAProfile) {
    struct Case {
        const char* panel;
        const char* screen;
    };
    // The canvas is still inactive here: names are resolved without waking. The match is exact and
    // case-sensitive, so "homepage" gives an empty name, as does "Settings", which has no entry.
    const Case cases[] = {{"GameSelection", "HomeZ_Profile"},
                          {"GameSelection_noProfile", "HomeZ"},
                          {"LocalProfileCreationInGameHome", "CreateProfile_HomeZ"},
                          {"MapMondePanel", "Roadmap"},
                          {"Shop_new", "Shop"},
                          {"PicturePanel", "Photobooth"},
                          {"PreviewPanel", "PicSelected"},
                          {"GalleryPanel", "Gallery"},
                          {"ParentalDashboard", "ParentalDashboard"},
                          {"Settings", ""},
                          {"homepage", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(nav->ScreenName(c.panel), c.screen) << c.panel;
    }
    EXPECT_EQ(nav->ScreenName("Homepage"), "Home") << "no list yet";
    // Only a list with at least one profile changes the home name; a missing list and an empty one
    // both count as no profile.
    connector->list = ProfileList{};
    EXPECT_EQ(nav->ScreenName("Homepage"), "Home") << "an empty list";
    connector->list = ProfileList{Child(7)};
    EXPECT_EQ(nav->ScreenName("Homepage"), "Home_Profile");
}

TEST_F(UIManagerTest, NextPanelSlidesInOverThreeTenthsOfASecondThenHidesTheOldPanelAndArrives) {
    Wake();
    const auto before = Collections();
    // From 1080 to 0 in 0.3 s is 3600 units a second, so a frame of 0.1 s moves the panel by 360:
    // to 720, 360, then 0.
    nav->NextPanel(panels[1]);
    ExpectState({true, true, false, false, false}, 1, 0);
    EXPECT_FALSE(nav->CanLaunchAnim());
    EXPECT_EQ(Screens(), (Lines{"HomeZ_Profile"}));
    EXPECT_EQ(trace, (Lines{"GameSelection appear"})) << "shown where it waits";
    EXPECT_EQ(X(1), width);

    for (const float x : {720.0f, 360.0f}) {
        engine.Tick(0.1f);
        EXPECT_NEAR(X(1), x, 0.01f);
        EXPECT_TRUE(Shown(0)) << "the old panel stays until the new one is in place";
    }
    EXPECT_EQ(Collections(), before);
    engine.Tick(0.1f);
    EXPECT_NEAR(X(1), 0, 1e-3f);
    ExpectState({false, true, false, false, false}, 1, 0);
    EXPECT_EQ(X(0), width) << "the old panel waits off the edge again";
    // The new panel's appear event fires twice, when it is shown and again on arrival, with the
    // old panel's hide in between. Code listening to it must allow for both.
    EXPECT_EQ(trace, (Lines{"GameSelection appear", "Homepage hide", "GameSelection appear"}));
    EXPECT_EQ(Collections(), before + 1);
    EXPECT_TRUE(nav->CanLaunchAnim());
    engine.Run(5, 0.1f);
    EXPECT_EQ(Collections(), before + 1) << "one collection per arrival";
}

TEST_F(UIManagerTest, AFrameLongerThanASlideEndsItInOneStep) {
    Wake();
    nav->NextPanel(panels[3]);
    // At 3600 units a second this frame would cover 1800, more than the 1080 there are, so the
    // step has to be cut off at the end position for x to be exactly 0.
    engine.Tick(0.5f);
    EXPECT_EQ(X(3), 0);
    ExpectState({false, false, false, true, false}, 3, 0);
    EXPECT_EQ(Collections(), 1u);
}

TEST_F(UIManagerTest, BackPanelPutsTheTargetInPlaceAtOnceAndSlidesTheOldPanelOut) {
    Wake();
    nav->NextPanel(panels[3]);
    engine.Tick(0.5f);
    trace.clear();
    Screens();

    nav->BackPanel(panels[0]);
    EXPECT_EQ(X(0), 0);
    ExpectState({true, false, false, true, false}, 0, 3);
    EXPECT_EQ(Screens(), (Lines{"Home"}));
    // The mirror of a forward slide: the old panel goes from 0 to 1080 by 360 a frame while the
    // target already stands in place.
    for (const float x : {360.0f, 720.0f}) {
        engine.Tick(0.1f);
        EXPECT_NEAR(X(3), x, 0.01f);
    }
    engine.Tick(0.1f);
    ExpectState({true, false, false, false, false}, 0, 3);
    EXPECT_NEAR(X(3), width, 1e-3f);
    EXPECT_EQ(trace, (Lines{"Homepage appear", "Shop_new hide", "Homepage appear"}));
    EXPECT_EQ(Collections(), 2u);
}

TEST_F(UIManagerTest, ABackMoveFromTheFirstPanelLeavesForThePreviousSceneOnlyWhenThereIsOne) {
    Wake();
    for (auto back : {&UIManager::BackPanel, &UIManager::BackPanelTimer}) {
        (nav->*back)(panels[2]);
        (nav->*back)(panels[0]);
        engine.Tick(0.1f);
        ExpectState({true, false, false, false, false}, 0, -1);
        EXPECT_TRUE(Screens().empty());
        EXPECT_EQ(engine.Scenes().Active().Name(), canvas.OwningScene()->Name()) << "no previous scene";
    }

    nav->PreviousScene = "Start";
    // Naming a previous scene does not suffice: a move to the current panel is dropped before the
    // scene is considered.
    nav->BackPanel(panels[0]);
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Scenes().Active().Name(), canvas.OwningScene()->Name()) << "the current panel itself";

    // With the first panel current, the given panel is not shown; the move loads the previous
    // scene instead. The navigator belongs to the scene being left, so its state is checked before
    // the frame that changes scenes.
    nav->BackPanelTimer(panels[2]);
    EXPECT_EQ(nav->CurrentScreen(), 0);
    EXPECT_TRUE(Screens().empty());
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Scenes().Active().Name(), "Start");
}

TEST_F(UIManagerTest, AnAnimatorSwitchPlaysTheOldPanelOutForASecondThenShowsTheNewOneIn) {
    Wake();
    nav->GoPanelDirect(panels[1]);
    trace.clear();
    Screens();

    nav->GoPanelTimer(panels[2]);
    EXPECT_EQ(Screens(), (Lines{"Photobooth"}));
    // The indices change at the call, although panel 2 is still hidden; they tell where the move
    // is heading, not what is on screen.
    ExpectState({false, true, false, false, false}, 2, 1);
    EXPECT_TRUE(AnimatorOf(1).GetBool("out"));
    EXPECT_FALSE(AnimatorOf(1).GetBool("in"));
    engine.Run(9, 0.1f);
    EXPECT_FALSE(Shown(2)) << "0.9 s: the old panel still plays out";
    EXPECT_FALSE(nav->CanLaunchAnim());
    // Two frames rather than one: eleven steps of 0.1 s pass the one-second mark clearly, without
    // relying on ten of them summing to exactly 1.
    engine.Run(2, 0.1f);
    ExpectState({false, false, true, false, false}, 2, 1);
    EXPECT_EQ(X(2), 0);
    EXPECT_EQ(X(1), 0) << "hidden where it stood";
    EXPECT_TRUE(AnimatorOf(2).GetBool("in"));
    EXPECT_FALSE(AnimatorOf(2).GetBool("out"));
    EXPECT_TRUE(nav->CanLaunchAnim());
    EXPECT_EQ(trace, (Lines{"PicturePanel appear", "GameSelection hide", "PicturePanel appear"}));
    EXPECT_EQ(Collections(), 2u);
}

TEST_F(UIManagerTest, AnAnimatorSwitchFromAPanelWithoutAnimatorCompletesWithinTheCall) {
    Wake();
    // Homepage has no animator to play out, so there is no wait and no frame has to be run.
    nav->GoPanelTimer(panels[3]);
    ExpectState({false, false, false, true, false}, 3, 0);
    EXPECT_EQ(X(3), 0);
    EXPECT_EQ(Collections(), 1u);
    EXPECT_TRUE(nav->CanLaunchAnim());

    // Left in place by the switch, the panel is found there by a later slide, which ends at once.
    nav->GoPanelTimer(panels[4]);
    nav->NextPanel(panels[3]);
    ExpectState({false, false, false, true, false}, 3, 4);
    EXPECT_EQ(Collections(), 3u);
}

TEST_F(UIManagerTest, APopupOpensOverThePanelAndClosesBackToTheGivenOne) {
    Wake();
    nav->GoPanelOpenPopup(panels[2]);
    // Unlike a switch, the popup leaves the old panel shown, which is why no hide event is
    // expected.
    ExpectState({true, false, true, false, false}, 2, 0);
    EXPECT_EQ(X(2), 0);
    EXPECT_TRUE(AnimatorOf(2).GetBool("in"));
    EXPECT_EQ(Screens(), (Lines{"Photobooth"}));
    engine.Run(9, 0.1f);
    EXPECT_EQ(Collections(), 0u) << "the popup waits its second";
    engine.Run(2, 0.1f);
    EXPECT_EQ(Collections(), 1u);
    EXPECT_EQ(trace, (Lines{"PicturePanel appear", "PicturePanel appear"}));
    EXPECT_TRUE(nav->CanLaunchAnim());

    trace.clear();
    nav->GoPanelClosePopup(panels[0]);
    // Homepage was shown all along; closing makes it current at once, and the popup stays visible
    // for its second of playing out.
    ExpectState({true, false, true, false, false}, 0, 2);
    EXPECT_TRUE(AnimatorOf(2).GetBool("out"));
    EXPECT_FALSE(AnimatorOf(2).GetBool("in"));
    EXPECT_EQ(Screens(), (Lines{"Home"}));
    engine.Run(11, 0.1f);
    ExpectState({true, false, false, false, false}, 0, 2);
    // A single appear event this time, since Homepage needed no activation and is announced only
    // on arrival.
    EXPECT_EQ(trace, (Lines{"PicturePanel hide", "Homepage appear"}));
    EXPECT_EQ(Collections(), 2u);
}

TEST_F(UIManagerTest, AMoveAskedWhileAnotherRunsIsIgnoredWhateverItsKind) {
    using Move = void (UIManager::*)(SceneObject*);
    struct Running {
        const char* name;
        Move start;
        int target;
        int frames; // until it has arrived
    };
    // Three frames of 0.1 s complete a slide of 0.3 s; eleven carry a one-second wait past its
    // end.
    const Running running[] = {{"slide", &UIManager::NextPanel, 1, 3},
                               {"back slide", &UIManager::BackPanel, 1, 3},
                               {"animator switch", &UIManager::GoPanelTimer, 1, 11},
                               {"popup", &UIManager::GoPanelOpenPopup, 3, 11}};
    const Move others[] = {&UIManager::NextPanel,        &UIManager::BackPanel,
                           &UIManager::GoPanelTimer,     &UIManager::BackPanelTimer,
                           &UIManager::GoPanelDirect,    &UIManager::GoPanelOpenPopup,
                           &UIManager::GoPanelClosePopup};
    Wake();
    for (const Running& r : running) {
        SCOPED_TRACE(r.name);
        // Each case from panel 2, whose animator makes the switch wait.
        nav->GoPanelDirect(panels[2]);
        // Read after the direct switch, whose own collection would otherwise be counted.
        const auto before = Collections();
        (nav->*r.start)(panels[static_cast<std::size_t>(r.target)]);
        ASSERT_EQ(nav->CurrentScreen(), r.target);
        for (Move other : others) {
            (nav->*other)(panels[4]);
            EXPECT_EQ(nav->CurrentScreen(), r.target);
            EXPECT_EQ(nav->LastScreen(), 2);
        }
        // If they were not ignored, these two would return to panel 2, the last panel.
        nav->BackLastPanel();
        nav->BackLastPanelTimer();
        EXPECT_EQ(nav->CurrentScreen(), r.target);
        EXPECT_FALSE(Shown(4));
        engine.Run(r.frames, 0.1f);
        EXPECT_EQ(Collections(), before + 1) << "only the first move arrived";
        EXPECT_TRUE(nav->CanLaunchAnim());
        // This also leaves panel 4 current, so the next round's switch to panel 2 is a real move
        // and is not ignored.
        nav->GoPanelDirect(panels[4]);
        EXPECT_EQ(nav->CurrentScreen(), 4) << "the next move is taken once it has arrived";
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIManagerTest, AMoveToTheCurrentPanelIsIgnored) {
    Wake();
    nav->GoPanelDirect(panels[1]);
    Screens();
    trace.clear();
    const auto before = Collections();
    for (auto move :
         {&UIManager::NextPanel, &UIManager::BackPanel, &UIManager::GoPanelTimer, &UIManager::BackPanelTimer,
          &UIManager::GoPanelDirect, &UIManager::GoPanelOpenPopup, &UIManager::GoPanelClosePopup}) {
        (nav->*move)(panels[1]);
        engine.Run(11, 0.1f);
        ExpectState({false, true, false, false, false}, 1, 0);
    }
    EXPECT_EQ(X(1), 0);
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Collections(), before);
}

TEST_F(UIManagerTest, APanelOutsideTheListIsReportedAndChangesNothing) {
    Wake();
    // It shares its name with a listed panel, so it is refused only if panels are matched by
    // object rather than by name.
    SceneObject& stray = engine.CreateObject("GameSelection");
    for (auto move :
         {&UIManager::NextPanel, &UIManager::BackPanel, &UIManager::GoPanelTimer, &UIManager::BackPanelTimer,
          &UIManager::GoPanelDirect, &UIManager::GoPanelOpenPopup, &UIManager::GoPanelClosePopup}) {
        for (SceneObject* panel : {&stray, static_cast<SceneObject*>(nullptr)}) {
            (nav->*move)(panel);
        }
    }
    // Seven moves, each tried with the stray and with null, give 14 reports.
    EXPECT_EQ(log.Errors(), Lines(14, notInList));
    engine.Run(11, 0.1f);
    ExpectState({true, false, false, false, false}, 0, -1);
    EXPECT_TRUE(nav->CanLaunchAnim());
    EXPECT_TRUE(Screens().empty());
    EXPECT_EQ(Collections(), 0u);
}

TEST_F(UIManagerTest, ADirectSwitchHappensInOneCall) {
    Wake();
    nav->GoPanelDirect(panels[3]);
    ExpectState({false, false, false, true, false}, 3, 0);
    EXPECT_EQ(X(3), 0);
    EXPECT_EQ(X(0), 0) << "hidden in place";
    EXPECT_EQ(Screens(), (Lines{"Shop"}));
    EXPECT_EQ(trace, (Lines{"Shop_new appear", "Homepage hide", "Shop_new appear"}));
    EXPECT_EQ(Collections(), 1u);
}

TEST_F(UIManagerTest, BackLastPanelReturnsWhereTheLastMoveLeftAndDoesNothingBeforeOne) {
    Wake();
    // With no last panel (-1) both calls return without logging, although -1 is no valid index.
    nav->BackLastPanel();
    nav->BackLastPanelTimer();
    ExpectState({true, false, false, false, false}, 0, -1);
    EXPECT_TRUE(log.Errors().empty());

    nav->GoPanelDirect(panels[3]);
    nav->GoPanelDirect(panels[4]);
    // The moves went 0, 3, 4, so this returns to 3 and makes 4 the last panel. Just one step is
    // remembered: the next call goes to 4 again, not back to 0.
    nav->BackLastPanel();
    engine.Run(3, 0.1f);
    ExpectState({false, false, false, true, false}, 3, 4);
    nav->BackLastPanelTimer();
    ExpectState({false, false, false, false, true}, 4, 3);
}

TEST_F(UIManagerTest, ForcingTheCurrentPanelChangesOnlyWhichPanelTheNextMoveLeaves) {
    Wake();
    nav->forceCurrentScreen(panels[3]);
    // Panel 0 remains shown and the last panel is still -1: forcing writes the current index
    // alone.
    ExpectState({true, false, false, false, false}, 3, -1);
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Collections(), 0u);

    panels[3]->SetActive(true);
    trace.clear();
    nav->GoPanelDirect(panels[1]);
    // The move leaves the forced panel 3, so Homepage is not hidden and two panels end up shown.
    ExpectState({true, true, false, false, false}, 1, 3);
    EXPECT_EQ(trace, (Lines{"GameSelection appear", "Shop_new hide", "GameSelection appear"}));
}

TEST_F(UIManagerTest, StoppingAMoveWithTheNavigatorReleasesTheNextMove) {
    Wake();
    nav->GoPanelOpenPopup(panels[1]);
    // Disabling drops the pending arrival and frees the navigator in the same call; a busy state
    // left behind would block later moves.
    nav->SetEnabled(false);
    EXPECT_TRUE(nav->CanLaunchAnim());
    engine.Run(11, 0.1f);
    EXPECT_EQ(Collections(), 0u) << "the stopped move never arrives";
    nav->SetEnabled(true);
    nav->GoPanelDirect(panels[3]);
    EXPECT_EQ(nav->CurrentScreen(), 3);
    EXPECT_EQ(Collections(), 1u);
}

TEST_F(UIManagerTest, AnAppearEventMayStartTheNextMove) {
    Wake();
    auto chain = panels[3]->GetComponent<UIPanel>()->onPanelAppear.Connect([this] {
        // The event fires when the slide starts and when it ends. The first time the navigator is
        // busy; the second time it must already be free, or this chained move would be ignored.
        if (nav->CurrentScreen() == 3 && nav->CanLaunchAnim()) {
            nav->GoPanelDirect(panels[4]);
        }
    });
    nav->NextPanel(panels[3]);
    EXPECT_EQ(nav->CurrentScreen(), 3) << "not while the slide runs";
    engine.Run(3, 0.1f);
    ExpectState({false, false, false, false, true}, 4, 3);
    EXPECT_EQ(Collections(), 2u);
}

TEST_F(UIManagerTest, APanelDestroyedOnItsWayInEndsTheSlideAndFreesTheNextMove) {
    Wake();
    nav->NextPanel(panels[3]);
    // The current index had already moved to 3, so the navigator has to set it back to 0 when it
    // finds the panel gone. Otherwise the next move would try to leave a destroyed panel and
    // Homepage would stay shown.
    engine.Destroy(*panels[3]);
    engine.Run(2, 0.1f);
    EXPECT_TRUE(nav->CanLaunchAnim());
    EXPECT_EQ(Collections(), 0u) << "nothing arrived";
    EXPECT_EQ(nav->CurrentScreen(), 0) << "the panel it was to replace stays the current one";
    EXPECT_TRUE(Shown(0));
    nav->GoPanelDirect(panels[4]);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(4));
    EXPECT_EQ(nav->LastScreen(), 0);
    EXPECT_EQ(Collections(), 1u);
}

TEST_F(UIManagerTest, ANavigatorWithoutPanelsWakesQuietlyAndReportsEveryMove) {
    // Cleared before waking, since waking reads the list. The current index is 0 even so, which
    // means that it does not prove a panel exists.
    nav->_screens.clear();
    Wake();
    EXPECT_EQ(nav->CurrentScreen(), 0);
    EXPECT_TRUE(Screens().empty());
    nav->NextPanel(panels[1]);
    EXPECT_EQ(log.Errors(), (Lines{notInList}));
    EXPECT_EQ(nav->CurrentScreen(), 0);
    EXPECT_EQ(nav->LastScreen(), -1);
}

// A panel's buttons moving through the navigator among their parents.
TEST_F(UIManagerTest, FlowButtonsMoveToTheirConfiguredPanels) {
    Wake();
    Lines infos;
    auto heard = engine.onReport.Connect([&infos](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Info) {
            infos.push_back(text);
        }
    });
    // The button sits below a panel so that a search through its parents reaches the navigator on
    // the canvas.
    auto& flow = panels[0]->CreateChild("Buttons").AddComponent<UIFlowConfig>();
    flow.Validation();
    flow.Cancel(false);
    EXPECT_EQ(nav->CurrentScreen(), 0) << "no targets";

    flow.SetNextPanel(panels[3]);
    flow.SetCancelNextPanel(panels[1]);
    flow.Validation();
    EXPECT_EQ(nav->CurrentScreen(), 3);
    engine.Run(3, 0.1f);

    auto& inner = panels[3]->CreateChild("Buttons").AddComponent<UIFlowConfig>();
    // Set directly rather than through the setter, so no "set cancel next" line is added to
    // `infos`.
    inner._nextpanelIfCancel = panels[0]->Handle();
    inner.Cancel(true);
    // With `true` the target is in place at once; with `false`, as below, it starts at the right
    // edge.
    EXPECT_EQ(X(0), 0) << "a back slide";
    engine.Run(3, 0.1f);
    ExpectState({true, false, false, false, false}, 0, 3);
    flow.Cancel(false);
    EXPECT_EQ(nav->CurrentScreen(), 1);
    EXPECT_EQ(X(1), width) << "a forward slide";
    // The earlier `Validation` without a target left no line, and `Cancel` logs nothing in either
    // direction.
    EXPECT_EQ(infos, (Lines{"set next", "set cancel next", "Validation"}));

    auto& orphan = engine.CreateObject("Loose").AddComponent<UIFlowConfig>();
    orphan.SetNextPanel(panels[2]);
    orphan.Validation();
    orphan._nextpanelIfCancel = panels[2]->Handle();
    orphan.Cancel(true);
    EXPECT_EQ(infos.back(), "Validation") << "logged without a navigator too";
    EXPECT_EQ(nav->CurrentScreen(), 1);
}

TEST_F(UIManagerTest, SwitchSceneLoadsTheNamedScene) {
    auto& button = engine.CreateObject("Play").AddComponent<SwitchScene>();
    button.LaunchScene("Start");
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Scenes().Active().Name(), "Start");
}

} // namespace
} // namespace Havlora
