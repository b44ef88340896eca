#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/home/IAvatarView.h"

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

protected:
    std::shared_ptr<Havlora::Profile> profile_;
};

} // namespace TovixApp
