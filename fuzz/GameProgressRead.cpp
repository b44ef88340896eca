// Feeds arbitrary bytes to the stored-progress reader and, when a record comes out, converts it
// to the working shape and back over a small configuration. Checks what the converter promises:
// every configured world gets exactly one level whose counts pair with its masks, the counters
// survive the round trip, and a written record reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Require.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"

namespace {

using Havlora::GameData;
using Havlora::GameProgress;
using Havlora::WorldConfigRepository;

WorldConfigRepository::WorldConfig World(std::initializer_list<const char*> masks,
                                         const char* ownBackground) {
    WorldConfigRepository::WorldConfig world;
    for (const char* mask : masks) {
        world.Masks.emplace_back(mask, 0);
    }
    if (ownBackground != nullptr) {
        world.Backgrounds.emplace_back(ownBackground, 0);
    }
    return world;
}

struct Harness {
    Harness() {
        // The converter warns through the console.
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
    }

    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>();
    std::shared_ptr<const WorldConfigRepository> config = std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{
            {"A", World({"a1", "a2"}, "A")}, {"B", World({}, "B")}, {"C", World({"c1"}, "C")}},
        World({"cat", "a1"}, "castle"));
    Havlora::GameProgressConverter converter{config,
                                             std::make_shared<const Havlora::UnlockedItemsComputer>(config)};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto progress = engine::json::TryFromJson<GameProgress>(text);
    if (!progress) {
        return 0;
    }
    const auto reread = engine::json::TryFromJson<GameProgress>(engine::json::ToJson(*progress));
    Require(reread.has_value() && engine::json::ToJson(*reread) == engine::json::ToJson(*progress));

    const GameData gameData = harness.converter.ToGameData(*progress);
    const auto worlds = harness.config->EnumerateWorlds();
    Require(gameData.Levels.size() == worlds.size() && gameData.shopItems.size() == 1);
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const auto& level = gameData.Levels[i];
        Require(level.LevelID == worlds[i]);
        Require(level.MaskCount.size() == level.AvailableMasks.size() + level.UnavailableMasks.size());
    }
    const GameProgress back = harness.converter.ToGameProgress(&gameData);
    for (const auto& world : worlds) {
        const auto played = progress->NumberOfGamesPlayedByWorld.find(world);
        Require(back.NumberOfGamesPlayedByWorld.at(world) ==
                (played == progress->NumberOfGamesPlayedByWorld.end() ? 0 : played->second));
    }
    return 0;
}
