/*
 * Rebuilds a row of enemy icons: the old ones are destroyed, each non-boss enemy gets an icon, and
 * the row is then spaced evenly around x = 0.
 */
#include "app/home/UIMonsterIconGenerator.h"

#include <cstddef>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/progress/MapLevelConfig.h"

namespace TovixApp {

void UIMonsterIconGenerator::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        // Later enablings keep the handles, because GenerateIcons needs them to destroy the
        // previous row.
        icons.clear();
    }
}

void UIMonsterIconGenerator::GenerateIcons(const Havlora::MapLevelConfig& config) {
    for (const auto& icon : icons) {
        if (auto made = icon.lock()) {
            GetEngine().Destroy(*made);
        }
    }
    icons.clear();
    const auto& enemies = config.levelConfig.EnemiesFeedback();
    if (!enemies || !iconTemplate) {
        return;
    }
    std::vector<engine::RectTransform*> placed;
    for (const auto& enemy : enemies->EnemiesPrefab) {
        if (enemy.MonsterType == Havlora::TovixEnemy::EnemyType::BossType1) {
            continue;
        }
        auto& icon = iconTemplate(Object());
        icons.push_back(icon.Handle());
        if (auto* image = icon.GetComponent<engine::Image>()) {
            image->sprite = enemy.representation;
        }
        placed.push_back(icon.GetComponent<engine::RectTransform>());
    }
    // Placing waits until the row's length is known. Three icons give a middle of 1, so at width
    // 100 the x values are -230, 0 and 230. The cast comes before the subtraction so that an empty
    // row cannot wrap the unsigned size.
    const float middle = (static_cast<float>(placed.size()) - 1) / 2;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (auto* rect = placed[i]) {
            rect->anchoredPosition.x = (rect->Width() + Gap) * (static_cast<float>(i) - middle);
        }
    }
}

} // namespace TovixApp
