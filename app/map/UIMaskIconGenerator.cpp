/*
 * Shows how far the masks of one world have been won, and opens the bubbles that explain locked
 * ones. The shorter GenerateIcons fetches the save from the bank and passes it on; the longer one
 * pairs masks with slots by index and looks up each mask's state by its ID. The bubble methods
 * share pop, so opening one closes the one before.
 */
#include "app/map/UIMaskIconGenerator.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "app/map/UIminiPopup.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/progress/MapLevelConfig.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

namespace {

using TovixCore::GameObjectExtensions;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first T in each direct child's subtree, hidden ones included: a badge hidden last time
// must still be found to be shown.
template <class T, class Action>
void ForEachChildsFirst(const engine::SceneObject& slot, Action&& action) {
    const auto children = slot.Children();
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(true)) {
            action(*found);
        }
    }
}

} // namespace

void UIMaskIconGenerator::GenerateIcons(const Havlora::MapLevelConfig& world) {
    auto* bank = Havlora::ResourcesBank::Instance();
    if (bank == nullptr) {
        Havlora::MobileDebugView::LogError("The mask icons of " + world.levelName + " need the game save");
        return;
    }
    GenerateIcons(world, bank->GameSaveData());
}

void UIMaskIconGenerator::GenerateIcons(const Havlora::MapLevelConfig& world, const Havlora::GameData& data) {
    // A record that lists no mask yet shows every mask as still to win; the save is not written.
    const auto record = std::find_if(data.Levels.begin(), data.Levels.end(),
                                     [&](const auto& level) { return level.LevelID == world.levelName; });
    const auto& masks = world.levelConfig.Masks();
    // Stops at the shorter of the two lists; slots beyond the last mask are left untouched. A lost
    // slot or a null mask skips its own position without shifting the others.
    for (std::size_t k = 0; k < masks.size() && k < Slots.size(); ++k) {
        auto slot = Slots[k].lock();
        if (!slot || !masks[k]) {
            continue;
        }
        const Havlora::ARMasks& mask = *masks[k];
        auto* icon = GameObjectExtensions::DoWithComponent<engine::Image>(*slot, [&](engine::Image& image) {
            image.sprite = std::make_shared<const engine::Sprite>(mask.Representation());
        });
        // When the save has no record of the world, the slot gets its sprite and nothing more:
        // title, locks and badge keep their state.
        if (record == data.Levels.end()) {
            continue;
        }
        if (auto text = levelText.lock()) {
            if (auto* word = text->Object().GetComponent<Havlora::LocalizedTextItem>()) {
                // The number is the record's place in the save, counted from one: a record at
                // index 2 gives the word followed by "3".
                text->text =
                    word->LocalizationValue() + " " + std::to_string(record - data.Levels.begin() + 1);
            }
        }
        // A mask is open only if it is listed as available and not as unavailable; when both lists
        // name it, it stays locked.
        const bool locked =
            Contains(record->UnavailableMasks, mask.ID()) || !Contains(record->AvailableMasks, mask.ID());
        if (icon != nullptr) {
            // Disables the image component and not the slot object, as the lock is a child of the
            // slot and would vanish with it.
            icon->SetEnabled(!locked);
        }
        ForEachChildsFirst<engine::Image>(*slot, [&](engine::Image& lock) { lock.SetEnabled(locked); });

        const auto won = std::find(record->AvailableMasks.begin(), record->AvailableMasks.end(), mask.ID());
        // MaskCount runs parallel to AvailableMasks. With two available masks and a single count
        // of 3, the first reads 3 and the second, at index 1, reads 0.
        const auto index = static_cast<std::size_t>(won - record->AvailableMasks.begin());
        // A count missing from a damaged save reads as none.
        const std::int32_t count = won != record->AvailableMasks.end() && index < record->MaskCount.size()
                                       ? record->MaskCount[index]
                                       : 0;
        ForEachChildsFirst<engine::RawImage>(*slot, [&](engine::RawImage& badge) {
            badge.Object().SetActive(count > 1 && !locked);
            if (count > 1) {
                if (auto* number = badge.Object().GetComponentInChildren<engine::Text>(true)) {
                    number->text = std::to_string(count);
                }
            }
        });
    }
}

void UIMaskIconGenerator::displayLockPopupRight(engine::SceneObject& position) {
    DisplayLockPopup(popupLockedRight, position);
}

void UIMaskIconGenerator::displayLockPopupLeft(engine::SceneObject& position) {
    DisplayLockPopup(popupLockedLeft, position);
}

// The old bubble closes before the checks, so it goes even if the new one cannot open. The
// position object needs a parent, where the bubble is created, and a grandparent, where it ends
// up.
void UIMaskIconGenerator::DisplayLockPopup(const engine::Prefab& bubble, engine::SceneObject& position) {
    if (auto shown = pop.lock()) {
        GameObjectExtensions::DoWithComponent<UIminiPopup>(*shown,
                                                           [](UIminiPopup& popup) { popup.deletePopup(); });
    }
    engine::SceneObject* parent = position.Parent();
    if (!bubble || parent == nullptr || parent->Parent() == nullptr) {
        Havlora::MobileDebugView::LogError("No lock bubble can open beside " + position.Name());
        return;
    }
    // Created beside the position object so that the prefab's offset counts from the slot, then
    // moved up to the row. Doubling comes after the move and so multiplies whatever scale the move
    // left.
    engine::SceneObject& made = bubble(*parent);
    pop = made.Handle();
    engine::CanvasLayout::SetParentKeepingPlace(made, *parent->Parent());
    made.localScale = made.localScale * 2;
}

} // namespace TovixApp
