#include "app/home/ProfileAvatarView.h"

#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"

namespace TovixApp {

std::int64_t ProfileAvatarView::AvatarProfileID() const {
    return profile_ != nullptr ? profile_->ID() : 0;
}

std::string ProfileAvatarView::AvatarPictureAddress() const {
    const auto* avatar = profile_ != nullptr ? profile_->Avatar().get() : nullptr;
    return avatar != nullptr ? avatar->URIAsString() : std::string{};
}

void ProfileAvatarView::ReloadAvatar() {
    const auto* avatar = profile_ != nullptr ? profile_->Avatar().get() : nullptr;
    if (avatar != nullptr) {
        DisplayNewAvatar(avatar->PicTexture);
    }
}

} // namespace TovixApp
