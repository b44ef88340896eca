#include "app/composition/PluginCoreInstaller.h"

#include <memory>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/profiles/ProfileFactory.h"
#include "bridge/profiles/ProfileFinder.h"
#include "core/logging/Logger.h"
#include "engine/container/Container.h"
#include "game/progress/GameProgress.h"
#include "game/stores/ExternalAppDataStore.h"

namespace Havlora {

using engine::Container;

void PluginCoreInstaller::InstallBindings(engine::Engine& engine, engine::Container& container) const {
    engine::Engine* owner = &engine;
    container.BindSingle<HavloraBackendConnector>([owner](const Container& c) {
        auto connector = std::make_shared<HavloraBackendConnector>(
            c.Resolve<IProfileFactory>(), c.Resolve<INativeBackendServices>(), c.Resolve<ILogger>());
        // So that a logout clears the gallery's avatar cache and a new avatar is loaded.
        connector->UseMediaWrapper(*owner);
        return connector;
    });
    container.BindAlias<IBackendConnectionEvents, HavloraBackendConnector>();
    container.BindAlias<IBackendService, HavloraBackendConnector>();
    container.BindAlias<IConnectionStatus, HavloraBackendConnector>();
    container.BindAlias<IProfilesProvider, HavloraBackendConnector>();

    // The renderer is a scene component, never made here: whatever instance has woken by the
    // first request is the one handed out.
    container.BindSingle<IGenericWebcamRenderer>(
        [](const Container&) -> std::shared_ptr<IGenericWebcamRenderer> {
            return WebcamRenderer::SharedInstance();
        });
    container.BindSingle<TovixCore::ISceneCamera>(
        [](const Container&) -> std::shared_ptr<TovixCore::ISceneCamera> {
            return WebcamRenderer::SharedInstance();
        });

    container.BindTransient<ProfileFinder>(
        [](const Container& c) { return std::make_shared<ProfileFinder>(c.Resolve<IProfilesProvider>()); });

    // The app keeps one record on the backend, its progress, so the open binding is the one for
    // GameProgress.
    container.BindSingle<IExternalAppDataStore<GameProgress>>([](const Container& c) {
        return std::make_shared<ExternalAppDataStore<GameProgress>>(
            c.Resolve<Detail::IExternalAppDataBackend>());
    });

    // The Android services on every platform: the desktop build runs them over its phone side too.
    container.BindSingle<INativeBackendServices>([owner](const Container& c) {
        return std::make_shared<Detail::AndroidBackendServices>(c.Resolve<ProfileFactory>(),
                                                                c.Resolve<ILogger>(), *owner);
    });
    container.BindAlias<Detail::IExternalAppDataBackend, INativeBackendServices>();
}

} // namespace Havlora
