/*
 * Looks up the fixed look of a world by exact, case-sensitive name, so "jungle" finds nothing.
 */
#include "game/content/WorldTheme.h"

namespace Havlora {

std::optional<WorldTheme> WorldTheme::Of(std::string_view levelName) {
    if (levelName == "Jungle") {
        // Values follow the order of the struct's fields; the three monsters stand for
        // MonsterType1 to 3, so their order matters.
        return WorldTheme{"Jungle", {"Vine", "Beetle", "Frog"}, "Gorilla", {0.55f, 0.85f, 0.35f, 1}, 1.0f,
                          1.5f};
    }
    if (levelName == "Ocean") {
        return WorldTheme{"Ocean", {"Crab", "Jelly", "Puffer"}, "Octopus", {0.3f, 0.6f, 0.95f, 1}, 0.9f,
                          1.6f};
    }
    if (levelName == "Space") {
        return WorldTheme{"Space", {"Blob", "Drone", "Comet"}, "Overlord", {0.7f, 0.45f, 0.95f, 1}, 1.1f,
                          1.5f};
    }
    return std::nullopt;
}

} // namespace Havlora
