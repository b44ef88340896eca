#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/pictures/IPictureLoader.h"
#include "bridge/profiles/IProfileFactory.h"
#include "game/profiles/FavoriteColors.h"
#include "game/progress/GameProgress.h"
#include "game/stores/IExternalAppDataStore.h"

namespace Havlora {

// The app's profile factory: every profile comes out as a TovixProfile whose colour is read from
// its stored progress and whose avatar falls back on the built-in avatar of that colour.
class TovixProfileFactory : public IProfileFactory {
public:
    // The assets folder of the shipped avatars, one PNG per favourite colour.
    static constexpr const char* builtInAvatarFolder = "avatars";

    TovixProfileFactory(std::string defaultAvatarFolder, FavoriteColors colors,
                        std::shared_ptr<IPictureLoader> mediaLoader,
                        std::shared_ptr<IExternalAppDataStore<GameProgress>> appDataStore);

    // The avatar URI is not used: a new profile shows its colour's avatar.
    std::shared_ptr<Profile> MakeProfile(std::int64_t ID, const std::string& name, std::int32_t age,
                                         const std::optional<Uri>& avatarUri) override;
    // A new TovixProfile; fetches the profile's stored progress each time.
    std::shared_ptr<Profile> ExtendProfile(std::shared_ptr<Profile> profile) override;

    // Points the profile's own avatar picture at the colour's built-in avatar and reloads it; the
    // colour itself is the caller's to set. A profile without avatar is left as it is.
    void UpdateAvatar(const Profile& profile, const std::string& newFavoriteColor);
    // folder + "/" + the selector, when it is a configured colour; otherwise the default colour's,
    // so no other text ever becomes part of a resource path.
    Uri GetDefaultAvatarUri(const std::string& defaultSelector) const;
    // The stored colour when it is a configured one, else the default colour; the offline local
    // profile, which the backend does not know, has the default colour.
    std::string GetFavoriteColor(const std::shared_ptr<Profile>& profile);

private:
    std::string defaultAvatarFolder;
    FavoriteColors colors_;
    std::shared_ptr<IPictureLoader> mediaLoader;
    std::shared_ptr<IExternalAppDataStore<GameProgress>> appDataStore;
};

} // namespace Havlora
