#pragma once

#include <memory>

#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
}

namespace Havlora {

// Holds the process-wide picture loader; placing it in a scene makes sure the loader exists.
class HavloraFileUtils : public engine::Component {
public:
    static constexpr const char* wrapperObjectName = "GenericGalleryWrapper";

    // The loader, made on first use (or after the kept one was destroyed) on a new object
    // "GenericGalleryWrapper": the Android gallery, on desktop builds too.
    static std::shared_ptr<GenericGalleryWrapper> MediaWrapper(engine::Engine& engine);

protected:
    void Awake() override;

private:
    static inline std::weak_ptr<GenericGalleryWrapper> galleryWrapper_;
};

} // namespace Havlora
