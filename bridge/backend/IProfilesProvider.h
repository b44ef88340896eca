#pragma once

#include <memory>
#include <optional>

#include "bridge/profiles/Profile.h"

namespace Havlora {

class IProfilesProvider {
public:
    IProfilesProvider() = default;
    IProfilesProvider(const IProfilesProvider&) = delete;
    IProfilesProvider& operator=(const IProfilesProvider&) = delete;
    virtual ~IProfilesProvider() = default;

    // Null when none is selected.
    virtual std::shared_ptr<Profile> CurrentProfile() const = 0;
    // None before the first fetch, local profile or disconnect; a list (maybe empty) after.
    virtual std::optional<ProfileList> Profiles() const = 0;
};

} // namespace Havlora
