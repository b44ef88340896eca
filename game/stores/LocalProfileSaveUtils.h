#pragma once

#include <memory>

#include "bridge/pictures/IPictureLoader.h"
#include "game/profiles/TovixProfile.h"
#include "game/stores/IPersistentPrefs.h"

namespace Havlora {

// The one offline profile a child gets before any account exists, kept in global settings
// keys ("LocalAccount", "FirstName", "Age", "FavoriteColor", "Picture").
class LocalProfileSaveUtils {
public:
    LocalProfileSaveUtils(std::shared_ptr<IPictureLoader> mediaLoader,
                          std::shared_ptr<IPersistentPrefs> prefs);

    bool LocalProfileAvailable();
    // The same read from settings alone, for callers that handle no pictures.
    static bool LocalProfileAvailable(IPersistentPrefs& prefs);
    // The avatar is kept as a path relative to the media storage, or nothing for a built-in one.
    void SaveLocalProfile(const TovixProfile& profile);
    // Null without a local profile. A stored avatar path that would lead out of the media
    // storage is logged and dropped: the profile then has no avatar.
    std::shared_ptr<TovixProfile> LoadLocalProfile();
    // Only marks the profile as gone; its other keys stay.
    void RemoveLocalProfile();

private:
    std::shared_ptr<Picture> LoadAvatar(const std::string& stored);

    std::shared_ptr<IPictureLoader> mediaLoader_;
    std::shared_ptr<IPersistentPrefs> prefs_;
};

} // namespace Havlora
