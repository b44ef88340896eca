#pragma once

#include <memory>
#include <string>

#include "bridge/profiles/Profile.h"

namespace Havlora {

class IProfilesProvider;

// Looks a profile up by its ID text among the provider's profiles.
class ProfileFinder {
public:
    explicit ProfileFinder(std::shared_ptr<IProfilesProvider> profilesProvider);

    // Exact text match of the decimal ID: leading zeros, blanks and "offlinedata" find nothing.
    std::shared_ptr<Profile> GetProfileFromID(const std::string& profileID) const;

private:
    std::shared_ptr<IProfilesProvider> profilesProvider_;
};

} // namespace Havlora
