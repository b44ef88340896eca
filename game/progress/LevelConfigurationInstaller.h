#pragma once

#include <memory>

#include "engine/Forward.h"
#include "game/progress/LevelConfigurationList.h"

namespace Havlora {

// Makes the level list available to the container, for the world configuration to be made from.
class LevelConfigurationInstaller {
public:
    explicit LevelConfigurationInstaller(std::shared_ptr<const LevelConfigurationList> list);

    void InstallBindings(engine::Container& container) const;

private:
    std::shared_ptr<const LevelConfigurationList> list_;
};

} // namespace Havlora
