/*
 * Makes one tile per configured achievement at start and places them in rows. Each tile comes from
 * the template under this object, is kept in tiles_, filled through its UIAchievement and then
 * positioned by its own measured size. Empty entries are skipped and leave no gap.
 */
#include "app/home/AchievementDisplay.h"

#include "app/home/UIAchievement.h"
#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

using Havlora::MobileDebugView;

void AchievementDisplay::Start() {
    auto* own = Object().GetComponent<engine::RectTransform>();
    if (own == nullptr) {
        MobileDebugView::LogError("AchievementDisplay: " + Object().Name() + " has no rectangle");
        return;
    }
    _transform = own->WeakFromThis<engine::RectTransform>();
    const engine::Vector3 local = Object().LocalPosition();
    _startLocalPosition = {local.x + Spacing, local.y - Spacing};
    if (!achievementTemplate) {
        return;
    }
    float x = _startLocalPosition.x;
    float y = _startLocalPosition.y;
    for (const auto& achievement : achievements) {
        if (!achievement) {
            continue;
        }
        auto& tile = achievementTemplate(Object());
        tiles_.push_back(tile.Handle());
        if (auto* info = tile.GetComponent<UIAchievement>()) {
            info->SetAchievementInfo(achievement->representation, achievement->title);
        }
        auto* rect = tile.GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            MobileDebugView::LogError("AchievementDisplay: the tile " + tile.Name() + " has no rectangle");
            continue;
        }
        const float w = rect->Width();
        const float h = rect->Height();
        // Anchored to the parent's top-left corner, so a growing x goes right and a falling y goes
        // down.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {0, 1};
        rect->anchoredPosition = {x + w * 0.5f, y};
        x += w + Spacing;
        // Wraps by the next tile's centre, taking it to be as wide as this one: with tiles of 100
        // in a display of 330, x moves to 110, 220, 330 from the start, and 330 + 50 wraps after
        // three.
        if (x + w * 0.5f - _startLocalPosition.x >= own->Width()) {
            x = _startLocalPosition.x;
            y -= h + RowGap;
        }
    }
}

} // namespace TovixApp
