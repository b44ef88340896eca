/*
 * Moves brushings kept on the device to the backend: it picks the id they are stored under, copies
 * that list, sends the entries one by one and then clears the list. InjectBindings must run before
 * a transfer.
 */
#include "game/stores/LocalBrushingTransfer.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "bridge/backend/IBackendService.h"
#include "bridge/profiles/Profile.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

void LocalBrushingTransfer::InjectBindings(std::shared_ptr<IBackendService> backendService,
                                           std::shared_ptr<ProfilePersistentDataManager> profileData,
                                           std::shared_ptr<LocalProfileSaveUtils> localProfileSave) {
    // All three are checked before any is stored, so a rejected call changes nothing, and a later
    // test of backendService_ alone tells whether all are set.
    if (backendService == nullptr || profileData == nullptr || localProfileSave == nullptr) {
        throw std::invalid_argument(
            "LocalBrushingTransfer: needs the backend, the profile data and the local "
            "profile");
    }
    backendService_ = std::move(backendService);
    profileData_ = std::move(profileData);
    localProfileSave_ = std::move(localProfileSave);
}

std::string LocalBrushingTransfer::LocalBrushingsProfileID(LocalProfileSaveUtils& localProfileSave) {
    return localProfileSave.LocalProfileAvailable() ? std::to_string(Profile::LocalProfileID)
                                                    : std::string(Profile::NoProfileID);
}

// Must choose the same id as the overload above, or brushings stored through one would not be
// found through the other.
std::string LocalBrushingTransfer::LocalBrushingsProfileID(IPersistentPrefs& prefs) {
    return LocalProfileSaveUtils::LocalProfileAvailable(prefs) ? std::to_string(Profile::LocalProfileID)
                                                               : std::string(Profile::NoProfileID);
}

void LocalBrushingTransfer::TransferBrushingsFromLocalProfile() {
    if (backendService_ == nullptr) {
        throw std::logic_error("LocalBrushingTransfer: used before InjectBindings");
    }
    const std::string source = LocalBrushingsProfileID(*localProfileSave_);
    // A copy, because the catch block still reads it after the stored list has been cleared.
    const auto brushings = profileData_->GetLocalBrushings(source).listLocalBrushing;
    // Declared outside the try so that the handler can read it: it counts the sends that returned,
    // which is also the index of the one that threw.
    std::size_t sent = 0;
    try {
        for (; sent < brushings.size(); ++sent) {
            backendService_->SendBrushing(HavloraGames::Tovix, brushings[sent]);
        }
    } catch (...) {
        // Only what the backend took leaves the list, so nothing is lost nor sent twice.
        if (sent > 0) {
            // With five brushings and a throw on the third, sent is 2: the list is cleared and
            // indexes 2, 3 and 4 are added back in order. A throw on the first leaves the stored
            // list untouched.
            profileData_->CleanLocalBrushings(source);
            for (std::size_t i = sent; i < brushings.size(); ++i) {
                profileData_->AddLocalBrushing(source, brushings[i]);
            }
        }
        throw;
    }
    profileData_->CleanLocalBrushings(source);
}

} // namespace Havlora
