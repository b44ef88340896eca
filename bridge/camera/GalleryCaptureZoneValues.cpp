/*
 * Finds the object's image once, then hands its picture's size and capture band to the image's
 * material every frame, so a changed picture is followed without any event.
 */
#include "bridge/camera/GalleryCaptureZoneValues.h"

#include <cmath>

#include "core/utils/GameObjectExtensions.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

void GalleryCaptureZoneValues::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RawImage>(
        *this, [this](engine::RawImage& image) { image_ = image.WeakFromThis<engine::RawImage>(); });
}

void GalleryCaptureZoneValues::Update() {
    const auto image = image_.lock();
    if (!image || !image->material || !image->texture) {
        return;
    }
    const float tw = static_cast<float>(image->texture->Width());
    const float th = static_cast<float>(image->texture->Height());
    const float ratio = tw / th;
    engine::Material& material = *image->material;
    // For a 1080 x 1920 picture the ratio is 0.5625, so the band starts at 0.21875 and is 0.5625
    // high.
    material.SetVector("_ZoneCoord", {0, 0.5f - ratio / 2, 1, ratio});
    material.SetVector("_Center", {std::floor(tw / 2), std::floor(th / 2), 0, 0});
    material.SetFloat("_Width", tw);
    material.SetFloat("_Height", th);
}

} // namespace Havlora
