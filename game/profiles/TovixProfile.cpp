/*
 * Hands the common profile data to the base class and settles the optional colour once, so later
 * readers get a plain string.
 */
#include "game/profiles/TovixProfile.h"

#include <utility>

namespace Havlora {

TovixProfile::TovixProfile(std::int64_t ID, std::int32_t age, std::string name,
                           std::shared_ptr<Picture> avatar, std::optional<std::string> favoriteColor)
    : Profile(ID, age, std::move(name), std::move(avatar)),
      favoriteColor_(std::move(favoriteColor).value_or(DefaultFavoriteColor)) {}

} // namespace Havlora
