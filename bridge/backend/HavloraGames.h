#pragma once

#include <cstdint>

namespace Havlora {

// The game a brushing was played in, sent with it to the backend.
enum class HavloraGames : std::int32_t { Tovix = 0, Bramblo = 1 };

} // namespace Havlora
