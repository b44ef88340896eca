#pragma once

#include <string>

#include "bridge/backend/HavloraGames.h"

namespace Havlora {

class HavloraGamesMethods {
public:
    // The game's flag as the backend knows it: "tx" or "bo"; any other value raises
    // std::out_of_range.
    static std::string AsFlag(HavloraGames game);
};

} // namespace Havlora
