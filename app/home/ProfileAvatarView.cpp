/*
 * Holds the shown profile and answers the avatar editor from it, while a subscription on that
 * profile's picture hands each later texture to the derived view's DisplayNewAvatar. Following
 * shows nothing by itself: the texture already held is displayed by ReloadAvatar.
 */
#include "app/home/ProfileAvatarView.h"

#include <utility>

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

void ProfileAvatarView::Follow(std::shared_ptr<Havlora::Profile> profile) {
    // Dropped before the profile changes: a new profile without an avatar connects nothing, and
    // the former one's updates would otherwise still reach this view.
    avatarUpdates_.Reset();
    profile_ = std::move(profile);
    if (const auto& avatar = profile_->Avatar()) {
        avatarUpdates_ = avatar->PictureUpdated.Connect(
            [this](const Picture::Texture& texture) { DisplayNewAvatar(texture); });
    }
}

void ProfileAvatarView::ReloadAvatar() {
    const auto* avatar = profile_ != nullptr ? profile_->Avatar().get() : nullptr;
    if (avatar != nullptr) {
        DisplayNewAvatar(avatar->PicTexture);
    }
}

} // namespace TovixApp
