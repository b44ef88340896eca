/*
 * Answers which masks, backgrounds and effects belong to which world, treating the shop as one
 * more world under a reserved name. Both constructors fill one ordered list through Add, which
 * refuses repeated names, and the lookups by world or by item id walk that list. The order
 * matters: it is the order of the worlds, and it decides which one wins when several hold the same
 * id. Mask templates are available only when the repository was built from level configurations.
 */
#include "game/progress/WorldConfigRepository.h"

#include <algorithm>
#include <stdexcept>

#include "game/progress/LevelConfigurationList.h"

namespace Havlora {

namespace {

// Keeps just the id and price of each item, in the given order and with repeats. The items are
// dereferenced, so none may be null.
template <class Items>
std::vector<UnlockableItemDescriptor> Descriptors(const Items& items) {
    std::vector<UnlockableItemDescriptor> descriptors;
    for (const auto& item : items) {
        descriptors.emplace_back(item->ID(), item->price());
    }
    return descriptors;
}

std::vector<std::string> Ids(const std::vector<UnlockableItemDescriptor>& descriptors) {
    std::vector<std::string> ids;
    for (const auto& descriptor : descriptors) {
        ids.push_back(descriptor.ID());
    }
    return ids;
}

} // namespace

// The shop configuration is dereferenced here, so the list passed in must have one.
WorldConfigRepository::WorldConfigRepository(const LevelConfigurationList& levelConfigurations)
    : mapLevelConfigs(levelConfigurations.MapLevelConfigurations),
      shopConfig(levelConfigurations.ShopLevelConfiguration) {
    CreateFromTovixConfig(mapLevelConfigs, *shopConfig);
}

// Builds the lookups without any level configuration. The shop configuration stays null, which is
// what RequireTemplates tests for. A world in the list that already uses the shop's name makes the
// last Add throw.
WorldConfigRepository::WorldConfigRepository(Levels_t levels, WorldConfig shop) {
    for (auto& [name, world] : levels) {
        Add(std::move(name), std::move(world));
    }
    Add(std::string(ShopWorld), std::move(shop));
}

void WorldConfigRepository::CreateFromTovixConfig(const std::vector<MapLevelConfig>& levelConfigs,
                                                  const LevelConfig& shop) {
    // Worlds keep the order of the configuration and the shop comes last. Each world's own
    // background follows its configured ones at price 0, so a world with two configured
    // backgrounds ends up with three.
    for (const MapLevelConfig& config : levelConfigs) {
        WorldConfig world = ConvertFromLevelConfig(config.levelConfig);
        // The world's own background, loaded by the world's name.
        world.Backgrounds.emplace_back(config.levelName, 0);
        Add(config.levelName, std::move(world));
    }
    Add(std::string(ShopWorld), ConvertFromLevelConfig(shop));
}

void WorldConfigRepository::Add(std::string name, WorldConfig world) {
    // Lookups stop at the first matching name, so a second world of the same name could never be
    // reached.
    const bool taken =
        std::any_of(levels_.begin(), levels_.end(), [&](const auto& e) { return e.first == name; });
    if (taken) {
        throw std::invalid_argument("WorldConfigRepository: duplicate world \"" + name + "\"");
    }
    levels_.emplace_back(std::move(name), std::move(world));
}

WorldConfigRepository::WorldConfig WorldConfigRepository::ConvertFromLevelConfig(const LevelConfig& config) {
    return {.Backgrounds = Descriptors(config.Backgrounds()),
            .Masks = Descriptors(config.Masks()),
            .FXs = Descriptors(config.FX())};
}

std::vector<std::string> WorldConfigRepository::EnumerateWorlds() const {
    std::vector<std::string> worlds;
    for (const auto& [name, world] : levels_) {
        // The shop shares the list but is not a step in the world order, so it is left out here.
        if (name != ShopWorld) {
            worlds.push_back(name);
        }
    }
    return worlds;
}

// The reference points into this repository and must not outlive it. The shop's name is accepted
// like that of any world, while an unknown name throws.
const WorldConfigRepository::WorldConfig& WorldConfigRepository::World(std::string_view world) const {
    for (const auto& [name, config] : levels_) {
        if (name == world) {
            return config;
        }
    }
    throw std::out_of_range("WorldConfigRepository: no world \"" + std::string(world) + "\"");
}

std::vector<std::string> WorldConfigRepository::MasksForWorld(std::string_view world) const {
    return Ids(World(world).Masks);
}

std::vector<std::string> WorldConfigRepository::BackgroundsForWorld(std::string_view world) const {
    return Ids(World(world).Backgrounds);
}

std::vector<std::string> WorldConfigRepository::FXsForWorld(std::string_view world) const {
    return Ids(World(world).FXs);
}

// The member pointer chooses which of the three lists is searched, so one loop serves masks,
// backgrounds and effects. The first holder wins: the shop was added last, so an id in both a
// world and the shop gives the world. The result points at the stored name, or is null when
// nothing holds the id.
const std::string*
WorldConfigRepository::FindWorldHolding(std::vector<UnlockableItemDescriptor> WorldConfig::*list,
                                        std::string_view id) const {
    for (const auto& [name, config] : levels_) {
        const auto& items = config.*list;
        if (std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.ID() == id; })) {
            return &name;
        }
    }
    return nullptr;
}

