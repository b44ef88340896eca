#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/content/WorldTheme.h"
#include "game/progress/LevelConfig.h"

namespace Havlora {

class MapLevelConfig;
struct LevelConfigurationList;

// Makes in code what an editor would hold for a world: its monsters, coins, bubbles, popups,
// rewards, brush effects... as the feedback templates the game copies at each game's start.
class WorldContent {
public:
    struct Templates {
        LevelConfig::EnemiesTemplate_t enemies;
        LevelConfig::ToothbrushTemplates_t toothbrush;
        LevelConfig::FeedbackTemplates_t tooth;
    };

    // Teeth drawn as raw images also change colour with their zone's state.
    bool TeethCarryRawImage = false;

    // The templates of a known world; none, reported, for any other name.
    std::optional<Templates> Make(std::string_view levelName) const;
    // Sets the world's templates on its level content; false, reported, for an unknown world,
    // whose content is left as it was.
    bool Apply(LevelConfig& config, std::string_view levelName) const;
    bool Apply(MapLevelConfig& world) const;
    // Every world of the list; the number of worlds that got templates.
    int Apply(std::vector<MapLevelConfig>& worlds) const;
    // The worlds of a loaded level list, before anyone makes a ResourcesBank from it.
    int Apply(LevelConfigurationList& list) const;
};

} // namespace Havlora
