/*
 * Turns a game into its text flag through a constexpr table; a new enumerator needs its own row
 * there.
 */
#include "bridge/backend/HavloraGamesMethods.h"

#include "core/utils/EnumNames.h"

namespace Havlora {

namespace {

constexpr auto flags = TovixCore::MakeEnumNames<HavloraGames>(
    {
        {HavloraGames::Tovix, "tx"},
        {HavloraGames::Bramblo, "bo"},
    },
    "game");

} // namespace

std::string HavloraGamesMethods::AsFlag(HavloraGames game) {
    return std::string(flags.RequireName(game));
}

} // namespace Havlora
