/*
 * Makes sure the container holds a logger and a debug console. The logger is settled first because
 * a newly built console is given it; a live console is reused and only bound.
 */
#include "app/startup/DebugInstaller.h"

#include <memory>
#include <stdexcept>

#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"

namespace TovixApp {

void DebugInstaller::InstallBindings(engine::Engine& engine, engine::Container& container) const {
    if (!container.Has<Havlora::ILogger>()) {
        container.BindSingle<Havlora::Logger>(
            [](const engine::Container&) { return std::make_shared<Havlora::Logger>(); });
        // Both types resolve to the same single logger.
        container.BindAlias<Havlora::ILogger, Havlora::Logger>();
    }

    Havlora::MobileDebugView* console = Havlora::MobileDebugView::Instance();
    if (console == nullptr) {
        engine::SceneObject& root =
            debugConsole ? debugConsole(engine) : Havlora::DebugConsolePrefab::Build(engine);
        // A custom template may build any tree, so the console is searched for and its absence is
        // an error.
        console = root.GetComponentInChildren<Havlora::MobileDebugView>(true);
        if (console == nullptr) {
            throw std::invalid_argument("DebugInstaller: the console template made no MobileDebugView");
        }
        console->InjectBindings(container.Resolve<Havlora::ILogger>());
    }
    // Done for a found console as well as a new one, since each container needs its own binding.
    container.Bind(console->WeakFromThis<Havlora::MobileDebugView>().lock());
}

} // namespace TovixApp
