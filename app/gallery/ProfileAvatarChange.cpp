/*
 * Puts the new picture on the current profile's avatar in memory first, then leaves keeping it to
 * one of two routes: the caller's upload, or the settings store of a local profile.
 */
#include "app/gallery/ProfileAvatarChange.h"

#include "bridge/backend/IProfilesProvider.h"
#include "core/logging/MobileDebugView.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/LocalProfileSaveUtils.h"

namespace Havlora {

bool ProfileAvatarChange::Apply(const IProfilesProvider& profiles, LocalProfileSaveUtils* localProfileSaver,
                                const Uri& uri, Picture::Texture texture, const Upload& upload) {
    const std::shared_ptr<Profile> profile = profiles.CurrentProfile();
    if (profile == nullptr || profile->Avatar() == nullptr) {
        MobileDebugView::LogInfo("No current profile with an avatar: the avatar is not changed");
        return false;
    }
    profile->Avatar()->UpdatePicture(uri, std::move(texture));
    if (!profile->IsLocal()) {
        upload(uri);
        return true;
    }
    const auto local = std::dynamic_pointer_cast<TovixProfile>(profile);
    // The avatar already shows the picture here, so this still returns true: the result tells that
    // the avatar changed, not that the change was stored.
    if (local == nullptr || localProfileSaver == nullptr) {
        MobileDebugView::LogError("The local profile's new avatar cannot be stored");
        return true;
    }
    localProfileSaver->SaveLocalProfile(*local);
    return true;
}

} // namespace Havlora
