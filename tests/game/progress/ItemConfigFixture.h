/*
 * Builds small level and shop configurations in memory, so tests need no asset files. Content
 * turns id lists into shared item objects, World and Shop wrap it, and IdsOf turns item lists back
 * into ids for comparison.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"

// Worlds W1 (a1, a2), W2 (b1), W3 (c1, c2) and a shop of five masks, two backgrounds, one effect.
namespace Havlora::ItemConfigFixture {

using Ids = std::vector<std::string>;
using Counts = std::vector<std::int32_t>;

// Adds one zero condition per mask, so two masks get {0, 0} and both lists keep the same length.
inline LevelConfig Content(const Ids& masks, const Ids& backgrounds = {}, const Ids& fx = {}) {
    LevelConfig::Masks_t maskItems;
    for (const auto& id : masks) {
        maskItems.push_back(std::make_shared<const ARMasks>(ARMasks::Fields{.maskID = id}));
    }
    LevelConfig::Backgrounds_t backgroundItems;
    for (const auto& id : backgrounds) {
        backgroundItems.push_back(std::make_shared<const ARBackground>(ARBackground::Fields{.bgID = id}));
    }
    LevelConfig::FX_t fxItems;
    for (const auto& id : fx) {
        fxItems.push_back(std::make_shared<const ARFX>(ARFX::Fields{.FXID = id}));
    }
    return LevelConfig(std::move(maskItems), std::move(backgroundItems), std::move(fxItems),
                       Counts(masks.size(), 0));
}

inline MapLevelConfig World(std::string name, const Ids& masks) {
    MapLevelConfig world;
    world.levelName = std::move(name);
    world.levelConfig = Content(masks);
    return world;
}

// Each call creates new item objects, so two results match by id but not by pointer.
inline std::vector<MapLevelConfig> ThreeWorlds() {
    return {World("W1", {"a1", "a2"}), World("W2", {"b1"}), World("W3", {"c1", "c2"})};
}

inline LevelConfig Shop() {
    return Content({"m1", "m2", "m3", "m4", "m5"}, {"castle", "moon"}, {"sepia"});
}

// Keeps order and duplicates, so comparisons are sensitive to both. Null entries are not allowed,
// because each item is dereferenced.
template <class Item>
Ids IdsOf(const std::vector<std::shared_ptr<const Item>>& items) {
    Ids ids;
    for (const auto& item : items) {
        ids.push_back(item->ID());
    }
    return ids;
}

} // namespace Havlora::ItemConfigFixture
