#pragma once

#include "core/analytics/AnalyticsInstaller.h"
#include "engine/Forward.h"

namespace TovixApp {

// The project-wide composition, installed once at start before any scene: the screen, the
// render layers, the logger, the feature switches, the level list, the backend and its stores,
// the profile factories, the core services and analytics. Scene installers add to it.
class ProjectContext {
public:
    static constexpr const char* ObjectName = "ProjectContext";
    static constexpr const char* RenderLayersAsset = "config/RenderLayers.json";
    static constexpr const char* DefaultAvatarFolder = "avatars";
    // A phone held upright, until the platform tells the real size.
    static constexpr int DefaultScreenWidth = 1080;
    static constexpr int DefaultScreenHeight = 1920;

    bool addDebugAnalyticsLogger = false;

    ProjectContext() = default;
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;
    ~ProjectContext();

    // Installs into `container` (the engine's own services, or a container of the caller's); the
    // screen and render layers go to the engine's services, where their readers look. Needs the
    // phone side's Java bridge. Once only: a second call is std::logic_error.
    void Install(engine::Engine& engine, engine::Container& container);

    // Stops the analytics services; done on destruction too.
    void Dispose();

private:
    AnalyticsInstaller analytics_;
    bool installed_ = false;
};

} // namespace TovixApp
