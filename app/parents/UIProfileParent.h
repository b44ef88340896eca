#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/home/ProfileAvatarView.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture2D;
}
namespace Havlora {
class Profile;
}

namespace TovixApp {

// One profile's picture inside the parents' zone (carousel items, profile rows, the edit popup):
// the avatar at its stored framing and the name in the first text below. It follows its avatar,
// so an edited or downloaded picture shows at once.
class UIProfileParent : public engine::Component, public ProfileAvatarView {
public:
    // Shows `profile` (none changes nothing) and follows its avatar instead of the one shown
    // before; names this object after the profile; a button on this object makes it current.
    void SetProfile(std::shared_ptr<Havlora::Profile> profile);
    // Shows the texture on the raw image here, framed by the stored offset of the picture unless
    // the avatar is a built-in one. Nothing for no texture or no raw image.
    void DisplayNewAvatar(const std::shared_ptr<engine::Texture2D>& picture) override;
    void UpdateProfileNameLabel();
    // Makes the profile current, unless the local offline profile is current.
    void OnClick();

protected:
    void OnDestroy() override;

private:
    void ConnectButtonCallback();

    engine::Subscription click_;
};

} // namespace TovixApp
