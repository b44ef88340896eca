/*
 * Turns a world's name into feedback templates and sets them on that world's level content. The
 * Apply overloads hand over from list to vector to single world to LevelConfig, and the last one
 * calls Make, so an unknown name is detected and logged in one place.
 */
#include "game/content/WorldContent.h"

#include <string>

#include "core/logging/MobileDebugView.h"
#include "game/content/MonsterTemplates.h"
#include "game/content/ToothTemplates.h"
#include "game/content/ToothbrushTemplates.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/MapLevelConfig.h"

namespace Havlora {

std::optional<WorldContent::Templates> WorldContent::Make(std::string_view levelName) const {
    const std::optional<WorldTheme> theme = WorldTheme::Of(levelName);
    if (!theme) {
        MobileDebugView::LogError("WorldContent : no content for the world '" + std::string(levelName) + "'");
        return std::nullopt;
    }
    return Templates{MonsterTemplates::EnemiesTemplate(*theme), ToothbrushTemplates::Make(*theme),
                     ToothTemplates::Make(*theme, TeethCarryRawImage)};
}

bool WorldContent::Apply(LevelConfig& config, std::string_view levelName) const {
    // Everything is made before the config is touched, so a failure cannot leave it half filled.
    std::optional<Templates> made = Make(levelName);
    if (!made) {
        return false;
    }
    config.SetFeedbackTemplates(std::move(made->enemies), std::move(made->toothbrush),
                                std::move(made->tooth));
    return true;
}

bool WorldContent::Apply(MapLevelConfig& world) const {
    return Apply(world.levelConfig, world.levelName);
}

int WorldContent::Apply(std::vector<MapLevelConfig>& worlds) const {
    int applied = 0;
    // Taken by reference, since Apply changes the element itself; a copy would lose the templates.
    for (MapLevelConfig& world : worlds) {
        // An unknown world does not stop the loop: "Jungle", "Moon", "Space" gives 2.
        applied += Apply(world) ? 1 : 0;
    }
    return applied;
}

int WorldContent::Apply(LevelConfigurationList& list) const {
    return Apply(list.MapLevelConfigurations);
}

} // namespace Havlora
