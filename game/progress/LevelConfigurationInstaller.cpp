/*
 * Hands one shared, read-only level list to a container.
 */
#include "game/progress/LevelConfigurationInstaller.h"

#include <stdexcept>

#include "engine/container/Container.h"

namespace Havlora {

LevelConfigurationInstaller::LevelConfigurationInstaller(std::shared_ptr<const LevelConfigurationList> list)
    : list_(std::move(list)) {
    // A null list is refused at construction, so InstallBindings can bind list_ without a check.
    if (!list_) {
        throw std::invalid_argument("LevelConfigurationInstaller: no level list");
    }
}

void LevelConfigurationInstaller::InstallBindings(engine::Container& container) const {
    container.Bind(list_);
}

} // namespace Havlora
