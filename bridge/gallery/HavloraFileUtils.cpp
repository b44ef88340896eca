#include "bridge/gallery/HavloraFileUtils.h"

#include "engine/Engine.h"

#if TOVIX_DESKTOP_NATIVE
#include "bridge/gallery/StandaloneGalleryWrapper.h"
#else
#include "bridge/gallery/AndroidGalleryWrapper.h"
#endif

namespace Havlora {

std::shared_ptr<GenericGalleryWrapper> HavloraFileUtils::MediaWrapper(engine::Engine& engine) {
    auto kept = galleryWrapper_.lock();
    if (kept != nullptr && !kept->IsDestroyed() && !kept->Object().IsDestroyed() &&
        &kept->GetEngine() == &engine) {
        return kept;
    }
    auto& object = engine.CreateObject(wrapperObjectName);
#if TOVIX_DESKTOP_NATIVE
    auto& wrapper = object.AddComponent<StandaloneGalleryWrapper>();
#else
    auto& wrapper = object.AddComponent<AndroidGalleryWrapper>();
#endif
    kept = std::static_pointer_cast<GenericGalleryWrapper>(wrapper.shared_from_this());
    galleryWrapper_ = kept;
    return kept;
}

void HavloraFileUtils::Awake() {
    MediaWrapper(GetEngine());
}

} // namespace Havlora
