/*
 * Builds one world from its file, then from the level content and audio that the file names. The
 * steps run from required to optional: a bad world file or bad content ends the load, while audio
 * may be absent.
 */
#include "game/progress/MapLevelConfig.h"

#include <vector>

#include "bridge/ar/ItemColor.h"
#include "core/logging/MobileDebugView.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

struct MapLevelConfigFile {
    std::string levelName;
    std::string localisationKey;
    ItemColor effectColor;
    std::string levelConfig;
    std::string audioConfig;
    std::int32_t PercentToWin = 0;
};
TOVIX_JSON_RECORD(MapLevelConfigFile, levelName, localisationKey, effectColor, levelConfig, audioConfig,
                  PercentToWin)

} // namespace

std::optional<MapLevelConfig> MapLevelConfig::Load(const engine::Resources& assets, std::string_view path) {
    const auto text = assets.LoadText(path);
    auto file = text ? engine::json::TryFromJson<MapLevelConfigFile>(*text)
                     : engine::json::Parsed<MapLevelConfigFile>(tl::unexpected(text.error()));
    // The name is the world's id and part of its paths, so an empty one is turned into a read
    // error and takes the same exit as a failed parse.
    if (file && file->levelName.empty()) {
        file = tl::unexpected(std::string("no levelName"));
    }
    if (!file) {
        MobileDebugView::LogError("World " + std::string(path) + " cannot be read: " + file.error());
        return std::nullopt;
    }
    auto content = LevelConfig::Load(assets, file->levelConfig);
    // No message here, because LevelConfig::Load has already reported the failure.
    if (!content) {
        return std::nullopt;
    }
    // Stays null both when no audio is named and when loading it fails; the world is returned
    // either way.
    std::shared_ptr<const WorldAudioConfig> audio;
    if (!file->audioConfig.empty()) {
        if (auto loaded = WorldAudioConfig::Load(assets, file->audioConfig)) {
            audio = std::make_shared<const WorldAudioConfig>(std::move(*loaded));
        }
    }
    // Designated initializers must follow the order in which the header declares the members.
    return MapLevelConfig{.levelName = file->levelName,
                          .localisationKey = file->localisationKey,
                          .effectColor = file->effectColor.ToColor(),
                          .levelConfig = std::move(*content),
                          .audioConfig = std::move(audio),
                          .PercentToWin = file->PercentToWin};
}

// A levelName of "forest" reads "Prefabs/Backgrounds/forest.json".
std::shared_ptr<const ARBackground> MapLevelConfig::getBackground(const engine::Resources& assets) const {
    return LoadBackgroundTemplate(assets, TemplateFile(getBackgroundPath()));
}

} // namespace Havlora
