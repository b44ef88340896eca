/*
 * Turns the list file into loaded worlds and shop content: the file holds only paths, and each one
 * goes to the loader of what it names.
 */
#include "game/progress/LevelConfigurationList.h"

#include <string>

#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

struct LevelConfigurationListFile {
    std::vector<std::string> MapLevelConfigurations;
    std::string ShopLevelConfiguration;
};
TOVIX_JSON_RECORD(LevelConfigurationListFile, MapLevelConfigurations, ShopLevelConfiguration)

} // namespace

LevelConfigurationList LevelConfigurationList::Load(const engine::Resources& assets, std::string_view path) {
    const auto text = assets.LoadText(path);
    // A failed read is wrapped in the same type as a failed parse, so the single check below
    // reports both.
    const auto file = text ? engine::json::TryFromJson<LevelConfigurationListFile>(*text)
                           : engine::json::Parsed<LevelConfigurationListFile>(tl::unexpected(text.error()));
    if (!file) {
        MobileDebugView::LogError("Level list " + std::string(path) + " cannot be read: " + file.error());
        return {};
    }
    LevelConfigurationList list;
    // Worlds that load keep their order but close the gaps: if the second of three fails, the
    // third ends up at index 1.
    for (const std::string& worldPath : file->MapLevelConfigurations) {
        if (auto world = MapLevelConfig::Load(assets, worldPath)) {
            list.MapLevelConfigurations.push_back(std::move(*world));
        }
    }
    if (auto shop = LevelConfig::Load(assets, file->ShopLevelConfiguration)) {
        list.ShopLevelConfiguration = std::move(*shop);
    }
    return list;
}

} // namespace Havlora
