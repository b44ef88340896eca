/*
 * Works out from lists of owned ids which worlds are complete, which backgrounds follow from them
 * and which items are still locked. Everything is computed afresh from the world configuration,
 * and nothing is stored between calls. The chain runs from locked masks to complete worlds to
 * their backgrounds, while the shop methods make the same comparison under the shop's own name.
 */
#include "game/progress/UnlockedItemsComputer.h"

#include <algorithm>
#include <stdexcept>

#include "game/progress/WorldConfigRepository.h"

namespace Havlora {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The configured ids that `owned` lacks, each once, in configuration order.
std::vector<std::string> Missing(const std::vector<std::string>& configured,
                                 const std::vector<std::string>& owned) {
    // For example, configured a, b, a, c with b owned gives a, c.
    std::vector<std::string> missing;
    for (const std::string& id : configured) {
        if (!Contains(owned, id) && !Contains(missing, id)) {
            missing.push_back(id);
        }
    }
    return missing;
}

} // namespace

UnlockedItemsComputer::UnlockedItemsComputer(std::shared_ptr<const WorldConfigRepository> config)
    : config(std::move(config)) {
    // The parameter of the same name has been moved from and is null by now, so the test must name
    // the member.
    if (!this->config) {
        throw std::invalid_argument("UnlockedItemsComputer: no world configuration");
    }
}

// An unknown world name throws std::out_of_range from the repository.
std::vector<std::string>
UnlockedItemsComputer::ComputeLockedMasksForWorld(std::string_view world,
                                                  const std::vector<std::string>& unlockedMasks) const {
    return Missing(config->MasksForWorld(world), unlockedMasks);
}

std::vector<std::string> UnlockedItemsComputer::ComputeUnlockedWorldsFromUnlockedMasks(
    const std::vector<std::string>& unlockedMasks) const {
    std::vector<std::string> worlds;
    for (std::string& world : config->EnumerateWorlds()) {
        // Stops at the first world that lacks a mask, even if later ones are complete: with A and
        // C complete but not B, only A is returned.
        if (!ComputeLockedMasksForWorld(world, unlockedMasks).empty()) {
            break;
        }
        worlds.push_back(std::move(world));
    }
    return worlds;
}

std::vector<std::string> UnlockedItemsComputer::ComputeUnlockedBackgroundsFromUnlockedMasks(
    const std::vector<std::string>& unlockedMasks) const {
    std::vector<std::string> backgrounds;
    for (const std::string& world : ComputeUnlockedWorldsFromUnlockedMasks(unlockedMasks)) {
        const auto own = config->BackgroundsForWorld(world);
        backgrounds.insert(backgrounds.end(), own.begin(), own.end());
    }
    return backgrounds;
}

std::vector<std::string>
UnlockedItemsComputer::ComputeLockedMasksForShop(const std::vector<std::string>& unlockedShopMasks) const {
    return Missing(config->MasksForWorld(WorldConfigRepository::ShopWorld), unlockedShopMasks);
}

std::vector<std::string> UnlockedItemsComputer::ComputeLockedShopBackgrounds(
    const std::vector<std::string>& unlockedShopBackgrounds) const {
    return Missing(config->BackgroundsForWorld(WorldConfigRepository::ShopWorld), unlockedShopBackgrounds);
}

} // namespace Havlora
