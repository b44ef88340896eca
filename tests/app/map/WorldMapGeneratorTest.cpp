// The world map built over the real game save: one island per world in map order with its lock,
// the automatic scroll to the last unlocked island and the unlock animation played once.

#include "app/map/WorldMapGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/IslandTemplate.h"
#include "app/map/MapFixture.h"
#include "app/map/UIWorldMapButton.h"
#include "app/map/WorldEmbedConfig.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

namespace {

using namespace TovixApp;
using namespace TovixApp::MapFixture;

class WorldMapGeneratorTest : public MapSceneTest {
protected:
    std::string TextOf(std::size_t k, const char* child) const {
        return Island(k).FindChild(child)->GetComponent<engine::Text>()->text;
    }
    UIPanelSlideByGesture& Slide() const { return *Map().Object().GetComponent<UIPanelSlideByGesture>(); }
    // True only if the picture has the unlock child, that child is active and the animator is in
    // the unlock state, so a picture that merely contains the glow does not count. The world must
    // have a picture.
    bool Unlocking(std::size_t k) const {
        engine::SceneObject* glow = Picture(k)->FindChild(IslandTemplate::UnlockChildName);
        const auto* animator = Picture(k)->GetComponent<engine::Animator>();
        return glow != nullptr && glow->ActiveSelf() && animator != nullptr &&
               animator->CurrentStateInfo().name == IslandTemplate::UnlockState;
    }
};

TEST_F(WorldMapGeneratorTest, IslandsStandInMapOrderWithTheirTitlesAndTheLocksOfTheSave) {
    // Winning W1 opens W2, which leaves W3, index 2, as the only locked world.
    WinWorlds(1);
    BuildPanel();
    ASSERT_EQ(Map().generateWorlds_.size(), 3u);
    const char* titles[] = {"Forest", "Sea", "Sky"};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string name = "W" + std::to_string(k + 1);
        SCOPED_TRACE(name);
        // Worlds stand one spacing apart from the start height: the third is at StartY + 2 x
        // Spacing.
        EXPECT_FLOAT_EQ(World(k).GetComponent<engine::RectTransform>()->anchoredPosition.y,
                        MapPanel::StartY + static_cast<float>(k) * MapPanel::Spacing);
        EXPECT_EQ(World(k).GetComponent<WorldEmbedConfig>()->config.levelName, name);
        EXPECT_EQ(TextOf(k, "Name"), name);
        EXPECT_EQ(TextOf(k, "Title"), titles[k]);
        const bool locked = k == 2;
        ASSERT_NE(Picture(k), nullptr);
        // The name tells which of the two files was used: W1_island for an open world,
        // W3_island_lock for the locked one.
        EXPECT_EQ(Picture(k)->Name(), name + (locked ? "_island_lock" : "_island"));
        EXPECT_EQ(Island(k).FindChild("Contener")->Children().size(), 1u)
            << "the unlocked picture is replaced";
        EXPECT_EQ(World(k).FindChild("Signpost")->GetComponent<engine::Image>()->sprite->Name(),
                  locked ? "Sprites/Map/signpost_lock" : "Sprites/Map/signpost");
        const auto& press = *Island(k).GetComponent<UIWorldMapButton>();
        // The island's button and its hit box are opposites: an open world takes the press on the
        // button, a locked one on the hit box, so a tap has one receiver.
        EXPECT_EQ(press.interactable, !locked);
        EXPECT_EQ(press.Enabled(), !locked);
        const auto hitBox = Behaviour(k).HitBox.lock();
        EXPECT_EQ(hitBox->Enabled(), locked) << "a locked island's hit box takes the taps";
        EXPECT_TRUE(hitBox->interactable);
        // Nothing was announced in the settings, so even the newly opened W2 stands still.
        EXPECT_FALSE(Unlocking(k));
    }
}

TEST_F(WorldMapGeneratorTest, TheMapScrollsToTheLastUnlockedIsland) {
    // With won worlds complete, the last open one has index won. The loop stops at 2 because there
    // is no fourth world to open.
    for (std::size_t won = 0; won < 3; ++won) {
        SCOPED_TRACE(won);
        // The first round runs on the save as the fixture made it, where only W1 is open and the
        // offset is 0.
        if (won > 0) {
            WinWorlds(won);
        }
        BuildPanel();
        // n unlocked islands: the offset of the last from the first, (n - 1) x spacing.
        EXPECT_FLOAT_EQ(Slide().directionAuto.y, -static_cast<float>(won) * MapPanel::Spacing);
        EXPECT_TRUE(Slide().autoScroll);
        // Six seconds, enough to let the longest scroll, two spacings, come to rest.
        engine.Run(60, frame);
        EXPECT_FLOAT_EQ(Map().Object().GetComponent<engine::RectTransform>()->anchoredPosition.y,
                        -static_cast<float>(won) * MapPanel::Spacing);
    }
}

TEST_F(WorldMapGeneratorTest, ANewlyUnlockedWorldPlaysItsUnlockOnceAndOnlyWhenItIsOpen) {
    WinWorlds(1);
    // The key announces a world by its level name; W2 is open here thanks to the win of W1.
    engine.Settings().SetString(ResourcesBank::NewWorldUnlockedKey, "W2");
    BuildPanel();
    EXPECT_FALSE(Unlocking(0));
    EXPECT_TRUE(Unlocking(1));
    // The build removes the key, and this is what keeps the next build from playing the animation
    // again.
    EXPECT_FALSE(engine.Settings().HasKey(ResourcesBank::NewWorldUnlockedKey));
    BuildPanel();
    EXPECT_FALSE(Unlocking(1)) << "the key went with the first build";

    // Announced but still locked: the lock picture, without its unlock.
    engine.Settings().SetString(ResourcesBank::NewWorldUnlockedKey, "W3");
    BuildPanel();
    EXPECT_EQ(Picture(2)->Name(), "W3_island_lock");
    EXPECT_EQ(Picture(2)->FindChild(IslandTemplate::UnlockChildName), nullptr);
    // The announcement is used up even though nothing could be played for it.
    EXPECT_FALSE(engine.Settings().HasKey(ResourcesBank::NewWorldUnlockedKey));
}

TEST_F(WorldMapGeneratorTest, AWorldWithoutIslandFilesHasNoPictureAndTheOthersStillStand) {
    // Only the open picture of W1 goes. Its lock picture is still in the folder and must not be
    // shown in its place.
    std::filesystem::remove(folder.Path() / "assets" / (bank->GameLevels()[0].getRepresentation() + ".json"));
    BuildPanel();
    EXPECT_EQ(Picture(0), nullptr);
    // Nothing is won in this test, so W2 is still locked and shows its lock picture.
    EXPECT_EQ(Picture(1)->Name(), "W2_island_lock");
    EXPECT_EQ(Map().generateWorlds_.size(), 3u);
}

} // namespace
