#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Havlora {

class WorldConfigRepository;

// What follows from the won masks: the complete worlds at the head of the world order, the
// backgrounds they unlock, and the items still locked. Lists keep the configuration's order
// and drop repeats; ids compare as exact texts.
class UnlockedItemsComputer {
public:
    explicit UnlockedItemsComputer(std::shared_ptr<const WorldConfigRepository> config);

    std::vector<std::string> ComputeLockedMasksForWorld(std::string_view world,
                                                        const std::vector<std::string>& unlockedMasks) const;
    std::vector<std::string>
    ComputeUnlockedWorldsFromUnlockedMasks(const std::vector<std::string>& unlockedMasks) const;
    std::vector<std::string>
    ComputeUnlockedBackgroundsFromUnlockedMasks(const std::vector<std::string>& unlockedMasks) const;
    std::vector<std::string>
    ComputeLockedMasksForShop(const std::vector<std::string>& unlockedShopMasks) const;
    std::vector<std::string>
    ComputeLockedShopBackgrounds(const std::vector<std::string>& unlockedShopBackgrounds) const;

private:
    std::shared_ptr<const WorldConfigRepository> config;
};

} // namespace Havlora
