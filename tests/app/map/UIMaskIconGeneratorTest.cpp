// The mask icons of an opened world over the real game save, and the lock bubbles that close at
// the next touch outside them.

#include "app/map/UIMaskIconGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/map/MapFixture.h"
#include "app/map/UIminiPopup.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace {

using namespace TovixApp;
using namespace TovixApp::MapFixture;

// Four slots in a row, each with its icon, a lock and a count badge, and the panel's title.
class UIMaskIconGeneratorTest : public MapTest {
protected:
    // Builds by hand what the generator needs, without the real map panel: its slots, the title
    // text and the two bubble prefabs are all filled in here.
    UIMaskIconGeneratorTest() {
        panel = &Box(*canvas, "WorldPanel", {0, 0}, {1000, 1000});
        row = &Box(*panel, "Row", {0, -200}, {800, 200});
        icons = &panel->AddComponent<UIMaskIconGenerator>();
        for (int k = 0; k < 4; ++k) {
            // Centres stand 200 apart and even about the middle of the row: -300, -100, 100 and
            // 300 for k from 0 to 3.
            auto& slot = Box(*row, "Slot" + std::to_string(k), {-300.0f + 200.0f * k, 0}, {150, 150});
            slot.AddComponent<engine::Image>();
            Box(slot, "Lock", {0, 0}, {50, 50}).AddComponent<engine::Image>();
            auto& badge = Box(slot, "Badge", {50, 50}, {40, 40});
            badge.AddComponent<engine::RawImage>();
            Box(badge, "Count", {0, 0}, {40, 40}).AddComponent<engine::Text>();
            // The same slot goes into both lists, so index k means the same object to the test and
            // to the generator.
            slots.push_back(&slot);
            icons->Slots.push_back(slot.Handle());
        }
        auto& title = Box(*panel, "Title", {0, 400}, {600, 100});
        auto& text = title.AddComponent<engine::Text>();
        title.AddComponent<LocalizedTextItem>(MapPanel::WorldWordKey);
        icons->levelText = text.WeakFromThis<engine::Text>();
        icons->popupLockedRight = Bubble("BubbleRight", true);
        icons->popupLockedLeft = Bubble("BubbleLeft", true);
        // Gives the new components their first frame before a test calls the generator.
        engine.Tick(frame);
    }

    // The prefab can run long after this call, so it captures name and mustKill by value. The
    // bubble's centre hangs 150 above its parent's. The tests below show both settings: with
    // mustKill a closed bubble is destroyed, without it the bubble is only hidden.
    static engine::Prefab Bubble(std::string name, bool mustKill) {
        return [name, mustKill](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& bubble = Box(parent, name, {0, 150}, {200, 100});
            bubble.AddComponent<engine::Image>();
            // Set before any frame runs on the new popup; one made without it hides itself in its
            // first frame.
            bubble.AddComponent<UIminiPopup>().mustKill = mustKill;
            return bubble;
        };
    }

    // All that a slot shows, in one value, so a single comparison covers it. The stream operator
    // makes a failure readable: a won b1 prints as Sprites/Masks/b1 icon ''.
    struct Shown {
        std::string sprite;
        bool icon;
        bool lock;
        bool badge;
        std::string count;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
            return out << s.sprite << (s.icon ? " icon" : "") << (s.lock ? " lock" : "")
                       << (s.badge ? " badge" : "") << " '" << s.count << "'";
        }
    };
    // Icon and lock are read from their images' enabled flag, the badge from its object's own
    // active flag. The count is read even when the badge is off, so a text left on a hidden badge
    // shows up here too. An image without a sprite gives an empty name.
    Shown SlotShows(int k) const {
        const engine::SceneObject& slot = *slots[k];
        const auto* image = slot.GetComponent<engine::Image>();
        const auto& badge = *slot.FindChild("Badge");
        return {image->sprite ? image->sprite->Name() : "", image->Enabled(),
                slot.FindChild("Lock")->GetComponent<engine::Image>()->Enabled(), badge.ActiveSelf(),
                badge.FindChild("Count")->GetComponent<engine::Text>()->text};
    }
    // A slot's control, where its bubble opens.
    engine::SceneObject& Position(int k) const { return *slots[k]->FindChild("Lock"); }
    std::string Title() const { return icons->levelText.lock()->text; }
    // Every file of the data folder, names and bytes.
    std::string SavedFiles() const {
        // Paths are part of the text, so a file added, removed or renamed changes the result as
        // well as a changed byte. Binary mode keeps line ends as they are stored.
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                all += entry.path().string() + ":" +
                       std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) +
                       "\n";
            }
        }
        return all;
    }

    engine::SceneObject* panel = nullptr;
    engine::SceneObject* row = nullptr;
    UIMaskIconGenerator* icons = nullptr;
    std::vector<engine::SceneObject*> slots;
};

TEST_F(UIMaskIconGeneratorTest, WonMasksShowTheirIconsAndCountsTheOthersALockAndTheTitleTheWorldsNumber) {
    // b3 is in neither list; b5 has no slot.
    SetRecord(1, {"b1", "b2"}, {1, 1}, {"b4", "b5"});
    icons->GenerateIcons(bank->GameLevels()[1]);
    // A count of 1 leaves the badge off and its text empty.
    EXPECT_EQ(SlotShows(0), (Shown{"Sprites/Masks/b1", true, false, false, ""}));
    EXPECT_EQ(SlotShows(1), (Shown{"Sprites/Masks/b2", true, false, false, ""}));
    // A mask that the record does not mention is shown as locked, like one listed as unavailable.
    EXPECT_EQ(SlotShows(2), (Shown{"Sprites/Masks/b3", false, true, false, ""}));
    EXPECT_EQ(SlotShows(3), (Shown{"Sprites/Masks/b4", false, true, false, ""}));
    EXPECT_EQ(Title(), "World 2");
}

