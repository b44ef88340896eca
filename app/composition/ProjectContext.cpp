/*
 * Puts the services that outlive single scenes into one container, in an order that matters. The
 * screen and the render layers come first, then the logger, the switches, the level list and the
 * backend, and the profile factories only after the backend. The singles bound here directly are
 * recipes run on first request, while the level list is loaded and the analytics are installed
 * during the call itself. The analytics sit on an object kept across scene loads and run until
 * Dispose().
 */
#include "app/composition/ProjectContext.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "app/composition/PluginCoreInstaller.h"
#include "app/composition/TovixCoreInstaller.h"
#include "app/startup/LoadingActionList.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/composition/FeatureToggleInstaller.h"
#include "core/composition/IChinaToggle.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/render/LayerTable.h"
#include "engine/render/Screen.h"
#include "game/progress/LevelConfigurationInstaller.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ProfileFactoryInstaller.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace TovixApp {

namespace {

// Who is playing, for analytics: the connector's current profile.
class ConnectorProfileID final : public TovixCore::Analytics::ICurrentProfileID {
public:
    explicit ConnectorProfileID(std::shared_ptr<const HavloraBackendConnector> connector)
        : connector_(std::move(connector)) {}

    // Asked of the connector at each call, so a change of profile shows at the next one.
    std::string CurrentProfileIDOrDefault() const override { return connector_->CurrentProfileIDOrDefault(); }

private:
    std::shared_ptr<const HavloraBackendConnector> connector_;
};

engine::SceneObject& BuildWebAnalytics(engine::SceneObject& parent) {
    auto& object = parent.CreateChild("GoogleAnalytics");
    // Made inactive before the client is added and left so: switching it on is up to the caller.
    object.SetActive(false);
    object.AddComponent<platform::WebAnalyticsClient>();
    return object;
}

} // namespace

ProjectContext::~ProjectContext() {
    Dispose();
}

void ProjectContext::Install(engine::Engine& engine, engine::Container& container) {
    if (installed_) {
        throw std::logic_error("the project context is installed already");
    }
    // Set before the work, so a call that throws part-way also uses up the one installation.
    installed_ = true;
    engine::Container& services = engine.Services();

    // A screen the platform bound already is kept.
    auto screen = services.TryResolve<engine::Screen>();
    if (!screen) {
        screen = std::make_shared<engine::Screen>(DefaultScreenWidth, DefaultScreenHeight);
        services.Bind(screen);
    }
    // With a container of the caller's, the same screen instance is bound there too, so readers of
    // either see one size.
    if (&container != &services) {
        container.Bind(screen);
    }
    // A missing or broken table is reported by the engine; the layers then stay unnamed.
    engine::LayerTable::LoadFile(engine, engine.Assets().Resolve(RenderLayersAsset));

    container.BindSingle<Havlora::Logger>(
        [](const engine::Container&) { return std::make_shared<Havlora::Logger>(); });
    container.BindAlias<Havlora::ILogger, Havlora::Logger>();

    TovixCore::FeatureToggleInstaller().InstallBindings(container);
    Havlora::LevelConfigurationInstaller(std::make_shared<const Havlora::LevelConfigurationList>(
                                             Havlora::LevelConfigurationList::Load(engine.Assets())))
        .InstallBindings(container);
    // Binds the external app-data store, which the profile factory reads at once.
    Havlora::PluginCoreInstaller().InstallBindings(engine, container);
    Havlora::ProfileFactoryInstaller(DefaultAvatarFolder).InstallBindings(engine, container);
    TovixCoreInstaller().InstallBindings(engine, container);
    // The scene that queues loading actions and the overlay that waits for them share this list.
    container.BindSingle<LoadingActionList>(
        [](const engine::Container&) { return std::make_shared<LoadingActionList>(); });

    container.BindSingle<TovixCore::Analytics::ICurrentProfileID>([](const engine::Container& c) {
        return std::make_shared<ConnectorProfileID>(c.Resolve<HavloraBackendConnector>());
    });
    auto& root = engine.CreateObject(ObjectName);
    engine.Scenes().KeepAcrossLoads(root);
    analytics_.googleAnalyticsPrefab = BuildWebAnalytics;
    // The flag is copied here, so it has to be set before Install to reach the analytics.
    analytics_.addDebugAnalyticsLogger = addDebugAnalyticsLogger;
    // Resolved on the spot, not on first request: the toggle has to be bound by now.
    analytics_.InjectBindings(container.Resolve<TovixCore::IChinaToggle>());
    analytics_.InstallBindings(container, root);
}

// Leaves installed_ set, so a disposed context cannot be installed again. Runs once more from the
// destructor when the owner has called it already.
void ProjectContext::Dispose() {
    analytics_.Dispose();
}

} // namespace TovixApp
