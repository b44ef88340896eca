#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/home/ProfileAvatarView.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Texture2D;
} // namespace engine
namespace Havlora {
class Profile;
}

namespace TovixApp {

// One profile's round picture: the avatar at its stored framing, the name labels, and the tap
// that makes the profile current. It follows its avatar, so a downloaded or edited picture shows
// at once.
class UIProfile : public engine::Component, public ProfileAvatarView {
public:
    // Shows `profile` (none shows nothing new) and follows its avatar instead of the one shown
    // before; names its object and the object two levels above after the profile; a tap on the
    // button here or the nearest above runs OnClick. `buttonOptionnel` is the button a tap
    // forwards to and `profileName` a label for the name; both may be empty. In edition mode the
    // picture keeps its place (the avatar editor moves it).
    void SetProfile(std::shared_ptr<Havlora::Profile> profile,
                    engine::ComponentHandle<engine::Button> buttonOptionnel,
                    engine::ComponentHandle<engine::Text> profileName, bool editionMode);
    // The current profile, without option button or name label.
    void SetProfile();
    void SetProfileEdition();

    // Shows the texture on the raw image here, framed by the stored offset of the profile's
    // picture unless the avatar is a built-in one or edition mode is on. Nothing for no texture
    // or no raw image.
    void DisplayNewAvatar(const std::shared_ptr<engine::Texture2D>& picture) override;
    void UpdateProfileNameLabel();
    // Makes the profile current (unless the local profile is), then runs the option button:
    // its avatar-dependent events when it has them, else its click.
    void OnClick();

    engine::ComponentHandle<engine::Button> buttonOption;
    engine::ComponentHandle<engine::Text> ProfileName_field;
    bool modeEdition = false;

protected:
    void OnDestroy() override;

private:
    void ShowAsCurrent(bool editionMode);
    engine::SceneObject* GrandParent() const;

    engine::Subscription click_;
    // Where the picture stood before a framing moved it; a built-in avatar goes back there.
    std::optional<engine::Vector2> unframedPosition_;
};

} // namespace TovixApp
