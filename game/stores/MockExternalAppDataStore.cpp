/*
 * Keeps a single progress in memory and hands it to whoever asks, ignoring the profile argument.
 * The constructor draws it at random from the world configuration; Fetch returns a copy and Save
 * replaces it, so a later Fetch for another profile sees the saved value. Both log the progress as
 * JSON.
 */
#include "game/stores/MockExternalAppDataStore.h"

#include <array>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/logging/Logger.h"
#include "engine/json/Json.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"

namespace Havlora {

namespace {

// The count must not exceed the size, or the end iterator would lie past the list. The callers
// here pass RandomBelow(size), which is smaller than the size, or 0 for an empty list.
std::vector<std::string> FirstOf(const std::vector<std::string>& items, std::size_t count) {
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count)};
}

} // namespace

MockExternalAppDataStore::MockExternalAppDataStore(std::shared_ptr<const WorldConfigRepository> config,
                                                   std::shared_ptr<ILogger> logger,
                                                   std::optional<std::uint32_t> seed)
    : random_(seed ? *seed : std::random_device{}()), logger(std::move(logger)) {
    if (config == nullptr || this->logger == nullptr) {
        throw std::invalid_argument("MockExternalAppDataStore: needs the world configuration and a logger");
    }
    // Has to come after random_ is seeded, since the draws use it.
    progress = CreateRandomProgressFromConfig(config);
}

std::size_t MockExternalAppDataStore::RandomBelow(std::size_t n) {
    // Without this, n - 1 would wrap around to the largest std::size_t.
    if (n == 0) {
        return 0;
    }
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

GameProgress MockExternalAppDataStore::CreateRandomProgressFromConfig(
    const std::shared_ptr<const WorldConfigRepository>& config) {
    const std::vector<std::string> worlds = config->EnumerateWorlds();
    if (worlds.empty()) {
        throw std::invalid_argument("MockExternalAppDataStore: no configured world to take masks from");
    }
    std::vector<std::string> allMasks;
    for (const auto& world : worlds) {
        const auto masks = config->MasksForWorld(world);
        allMasks.insert(allMasks.end(), masks.begin(), masks.end());
    }

    GameProgress made;
    // The list runs world by world, so the unlocked masks fill the first worlds before reaching
    // later ones. With worlds of 3 and 4 masks the draw is 0 to 6; a 5 unlocks all of the first
    // world and 2 masks of the second.
    made.UnlockedMasks = FirstOf(allMasks, RandomBelow(allMasks.size()));
    made.UnlockedBackgrounds =
        UnlockedItemsComputer(config).ComputeUnlockedBackgroundsFromUnlockedMasks(made.UnlockedMasks);
    std::set<std::string> played;
    for (const auto& background : made.UnlockedBackgrounds) {
        played.insert(config->WorldAssociatedToBackground(background));
    }
    // Worlds without an unlocked background still get an entry, with 0 games.
    for (const auto& world : worlds) {
        made.NumberOfGamesPlayedByWorld[world] = played.contains(world) ? 5 : 0;
    }
    // Gives 0 to 4999. The order of the draws matters for a fixed seed: moving or adding one
    // changes the values after it.
    made.Diamonds = static_cast<std::int32_t>(RandomBelow(5000));
    static constexpr std::array<const char*, 4> colors{"yellow", "blue", "red", "green"};
    made.FavoriteColor = colors[RandomBelow(colors.size())];
    const auto shopBackgrounds = config->BackgroundsForWorld(WorldConfigRepository::ShopWorld);
    made.ShopUnlockedBackgrounds = FirstOf(shopBackgrounds, RandomBelow(shopBackgrounds.size()));
    const auto shopMasks = config->MasksForWorld(WorldConfigRepository::ShopWorld);
    made.ShopUnlockedMasks = FirstOf(shopMasks, RandomBelow(shopMasks.size()));
    return made;
}

GameProgress MockExternalAppDataStore::Fetch(const std::shared_ptr<Profile>&) {
    logger->Log(LogLevel::Info, "ExternalAppData Fetch", engine::json::ToJson(progress), {});
    return progress;
}

void MockExternalAppDataStore::Save(const std::shared_ptr<Profile>&, const GameProgress& value) {
    logger->Log(LogLevel::Info, "ExternalAppData Save", engine::json::ToJson(value), {});
    progress = value;
}

} // namespace Havlora
