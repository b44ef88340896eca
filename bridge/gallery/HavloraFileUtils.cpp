#include "bridge/gallery/HavloraFileUtils.h"

#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "engine/Engine.h"

namespace Havlora {

std::shared_ptr<GenericGalleryWrapper> HavloraFileUtils::MediaWrapper(engine::Engine& engine) {
    auto kept = galleryWrapper_.lock();
    if (kept != nullptr && !kept->IsDestroyed() && !kept->Object().IsDestroyed() &&
        &kept->GetEngine() == &engine) {
        return kept;
    }
    auto& object = engine.CreateObject(wrapperObjectName);
    // The Android gallery on every branch: the native backend services ask it for gallery paths.
    auto& wrapper = object.AddComponent<AndroidGalleryWrapper>();
    kept = std::static_pointer_cast<GenericGalleryWrapper>(wrapper.shared_from_this());
    galleryWrapper_ = kept;
    return kept;
}

void HavloraFileUtils::Awake() {
    MediaWrapper(GetEngine());
}

} // namespace Havlora
