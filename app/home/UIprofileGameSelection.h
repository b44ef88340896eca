#pragma once

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Button;
}

namespace TovixApp {

// The current profile's picture on the game-selection screen, made afresh each time it shows.
class UIprofileGameSelection : public engine::Component {
public:
    // Builds the picture under the given parent; it holds a UIProfile on itself or below.
    engine::Prefab pictureTemplate;
    // The picture's tap forwards to it.
    engine::ComponentHandle<engine::Button> galleryButton;
    engine::ComponentHandle<engine::Text> ProfileName;

    // The picture made last; empty when none stands.
    engine::ObjectHandle Picture() const { return picture_; }

protected:
    void OnEnable() override;

private:
    engine::ObjectHandle picture_;
};

} // namespace TovixApp
