#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/profiles/Profile.h"

namespace Havlora {

// A child profile with the favourite colour that the game shows and that picks its built-in
// avatar.
class TovixProfile : public Profile {
public:
    static constexpr const char* DefaultFavoriteColor = "yellow";

    // No colour becomes the default one; an empty colour stays empty.
    TovixProfile(std::int64_t ID, std::int32_t age, std::string name, std::shared_ptr<Picture> avatar,
                 std::optional<std::string> favoriteColor);

    const std::string& FavoriteColor() const { return favoriteColor_; }
    void SetFavoriteColor(std::string favoriteColor) { favoriteColor_ = std::move(favoriteColor); }

private:
    std::string favoriteColor_;
};

} // namespace Havlora