// The strict form of the search above: an id that no world holds throws std::out_of_range instead
// of giving null.
const std::string&
WorldConfigRepository::WorldHolding(std::vector<UnlockableItemDescriptor> WorldConfig::*list,
                                    std::string_view id) const {
    if (const std::string* world = FindWorldHolding(list, id)) {
        return *world;
    }
    throw std::out_of_range("");
}

// For callers that expect unknown masks: the result is empty instead of an exception, and the name
// is a copy.
std::optional<std::string> WorldConfigRepository::FindWorldAssociatedToMask(std::string_view maskName) const {
    const std::string* world = FindWorldHolding(&WorldConfig::Masks, maskName);
    return world ? std::optional(*world) : std::nullopt;
}

const std::string& WorldConfigRepository::WorldAssociatedToMask(std::string_view maskName) const {
    return WorldHolding(&WorldConfig::Masks, maskName);
}

const std::string& WorldConfigRepository::WorldAssociatedToBackground(std::string_view backgroundName) const {
    return WorldHolding(&WorldConfig::Backgrounds, backgroundName);
}

const std::string& WorldConfigRepository::WorldAssociatedToFX(std::string_view FXName) const {
    return WorldHolding(&WorldConfig::FXs, FXName);
}

void WorldConfigRepository::RequireTemplates() const {
    // Only the constructor taking level configurations sets this pointer, so null means there are
    // no templates to return.
    if (!shopConfig) {
        throw std::logic_error("WorldConfigRepository: made from plain lookups, without mask templates");
    }
}

std::vector<std::shared_ptr<const ARMasks>> WorldConfigRepository::MasksFromShop() const {
    RequireTemplates();
    return shopConfig->Masks();
}

std::vector<std::shared_ptr<const ARMasks>> WorldConfigRepository::MasksFromAllLevels() const {
    RequireTemplates();
    std::vector<std::shared_ptr<const ARMasks>> masks;
    for (const MapLevelConfig& config : mapLevelConfigs) {
        masks.insert(masks.end(), config.levelConfig.Masks().begin(), config.levelConfig.Masks().end());
    }
    return masks;
}

// Shop masks come first, then the level masks that are not listed yet.
std::vector<std::shared_ptr<const ARMasks>> WorldConfigRepository::EveryMask() const {
    std::vector<std::shared_ptr<const ARMasks>> masks = MasksFromShop();
    for (auto& mask : MasksFromAllLevels()) {
        // Compares the shared pointers, not the ids: the same object used in two worlds is listed
        // once, but two objects with equal ids both stay.
        if (std::find(masks.begin(), masks.end(), mask) == masks.end()) {
            masks.push_back(std::move(mask));
        }
    }
    return masks;
}

} // namespace Havlora
