#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Prefab.h"

namespace TovixCore {
class IChinaToggle;
}

namespace TovixApp {

// Decides which analytics services stand behind IAnalyticsService: the log lines with the debug
// flag, the web-analytics client outside the China build, else none.
class AnalyticsInstaller {
public:
    engine::Prefab googleAnalyticsPrefab; // must build a web-analytics client component
    bool addDebugAnalyticsLogger = false;

    void InjectBindings(std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle);

    // Needs ILogger bound for the debug logger and TovixCore::Analytics::ICurrentProfileID for
    // the web analytics; their client object is made under `parent`. Members start at once.
    void InstallBindings(engine::Container& container, engine::SceneObject& parent);

    // The container's tear-down: members stop, newest first.
    void Dispose();

private:
    std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle_;
    std::vector<std::function<void()>> disposers_;
};

} // namespace TovixApp
