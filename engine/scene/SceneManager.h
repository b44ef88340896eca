#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous load; done at the start of a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Event<> completed;
};

// Scenes are named builders; loading runs the builder into a new scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // A scene's build index is its place in the order of first registration, from 0.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }
    int SceneCountInBuild() const { return static_cast<int>(buildOrder_.size()); }
    // The name of the scene with that build index; std::out_of_range for an index not in the build.
    const std::string& SceneNameAt(int buildIndex) const;
    // Single unloads every loaded scene first (objects kept across loads stay).
    Scene& Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name,
                                              LoadSceneMode mode = LoadSceneMode::Single);
    void Unload(const std::string& name);
    // Unloads at the start of the next frame, in turn with the asynchronous loads asked before
    // it; a scene that is not loaded by then is left alone and the operation still completes.
    std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);

    Scene& Active();
    Scene* Find(const std::string& name);
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }
    // The scene of objects kept across loads.
    Scene& Persistent() { return *persistent_; }
    const Scene& Persistent() const { return *persistent_; }
    void KeepAcrossLoads(SceneObject& root);

    // Raised once a loaded scene is built, with the mode it was loaded in. Its listeners, and
    // those of an asynchronous load's completion, run inside the engine's error boundary.
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // Runs the loads and unloads asked for asynchronously; called by the engine at the start of
    // a frame.
    void RunPendingLoads();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        bool unload = false;
    };
    void UnloadScene(Scene& scene);
    void Complete(const Pending& p);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::vector<std::string> buildOrder_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
};

} // namespace engine
