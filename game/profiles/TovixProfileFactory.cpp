/*
 * Turns a plain profile into a TovixProfile by adding a colour and, where no picture address
 * exists, an avatar. MakeProfile builds a bare profile and passes it to ExtendProfile, which needs
 * the colour first because the colour selects the avatar. The configured colours filter both the
 * stored colour and the name put into the avatar path.
 */
#include "game/profiles/TovixProfileFactory.h"

#include <stdexcept>
#include <utility>

#include "game/profiles/TovixProfile.h"

namespace Havlora {

TovixProfileFactory::TovixProfileFactory(std::string defaultAvatarFolder, FavoriteColors colors,
                                         std::shared_ptr<IPictureLoader> mediaLoader,
                                         std::shared_ptr<IExternalAppDataStore<GameProgress>> appDataStore)
    : defaultAvatarFolder(std::move(defaultAvatarFolder)), colors_(std::move(colors)),
      mediaLoader(std::move(mediaLoader)), appDataStore(std::move(appDataStore)) {
    // The parameters share the members' names and have been moved from by now, so without this->
    // the test would see null pointers and reject valid arguments.
    if (this->mediaLoader == nullptr || this->appDataStore == nullptr) {
        throw std::invalid_argument("TovixProfileFactory: needs a picture loader and an app-data store");
    }
}

std::shared_ptr<Profile> TovixProfileFactory::MakeProfile(std::int64_t ID, const std::string& name,
                                                          std::int32_t age, const std::optional<Uri>&) {
    // The null avatar makes ExtendProfile load the built-in one.
    return ExtendProfile(std::make_shared<DefaultProfile>(ID, age, name, nullptr));
}

std::shared_ptr<Profile> TovixProfileFactory::ExtendProfile(std::shared_ptr<Profile> profile) {
    if (profile == nullptr) {
        throw std::invalid_argument("TovixProfileFactory::ExtendProfile: no profile");
    }
    std::string color = GetFavoriteColor(profile);
    std::shared_ptr<Picture> avatar = profile->Avatar();
    // A picture without an address counts as no avatar; one with an address is kept and shared
    // with the new profile.
    if (avatar == nullptr || !avatar->PicUri.has_value()) {
        avatar = Picture::Load(GetDefaultAvatarUri(color), *mediaLoader);
    }
    // The colour may be moved only here, after the avatar lookup has used it.
    return std::make_shared<TovixProfile>(profile->ID(), profile->Age(), profile->Name(), std::move(avatar),
                                          std::move(color));
}

void TovixProfileFactory::UpdateAvatar(const Profile& profile, const std::string& newFavoriteColor) {
    if (profile.Avatar() != nullptr) {
        profile.Avatar()->UpdateUri(GetDefaultAvatarUri(newFavoriteColor), *mediaLoader);
    }
}

Uri TovixProfileFactory::GetDefaultAvatarUri(const std::string& defaultSelector) const {
    // With the folder "avatars", a configured "red" gives "avatars/red", and an unknown "x" gives
    // "avatars/yellow".
    return Uri(defaultAvatarFolder + "/" + colors_.OrDefault(defaultSelector));
}

std::string TovixProfileFactory::GetFavoriteColor(const std::shared_ptr<Profile>& profile) {
    // The offline profile has no document on the backend, which refuses to read one for it.
    if (profile->IsLocal()) {
        return colors_.OrDefault(TovixProfile::DefaultFavoriteColor);
    }
    const std::optional<std::string> stored = appDataStore->Fetch(profile).FavoriteColor;
    // Two fallbacks apply: value_or covers a save without a colour, OrDefault a colour that is no
    // longer configured.
    return colors_.OrDefault(stored.value_or(TovixProfile::DefaultFavoriteColor));
}

} // namespace Havlora
