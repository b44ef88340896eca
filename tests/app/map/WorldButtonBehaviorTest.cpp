// Island presses with their 20-pixel guard, the zoom into an island and back, and a locked
// island's lock popup, driven by the pointer through frames on the built map panel.

#include "app/map/WorldButtonBehavior.h"

#include <gtest/gtest.h>

#include <string>

#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/MapFixture.h"
#include "app/map/UIMaskIconGenerator.h"
#include "app/map/UIWorldMapButton.h"
#include "engine/animation/Animator.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

namespace {

using namespace TovixApp;
using namespace TovixApp::MapFixture;

// W1 won, so W1 and W2 are open and W3 locked; the map has scrolled to W2.
class WorldButtonBehaviorTest : public MapSceneTest {
protected:
    WorldButtonBehaviorTest() {
        WinWorlds(1);
        BuildPanel();
        engine.Run(30, frame);
        selections = Map().OnSelectedIsland.Connect([this] { ++selected; });
    }

    // Down at the island's centre, moved by `by` on the next frame, released on the one after.
    void PressIsland(std::size_t k, Vector2 by = {}) {
        const Vector2 at = CentreOf(Island(k));
        Press(at);
        engine.GetInput().MovePointer({at.x + by.x, at.y + by.y});
        engine.Tick(frame);
        Release({at.x + by.x, at.y + by.y});
    }
    std::string PanelState() const {
        return panel->GetComponent<engine::Animator>()->CurrentStateInfo().name;
    }
    engine::Vector2 Anchored(std::size_t k) const {
        return World(k).GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    engine::SceneObject& Details() const {
        return *panel->FindChild(MapPanel::WorldUIName)->FindChild(MapPanel::DetailsName);
    }
    UIPanelSlideByGesture& Slide() const { return *Map().Object().GetComponent<UIPanelSlideByGesture>(); }

    int selected = 0;
    engine::Subscription selections;
};

TEST_F(WorldButtonBehaviorTest, APressNeedsThePointerWithin20PixelsOfWhereItWentDown) {
    struct Case {
        Vector2 moved;
        bool presses;
    };
    for (const Case& c : {Case{{21, 0}, false}, Case{{12, 16}, true}, Case{{0, -20}, true}}) {
        SCOPED_TRACE(testing::Message() << c.moved.x << "," << c.moved.y);
        selected = 0;
        PressIsland(0, c.moved);
        EXPECT_EQ(selected, c.presses ? 1 : 0);
        if (c.presses) {
            // The graphic no longer catches the pointer: no second press.
            PressIsland(0);
            EXPECT_EQ(selected, 1);
            engine.Run(10, frame);
            Map().BackToMapView();
            engine.Run(10, frame);
        }
    }
}

TEST_F(WorldButtonBehaviorTest, AClickWhileThePointerDragsDoesNotPress) {
    // The island follows drags itself, so the click still comes, marked as dragging.
    Island(1).AddComponent<engine::EventTrigger>().AddEntry(engine::EventTriggerType::Drag);
    PressIsland(1, {15, 0});
    EXPECT_EQ(selected, 0);
    PressIsland(1, {5, 0});
    EXPECT_EQ(selected, 1);
}

TEST_F(WorldButtonBehaviorTest, APressedIslandZoomsInToTheSelectedAreaAndBackToItsPlace) {
    const Vector2 onMap = Anchored(1);
    PressIsland(1);
    EXPECT_EQ(selected, 1);
    // The press animation releases, and the zoom starts; the panel's animator follows.
    engine.Run(4, frame);
    auto& behaviour = Behaviour(1);
    ASSERT_TRUE(behaviour.isWorldActive);
    EXPECT_EQ(World(1).Parent(), panel->FindChild(MapPanel::SelectedWorldAreaName));
    EXPECT_FALSE(World(0).ActiveSelf());
    EXPECT_FALSE(World(2).ActiveSelf());
    EXPECT_FALSE(Slide().Enabled()) << "the map is locked";
    EXPECT_EQ(PanelState(), "Zoomed");
    EXPECT_FALSE(Island(1).GetComponent<UIWorldMapButton>()->Enabled());
    // The detail interface shows the world's masks and number.
    EXPECT_TRUE(Details().ActiveSelf());
    EXPECT_EQ(Details().FindChild("Title")->GetComponent<engine::Text>()->text, "World 2");

    // Frames of 0.3 s overshoot the 0.5 s: the second lands exactly, 2000 x 0.5 + 350 up.
    engine.Run(2, 0.3f);
    EXPECT_FALSE(behaviour.isWorldActive);
    EXPECT_EQ(Anchored(1), (Vector2{0, 1350}));

    Tap(CentreOf(*Details().FindChild(MapPanel::BackButtonName)));
    EXPECT_EQ(PanelState(), "Map");
    EXPECT_EQ(World(1).Parent(), &Map().Object());
    EXPECT_TRUE(World(0).ActiveSelf());
    EXPECT_TRUE(World(2).ActiveSelf());
    EXPECT_TRUE(Slide().Enabled());
    EXPECT_FALSE(Details().ActiveSelf());
    engine.Run(2, 0.3f);
    EXPECT_EQ(Anchored(1), onMap);

    // Open again, it can be pressed again.
    PressIsland(1);
    EXPECT_EQ(selected, 2);
}

TEST_F(WorldButtonBehaviorTest, PlayMakesTheZoomedWorldTheWorldOfPlayAndBackDoesNothingOnTheMap) {
    Map().BackToMapView();
    EXPECT_TRUE(World(0).ActiveSelf());
    PressIsland(0);
    engine.Run(10, frame);
    Tap(CentreOf(*Details().FindChild(MapPanel::PlayButtonName)));
    ASSERT_TRUE(bank->WorldConfig().has_value());
    EXPECT_EQ(bank->WorldConfig()->levelName, "W1");
}

TEST_F(WorldButtonBehaviorTest, ALockedIslandsHitBoxOpensALockPopupThatASecondTapReplaces) {
    const Vector2 hitBox = CentreOf(Island(2));
    Tap(hitBox);
    EXPECT_EQ(selected, 0) << "a locked island is not selected";
    auto first = Behaviour(2).pop.lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), &World(2));
    EXPECT_FLOAT_EQ(first->localScale.x, 1.4f);
    EXPECT_TRUE(Behaviour(2).HitBox.lock()->Object().GetComponent<engine::Image>()->raycastTarget);

    Tap(hitBox);
    auto second = Behaviour(2).pop.lock();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsDestroyed());

    Tap(CentreOf(*second));
    EXPECT_FALSE(second->IsDestroyed()) << "a touch on the popup keeps it";
    Tap({10, 10});
    EXPECT_TRUE(second->IsDestroyed());
    first.reset();
    second.reset();
    EXPECT_TRUE(Behaviour(2).pop.expired());
}

} // namespace
