/*
 * Sets up profile creation in the container: one picture loader is obtained first, shared by both
 * factories made here, and finally bound itself.
 */
#include "game/progress/ProfileFactoryInstaller.h"

#include <memory>

#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/Engine.h"
#include "game/profiles/FavoriteColors.h"
#include "game/profiles/TovixProfileFactory.h"

namespace Havlora {

ProfileFactoryInstaller::ProfileFactoryInstaller(std::string defaultAvatarFolder)
    : defaultAvatarFolder_(std::move(defaultAvatarFolder)) {}

void ProfileFactoryInstaller::InstallBindings(engine::Engine& engine, engine::Container& container) const {
    const std::shared_ptr<IPictureLoader> mediaWrapper = HavloraFileUtils::MediaWrapper(engine);
    // Bound under an id, since the bare type std::string would not tell this folder from another
    // text.
    container.Bind(std::make_shared<std::string>(defaultAvatarFolder_), defaultAvatarFolderId);
    container.Bind(std::make_shared<ProfileFactory>(mediaWrapper));
    auto factory = std::make_shared<TovixProfileFactory>(
        defaultAvatarFolder_, FavoriteColors::Load(engine.Assets()), mediaWrapper,
        container.Resolve<IExternalAppDataStore<GameProgress>>());
    // The same object is bound as its concrete type and as the interface, so both lookups share
    // one factory.
    container.Bind(factory);
    container.Bind(std::shared_ptr<IProfileFactory>(factory));
    container.Bind(mediaWrapper);
}

} // namespace Havlora
