#pragma once

#include "engine/Forward.h"

// The progress stores and converter, the settings store, the per-profile data, the world
// configuration and the local-profile store, each a single made on first request. Needs the
// level list, the picture loader, the logger, the connection status and the external app-data
// store of the progress bound by the other installers.
class TovixCoreInstaller {
public:
    void InstallBindings(engine::Engine& engine, engine::Container& container) const;
};
