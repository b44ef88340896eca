#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/WorldAudioConfig.h"

namespace Havlora {

// One world of the map. Its levelName is its id everywhere: the LevelID of its save record,
// the key of its games count and the stem of its resource paths.
class MapLevelConfig {
public:
    std::string levelName;
    std::string localisationKey;
    engine::Color effectColor;
    LevelConfig levelConfig;
    // The world's music and sounds; none when the world names no audio file or it cannot be read.
    std::shared_ptr<const WorldAudioConfig> audioConfig;
    std::int32_t PercentToWin = 0;

    // Reads a world file and the level content and audio it names; none, reported, when the world
    // or its content cannot be read or the world has no name. Unreadable audio is reported and
    // leaves the world silent.
    static std::optional<MapLevelConfig> Load(const engine::Resources& assets, std::string_view path);

    std::string getRepresentation() const { return "Prefabs/island/" + levelName + "_island"; }
    std::string getRepresentationLock() const { return "Prefabs/island/" + levelName + "_island_lock"; }
    std::string getBackgroundPath() const { return "Prefabs/Backgrounds/" + levelName; }
    std::string getBackgroundBlur() const { return "Prefabs/Backgrounds/" + levelName + "_blur"; }

    // The world's background template, read afresh from its resource path; none, reported,
    // when nothing can be read there.
    std::shared_ptr<const ARBackground> getBackground(const engine::Resources& assets) const;
};

// Where a resource path's template file lies.
inline std::string TemplateFile(std::string_view resourcePath) {
    return std::string(resourcePath) + ".json";
}

} // namespace Havlora
