#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// On a button a profile picture forwards its tap to: tells whether the current profile shows a
// built-in avatar or a picture of the gallery.
class UIButtonEventByAvatar : public engine::Component {
public:
    engine::Event<> OnclickWithDefautAvatar;
    engine::Event<> OnclickWithGalleryAvatar;

    // Neither event without a current profile.
    void OnClick();
};

} // namespace TovixApp
