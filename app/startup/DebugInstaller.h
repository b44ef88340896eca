#pragma once

#include <functional>

#include "engine/Forward.h"

namespace TovixApp {

// Binds the app's logger and makes the on-screen debug console that every later scene logs into.
class DebugInstaller {
public:
    // Builds the console's object tree, carrying a Havlora::MobileDebugView, in the active scene.
    using ConsoleTemplate = std::function<engine::SceneObject&(engine::Engine&)>;

    // Havlora::DebugConsolePrefab::Build unless set.
    ConsoleTemplate debugConsole;

    // Havlora::ILogger as a single Havlora::Logger of the default 200 entries, unless the container
    // holds one already (the project's, which the backend and stores log into: one logger for the
    // app). The console is made now, once per app: while one is live it is bound again and no copy
    // is made. It shows that logger's entries.
    void InstallBindings(engine::Engine& engine, engine::Container& container) const;
};

} // namespace TovixApp
