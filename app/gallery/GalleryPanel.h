#pragma once

#include "engine/Forward.h"

namespace Havlora {

// The gallery screen's objects, built under the panel the menu scene gives: the thumbnail grid
// ("Grid"), the advertisement shown without pictures, the loading text, and the preview
// ("Preview") with its picture and its two buttons ("SetAsAvatar", "Delete"). The display is
// on the panel itself and lists the gallery each time the panel is shown.
class GalleryPanel {
public:
    GalleryPanel() = delete;

    static void Build(engine::SceneObject& panel, const engine::Container& container);
};

} // namespace Havlora
