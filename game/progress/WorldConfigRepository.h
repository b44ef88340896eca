#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/ar/ARMasks.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/MapLevelConfig.h"

namespace Havlora {

struct LevelConfigurationList;

// One item of a world: its id (or, for a world's own background, the world's name) and price.
class UnlockableItemDescriptor {
public:
    UnlockableItemDescriptor(std::string id, std::int32_t price) : id_(std::move(id)), price_(price) {}

    const std::string& ID() const { return id_; }
    std::int32_t Price() const { return price_; }

    friend bool operator==(const UnlockableItemDescriptor&, const UnlockableItemDescriptor&) = default;

private:
    std::string id_;
    std::int32_t price_;
};

// The configured worlds and the shop as lookups by item id and world name. Worlds are walked in
// configuration order, the shop (under "shop") last.
class WorldConfigRepository {
public:
    struct WorldConfig {
        std::vector<UnlockableItemDescriptor> Backgrounds;
        std::vector<UnlockableItemDescriptor> Masks;
        std::vector<UnlockableItemDescriptor> FXs;
    };
    using Levels_t = std::vector<std::pair<std::string, WorldConfig>>;

    static constexpr std::string_view ShopWorld = "shop";

    // Two worlds of one name, or a world named "shop", are std::invalid_argument.
    explicit WorldConfigRepository(const LevelConfigurationList& levelConfigurations);
    // Plain lookups only: the mask templates are not known to such a repository.
    WorldConfigRepository(Levels_t levels, WorldConfig shop);

    static WorldConfig ConvertFromLevelConfig(const LevelConfig& config);

    const Levels_t& Levels() const { return levels_; }
    std::vector<std::string> EnumerateWorlds() const;

    // std::out_of_range for a world that is not configured.
    std::vector<std::string> MasksForWorld(std::string_view world) const;
    std::vector<std::string> BackgroundsForWorld(std::string_view world) const;
    std::vector<std::string> FXsForWorld(std::string_view world) const;

    // The first world holding the id, the shop last; std::out_of_range when none does.
    const std::string& WorldAssociatedToMask(std::string_view maskName) const;
    const std::string& WorldAssociatedToBackground(std::string_view backgroundName) const;
    const std::string& WorldAssociatedToFX(std::string_view FXName) const;
    // The same for a mask, none when no world holds it.
    std::optional<std::string> FindWorldAssociatedToMask(std::string_view maskName) const;

    // The mask templates; std::logic_error on a repository made from plain lookups.
    std::vector<std::shared_ptr<const ARMasks>> MasksFromShop() const;
    std::vector<std::shared_ptr<const ARMasks>> MasksFromAllLevels() const;
    std::vector<std::shared_ptr<const ARMasks>> EveryMask() const;

private:
    void CreateFromTovixConfig(const std::vector<MapLevelConfig>& levelConfigs,
                               const LevelConfig& shopConfig);
    void Add(std::string name, WorldConfig world);
    const WorldConfig& World(std::string_view world) const;
    const std::string* FindWorldHolding(std::vector<UnlockableItemDescriptor> WorldConfig::*list,
                                        std::string_view id) const;
    const std::string& WorldHolding(std::vector<UnlockableItemDescriptor> WorldConfig::*list,
                                    std::string_view id) const;
    void RequireTemplates() const;

    Levels_t levels_;
    std::vector<MapLevelConfig> mapLevelConfigs;
    std::optional<LevelConfig> shopConfig;
};

} // namespace Havlora
