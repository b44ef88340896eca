// The map panel as the home scene builds it, driven by taps through frames: into a world, its
// mask icons and their lock bubbles, and back.

#include "app/map/MapPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "app/map/MapFixture.h"
#include "app/map/UIMaskIconGenerator.h"
#include "engine/ui/Text.h"

namespace {

using namespace TovixApp;
using namespace TovixApp::MapFixture;

class MapPanelTest : public MapSceneTest {
protected:
    // Usable once the panel is built, even while the interface is hidden, as the first check of
    // the test shows.
    engine::SceneObject& Details() const {
        return *panel->FindChild(MapPanel::WorldUIName)->FindChild(MapPanel::DetailsName);
    }
    engine::SceneObject& Slot(int k) const {
        return *Details().FindChild("Masks")->FindChild("Slot" + std::to_string(k));
    }
    // Read from the icon's own image, which is switched off while the mask is locked.
    bool Won(int k) const { return Slot(k).GetComponent<engine::Image>()->Enabled(); }
    UIMaskIconGenerator& Icons() const { return *Details().GetComponent<UIMaskIconGenerator>(); }
};

TEST_F(MapPanelTest, AnOpenedWorldShowsItsMasksAndALockedMaskOpensItsBubbleUntilATouchElsewhere) {
    // Slots follow the order of the world's masks, so a1 and a3 light slots 0 and 2, and slots 1,
    // 3 and 4 stay locked.
    SetRecord(0, {"a1", "a3"}, {1, 1}, {"a2", "a4", "a5"});
    BuildPanel();
    // Three seconds, so the automatic scroll is over before the island's centre is read for the
    // tap.
    engine.Run(30, frame);
    EXPECT_FALSE(Details().ActiveInHierarchy());

    Tap(CentreOf(*World(0).FindChild("Island")));
    // One second covers the press animation and the zoom that opens the details.
    engine.Run(10, frame);
    ASSERT_TRUE(Details().ActiveInHierarchy());
    EXPECT_EQ(Details().FindChild("Title")->GetComponent<engine::Text>()->text, "World 1");
    EXPECT_TRUE(Won(0));
    EXPECT_FALSE(Won(1));
    EXPECT_TRUE(Won(2));
    EXPECT_FALSE(Won(3));
    EXPECT_FALSE(Won(4));
    EXPECT_EQ(Slot(0).GetComponent<engine::Image>()->sprite->Name(), "Sprites/Masks/a1");

    // A won mask's lock is off and takes no taps.
    Tap(CentreOf(Slot(0)));
    EXPECT_TRUE(Icons().pop.expired());
    Tap(CentreOf(Slot(1)));
    // The shared pointer keeps the bubble readable after the scene destroys it, which the check
    // after the next tap needs.
    auto bubble = Icons().pop.lock();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->Name(), "MaskBubbleRight");
    EXPECT_EQ(bubble->Parent(), Details().FindChild("Masks")) << "made in the slot, moved up to the row";
    // This one tap does two things: it is a touch outside the first bubble and it opens another,
    // to the left for the last slot.
    Tap(CentreOf(Slot(4)));
    EXPECT_TRUE(bubble->IsDestroyed());
    bubble = Icons().pop.lock();
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->Name(), "MaskBubbleLeft");
    Tap({5, 5});
    EXPECT_TRUE(bubble->IsDestroyed());

    Tap(CentreOf(*Details().FindChild(MapPanel::BackButtonName)));
    EXPECT_FALSE(Details().ActiveInHierarchy());
    // The other worlds are hidden while one is zoomed, so this shows that the map is back.
    EXPECT_TRUE(World(1).ActiveSelf());
}

} // namespace
