/*
 * Listens to the face event while enabled and turns each head centre, given as ratios of the
 * picture, into the marker's position.
 */
#include "app/game/FaceHeadMarker.h"

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

void FaceHeadMarker::OnEnable() {
    face_ = Havlora::FaceDetectionManager::OnFaceUpdate.Connect(*this, &FaceHeadMarker::Place);
}

void FaceHeadMarker::OnDisable() {
    face_.Reset();
}

void FaceHeadMarker::Place(const Havlora::FaceData& face) {
    auto head = marker.lock();
    if (!head) {
        return;
    }
    const Havlora::DetectedRegion& region = face.Head();
    // With a 1080x1920 picture, a missing head gives (1080, 0), 540 units beyond the right edge; a
    // head centred at (0.75, 0.25) gives (270, 480).
    engine::Vector2 local{pictureSize.x, 0};
    if (region.Roi().width > 0) {
        // Face ratios run from the top-left; interface units from the centre, y up.
        local = {(region.Center().x - 0.5f) * pictureSize.x, (0.5f - region.Center().y) * pictureSize.y};
    }
    head->SetLocalPosition({local.x, local.y, head->LocalPosition().z});
    if (auto* rect = head->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = local;
    }
}

} // namespace TovixApp
