#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// Each time it is enabled: `OnGalleryAccess` when the device gallery holds a picture of the app
// or the current profile owns a mask, `OnGalleryNoAccess` otherwise. A gallery that does not
// answer counts as holding no picture.
class UIGalleryAccess : public engine::Component {
public:
    engine::Event<> OnGalleryAccess;
    engine::Event<> OnGalleryNoAccess;

protected:
    void OnEnable() override;

private:
    bool HasAppPictures();
};

} // namespace TovixApp
