#pragma once

#include <functional>
#include <memory>

#include "bridge/pictures/Picture.h"
#include "bridge/pictures/Uri.h"

namespace Havlora {

class IProfilesProvider;
class LocalProfileSaveUtils;

// Makes a picture of the gallery the current profile's avatar. The avatar shows it at once
// (through PictureUpdated); then a backend profile's avatar is uploaded, while the local
// profile, which no backend knows, keeps it in its own settings keys.
class ProfileAvatarChange {
public:
    using Upload = std::function<void(const Uri&)>;

    ProfileAvatarChange() = delete;

    // False, with nothing changed, without a current profile or an avatar to change.
    static bool Apply(const IProfilesProvider& profiles, LocalProfileSaveUtils* localProfileSaver,
                      const Uri& uri, Picture::Texture texture, const Upload& upload);
};

} // namespace Havlora
