#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"

namespace Havlora {

class IProfileFactory {
public:
    IProfileFactory() = default;
    IProfileFactory(const IProfileFactory&) = delete;
    IProfileFactory& operator=(const IProfileFactory&) = delete;
    virtual ~IProfileFactory() = default;

    virtual std::shared_ptr<Profile> MakeProfile(std::int64_t ID, const std::string& name, std::int32_t age,
                                                 const std::optional<Uri>& avatarUri) = 0;
    // Turns a plain profile into the kind the app uses; may return the same object.
    virtual std::shared_ptr<Profile> ExtendProfile(std::shared_ptr<Profile> profile) = 0;
};

} // namespace Havlora
