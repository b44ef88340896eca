#pragma once

#include "engine/Forward.h"

namespace Havlora {

// Binds the home scene's local-progress retriever and progress migration, one of each, given
// their services from the same container, which must already hold them.
class HomeSceneInstaller {
public:
    void InstallBindings(engine::Container& container) const;
};

} // namespace Havlora
