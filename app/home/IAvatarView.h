#pragma once

#include <cstdint>
#include <string>

namespace TovixApp {

// A view that shows a profile's avatar framed by its stored offset, and draws it again on demand.
class IAvatarView {
public:
    virtual ~IAvatarView() = default;

    virtual std::int64_t AvatarProfileID() const = 0;
    // The address of the picture shown; its file name keys the framing.
    virtual std::string AvatarPictureAddress() const = 0;
    // Shows the avatar again, with its framing as stored now.
    virtual void ReloadAvatar() = 0;
};

} // namespace TovixApp