TEST_F(UIMaskIconGeneratorTest, AMaskWonMoreThanOnceCarriesItsCountWhileItIsShownWon) {
    GameData data = bank->LoadForCurrentProfile();
    auto& level = data.Levels.at(0);
    // a4 counts 5 but is listed as still to win; a3's count is missing from the record.
    level.AvailableMasks = {"a1", "a2", "a4", "a3"};
    // Counts go by position in AvailableMasks: 3 for a1, 1 for a2 and 5 for a4, while a3 at index
    // 3 has no entry.
    level.MaskCount = {3, 1, 5};
    level.UnavailableMasks = {"a4"};
    // This form is handed the record, so the changes made above need no save.
    icons->GenerateIcons(bank->GameLevels()[0], data);
    EXPECT_EQ(SlotShows(0), (Shown{"Sprites/Masks/a1", true, false, true, "3"}));
    EXPECT_EQ(SlotShows(1), (Shown{"Sprites/Masks/a2", true, false, false, ""}));
    // Without a count the mask still shows as won, only without a badge.
    EXPECT_EQ(SlotShows(2), (Shown{"Sprites/Masks/a3", true, false, false, ""}));
    // Being listed as unavailable outweighs being listed as available: the lock shows and the
    // badge is off, although its text was written.
    EXPECT_EQ(SlotShows(3), (Shown{"Sprites/Masks/a4", false, true, false, "5"}));
    EXPECT_EQ(Title(), "World 1");

    // Opened again with other counts: the badge follows.
    level.MaskCount = {1, 1, 1, 1};
    // The same slots are filled a second time, so a badge left on from the count of 3 would show
    // here.
    icons->GenerateIcons(bank->GameLevels()[0], data);
    EXPECT_FALSE(SlotShows(0).badge);
}

TEST_F(UIMaskIconGeneratorTest, ARecordListingNoMaskShowsEveryMaskLockedAndTheSaveIsNotWritten) {
    SetRecord(2, {}, {}, {});
    // Taken after SetRecord has written the save, so a difference later can only come from
    // GenerateIcons.
    const std::string before = SavedFiles();
    // Two empty texts would compare equal below and prove nothing.
    ASSERT_FALSE(before.empty());
    icons->GenerateIcons(bank->GameLevels()[2]);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(SlotShows(k), (Shown{"Sprites/Masks/c" + std::to_string(k + 1), false, true, false, ""}));
    }
    // A second world, whose record this test did not touch, must not cause a write either.
    icons->GenerateIcons(bank->GameLevels()[1]);
    EXPECT_EQ(SavedFiles(), before);
}

TEST_F(UIMaskIconGeneratorTest, ABubbleOpensBesideItsSlotReplacesTheLastAndClosesAtATouchOutsideIt) {
    // The call takes the slot's lock, not the slot; the bubble ends up in the row, beside the
    // slots.
    icons->displayLockPopupRight(Position(3));
    engine.Tick(frame);
    auto first = icons->pop.lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), row) << "made in the slot, then moved up one level";
    EXPECT_EQ(first->localScale, (engine::Vector3{2, 2, 2}));
    // Its place on the screen: the slot's centre, 150 up, in the row 200 below the centre.
    const engine::Rect rect = engine::EventSystem::ScreenRect(*first);
    // Slot 3 stands at x = 300 and the row at y = -200, so the bubble, 150 above, is centred on
    // 300, -50, or pixel 800, 950. Scaling about its centre does not move that point.
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2, Screen({300, 0}).x);
    EXPECT_FLOAT_EQ(rect.y + rect.height / 2, Screen({0, -50}).y);

    icons->displayLockPopupLeft(Position(0));
    engine.Tick(frame);
    EXPECT_TRUE(first->IsDestroyed()) << "the new bubble replaces the one shown";
    auto second = icons->pop.lock();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ActiveSelf());

    // The second bubble belongs to slot 0, so its centre is at -300, -50, exactly where this touch
    // lands.
    Tap(Screen({-300, -50}));
    EXPECT_TRUE(second->ActiveSelf()) << "a touch on the bubble keeps it";
    // Far from the bubble, at pixel 900, 1900. The press alone closes it, without waiting for the
    // release.
    Press(Screen({400, 900}));
    EXPECT_TRUE(second->IsDestroyed());
}

TEST_F(UIMaskIconGeneratorTest, ABubbleTheSceneKeepsStartsHiddenAndIsOnlyHiddenAgainWhenClosed) {
    // Made straight in the row, with its centre at 0, -50 from the canvas centre, the point
    // touched first below.
    auto& kept = Bubble("Kept", false)(*row);
    engine.Tick(frame);
    EXPECT_FALSE(kept.ActiveSelf());
    // Shown by hand, since the popup hid itself in its first frame.
    kept.SetActive(true);
    Tap(Screen({0, -50}));
    EXPECT_TRUE(kept.ActiveSelf());
    Tap(Screen({0, 900}));
    engine.Tick(frame);
    EXPECT_FALSE(kept.ActiveSelf());
    EXPECT_FALSE(kept.IsDestroyed());
}

} // namespace
