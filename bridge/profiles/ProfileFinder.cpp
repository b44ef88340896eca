/*
 * Matches a profile by the text of its numeric ID, asking the provider for its list on every call.
 */
#include "bridge/profiles/ProfileFinder.h"

#include <stdexcept>

#include "bridge/backend/IProfilesProvider.h"

namespace Havlora {

ProfileFinder::ProfileFinder(std::shared_ptr<IProfilesProvider> profilesProvider)
    : profilesProvider_(std::move(profilesProvider)) {
    if (profilesProvider_ == nullptr) {
        throw std::invalid_argument("ProfileFinder: no profiles provider");
    }
}

std::shared_ptr<Profile> ProfileFinder::GetProfileFromID(const std::string& profileID) const {
    const auto profiles = profilesProvider_->Profiles();
    if (!profiles) {
        return nullptr;
    }
    for (const auto& profile : *profiles) {
        // The number is turned into text rather than the text parsed, so input such as "abc"
        // matches nothing instead of throwing.
        if (profile != nullptr && std::to_string(profile->ID()) == profileID) {
            return profile;
        }
    }
    return nullptr;
}

} // namespace Havlora
