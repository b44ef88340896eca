#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Havlora {

// What tells one world's templates from another's: names of its monsters and assets, its tint
// and sizes. The behaviour of the templates is the same in every world.
struct WorldTheme {
    std::string levelName;
    // MonsterType1, MonsterType2, MonsterType3 (front teeth).
    std::array<std::string, 3> monsters;
    std::string boss;
    engine::Color tint = engine::Color::White();
    // Local scale of a monster; the boss stands bigger.
    float monsterScale = 1;
    float bossScale = 1.5f;

    // The look of one of the known worlds ("Jungle", "Ocean", "Space"); none for any other name.
    static std::optional<WorldTheme> Of(std::string_view levelName);

    // Asset names are prefixed with the world, so two worlds never share a clip or sprite name.
    std::string Asset(std::string_view name) const { return levelName + "_" + std::string(name); }
};

} // namespace Havlora
