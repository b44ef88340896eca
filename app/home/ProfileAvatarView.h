#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/home/IAvatarView.h"
#include "engine/core/Subscription.h"

namespace engine {
class Texture2D;
}
namespace Havlora {
class Profile;
}

namespace TovixApp {

// An avatar view of one shown profile: what the avatar editor asks of it comes from that
// profile; 0 and the empty text while none is shown.
class ProfileAvatarView : public IAvatarView {
public:
    std::int64_t AvatarProfileID() const override;
    std::string AvatarPictureAddress() const override;
    void ReloadAvatar() override;

    virtual void DisplayNewAvatar(const std::shared_ptr<engine::Texture2D>& picture) = 0;

    std::int64_t ProfileID() const { return AvatarProfileID(); }
    const std::shared_ptr<Havlora::Profile>& ShownProfile() const { return profile_; }

protected:
    // Shows `profile` (not null) and follows its avatar instead of the one shown before.
    void Follow(std::shared_ptr<Havlora::Profile> profile);
    // Stops following, as the view goes.
    void StopFollowing() { avatarUpdates_.Reset(); }

    std::shared_ptr<Havlora::Profile> profile_;

private:
    engine::Subscription avatarUpdates_;
};

} // namespace TovixApp
