#include "bridge/backend/HavloraGamesMethods.h"

#include <cstdint>
#include <stdexcept>

namespace Havlora {

std::string HavloraGamesMethods::AsFlag(HavloraGames game) {
    switch (game) {
    case HavloraGames::Tovix:
        return "tx";
    case HavloraGames::Bramblo:
        return "bo";
    }
    throw std::out_of_range("HavloraGamesMethods::AsFlag: no game " +
                            std::to_string(static_cast<std::int32_t>(game)));
}

} // namespace Havlora
