#pragma once

#include "engine/Forward.h"

namespace Havlora {

// The backend connector under itself and its four interfaces, the native backend services, the
// profile finder and the external app-data store of the progress. Needs the profile factories
// and the logger bound by the other installers. The camera renderer is not bound here yet.
class PluginCoreInstaller {
public:
    void InstallBindings(engine::Engine& engine, engine::Container& container) const;
};

} // namespace Havlora
