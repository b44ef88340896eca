#include "app/composition/SecretMenuInstaller.h"

#include <memory>

#include "core/logging/Logger.h"
#include "engine/container/Container.h"
#include "game/progress/WorldConfigRepository.h"
#include "game/stores/MockExternalAppDataStore.h"

namespace TovixApp {

void SecretMenuInstaller::InstallBindings(engine::Container& container) const {
    container.BindSingle<Havlora::MockExternalAppDataStore>([](const engine::Container& c) {
        return std::make_shared<Havlora::MockExternalAppDataStore>(
            c.Resolve<Havlora::WorldConfigRepository>(), c.Resolve<Havlora::ILogger>());
    });
}

} // namespace TovixApp
