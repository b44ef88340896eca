/*
 * Brings a save up to the configured worlds and shop items, adding what is absent and removing
 * nothing. InitializeGameDataIfNecessary either starts a new save or completes the given one, and
 * both routes use the same helpers, which change the GameData they receive and return a reference
 * to it. World records are matched by name and shop items by id.
 */
#include "game/progress/GameDataBuilder.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Havlora {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Meant for fresh lists: it does not look for duplicates, so a second call on the same lists would
// repeat every item. Three items add three ids and the counts 0, 0, 0.
template <class Item>
void AppendNotOwned(const std::vector<std::shared_ptr<const Item>>& items, std::vector<std::string>& notOwned,
                    std::vector<std::int32_t>& counts) {
    for (const auto& item : items) {
        notOwned.push_back(item->ID());
        counts.push_back(0);
    }
}

// By id rather than by position: a configuration that dropped one item and gained another
// still brings the new one in, and nothing is listed twice. Counts grow with the lists, as
// they hold one entry per listed item.
template <class Item>
void AppendMissing(const std::vector<std::shared_ptr<const Item>>& items,
                   const std::vector<std::string>& owned, std::vector<std::string>& notOwned,
                   std::vector<std::int32_t>& counts) {
    for (const auto& item : items) {
        // The list being filled is searched too, so an id configured twice is added once. With a
        // owned, b not owned and a, b, c configured, only c is added, with one more 0.
        if (!Contains(owned, item->ID()) && !Contains(notOwned, item->ID())) {
            notOwned.push_back(item->ID());
            counts.push_back(0);
        }
    }
}

} // namespace

GameDataBuilder::GameDataBuilder(std::vector<MapLevelConfig> levels, LevelConfig shopConfig)
    : Levels(std::move(levels)), shopConfig(std::move(shopConfig)) {}

GameData GameDataBuilder::InitializeGameDataIfNecessary(std::optional<GameData> data) const {
    if (!data) {
        return CreateAndGetData();
    }
    if (data->Levels.size() < Levels.size()) {
        CreateDataGameLevel(*data);
    }
    if (data->shopItems.empty()) {
        AddShopItems(*data);
    } else {
        checkNewShopObjects(*data);
    }
    // Without the move, returning the content of the optional would copy the whole save.
    return std::move(*data);
}

GameData GameDataBuilder::CreateAndGetData() const {
    GameData data;
    AddShopItems(data);
    CreateDataGameLevel(data);
    return data;
}

GameData& GameDataBuilder::CreateDataGameLevel(GameData& data) const {
    for (const MapLevelConfig& world : Levels) {
        // Matching by name makes the call repeatable: a world that already has a record keeps it
        // untouched, with its masks and counters.
        const bool present =
            std::any_of(data.Levels.begin(), data.Levels.end(),
                        [&](const GameData::LevelData& level) { return level.LevelID == world.levelName; });
        if (present) {
            continue;
        }
        GameData::LevelData level;
        level.LevelID = world.levelName;
        AppendNotOwned(world.levelConfig.Masks(), level.UnavailableMasks, level.MaskCount);
        data.Levels.push_back(std::move(level));
    }
    return data;
}

// Appends a record on every call, so it belongs to a save without one; readers use the first
// record only.
GameData& GameDataBuilder::AddShopItems(GameData& data) const {
    GameData::ShopData shop;
    AppendNotOwned(shopConfig.Masks(), shop.UnavailableMasks, shop.MaskCount);
    AppendNotOwned(shopConfig.FX(), shop.UnavailableFXs, shop.FXCount);
    AppendNotOwned(shopConfig.Backgrounds(), shop.UnavailableBackgrounds, shop.BGCount);
    data.shopItems.push_back(std::move(shop));
    return data;
}

GameData& GameDataBuilder::checkNewShopObjects(GameData& data) const {
    // Throws std::out_of_range on a save without a shop record, so the caller takes this route
    // only after testing for one.
    GameData::ShopData& shop = data.shopItems.at(0);
    AppendMissing(shopConfig.Masks(), shop.AvailableMasks, shop.UnavailableMasks, shop.MaskCount);
    AppendMissing(shopConfig.Backgrounds(), shop.AvailableBackgrounds, shop.UnavailableBackgrounds,
                  shop.BGCount);
    AppendMissing(shopConfig.FX(), shop.AvailableFXs, shop.UnavailableFXs, shop.FXCount);
    return data;
}

} // namespace Havlora
