#pragma once

#include <memory>
#include <string>

#include "core/scenes/ISceneCamera.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace TovixCore {

// The one way the app changes scenes. A launch replaces every open scene by the one asked for,
// loaded asynchronously, after stopping the camera; while it runs every other launch is dropped.
// The first SceneUtils made is the instance, and must sit on an object kept across scene loads.
class SceneUtils : public engine::Component {
public:
    ~SceneUtils() override;

    // The live instance; null before the first is made and once it is gone.
    static SceneUtils* Instance() { return instance_; }
    // The name of the scene that was active when a launch was last accepted; empty before the
    // first of the instance's run.
    static const std::string& LatestScene() { return latestScene_; }

    // Loads the scene, by name or build index, in place of the open scenes. The mode is not
    // consulted: every launch is a single-scene load. Dropped without an instance or while a
    // launch runs; a scene that is not in the build is std::invalid_argument.
    static void LaunchScene(const std::string& name,
                            engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    static void LaunchScene(int buildIndex, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

    // The load routine: stops the camera, asks for the load and waits until it is done. Its first
    // step runs when it is started.
    engine::Routine LaunchSceneCoroutineAsync(std::string name);
    engine::Routine LaunchSceneCoroutineAsync(int buildIndex);

    // A launch runs: from its first step until the scene it asked for has loaded.
    bool IsLoading() const { return isLoading_; }

    // The camera renderer of the process, which a launch stops; it reads as none once destroyed.
    static void SetCameraRenderer(std::weak_ptr<ISceneCamera> renderer) { camera_ = std::move(renderer); }
    static std::shared_ptr<ISceneCamera> CameraRenderer() { return camera_.lock(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The live instance when it takes a launch: none while one runs.
    static SceneUtils* Accepting();
    // Marks the launch as running, then stops the camera when there is a renderer.
    void ReleaseCamera();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void Launch(const std::string& name);
    void Forget();

    static inline SceneUtils* instance_ = nullptr; // non-owning: the first live copy
    static inline std::string latestScene_;
    static inline std::weak_ptr<ISceneCamera> camera_;

    bool isLoading_ = false;
    std::string launched_; // the scene the running launch asked for
    engine::Subscription sceneLoaded_;
};

} // namespace TovixCore
