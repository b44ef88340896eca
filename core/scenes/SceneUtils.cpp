#include "core/scenes/SceneUtils.h"

#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace TovixCore {

SceneUtils::~SceneUtils() {
    // Never leave a dangling instance, even when the component goes without OnDestroy.
    Forget();
}

void SceneUtils::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        return; // a later copy stays, unused
    }
    instance_ = this;
    sceneLoaded_ = GetEngine().Scenes().sceneLoaded.Connect(*this, &SceneUtils::OnSceneLoaded);
}

void SceneUtils::OnDestroy() {
    Forget();
}

void SceneUtils::Forget() {
    if (instance_ == this) {
        instance_ = nullptr;
        // The launch history belongs to the instance's run.
        latestScene_.clear();
    }
    sceneLoaded_.Reset();
}

SceneUtils* SceneUtils::Accepting() {
    SceneUtils* self = instance_;
    return self == nullptr || self->IsDestroyed() || self->isLoading_ ? nullptr : self;
}

void SceneUtils::LaunchScene(const std::string& name, engine::LoadSceneMode /*mode*/) {
    if (SceneUtils* self = Accepting()) {
        self->Launch(name);
    }
}

void SceneUtils::LaunchScene(int buildIndex, engine::LoadSceneMode /*mode*/) {
    SceneUtils* self = Accepting();
    if (self == nullptr) {
        return;
    }
    const engine::SceneManager& scenes = self->GetEngine().Scenes();
    if (buildIndex < 0 || buildIndex >= scenes.SceneCountInBuild()) {
        throw std::invalid_argument("SceneUtils: no scene with build index " + std::to_string(buildIndex));
    }
    self->Launch(scenes.SceneNameAt(buildIndex));
}

void SceneUtils::Launch(const std::string& name) {
    engine::SceneManager& scenes = GetEngine().Scenes();
    // Checked before anything changes, so a bad name never leaves a launch marked as running.
    if (!scenes.IsRegistered(name)) {
        throw std::invalid_argument("SceneUtils: scene '" + name + "' is not in the build");
    }
    latestScene_ = scenes.Active().Name();
    StartRoutine(LaunchSceneCoroutineAsync(name));
}

engine::Routine SceneUtils::LaunchSceneCoroutineAsync(int buildIndex) {
    return LaunchSceneCoroutineAsync(GetEngine().Scenes().SceneNameAt(buildIndex));
}

engine::Routine SceneUtils::LaunchSceneCoroutineAsync(std::string name) {
    launched_ = name;
    ReleaseCamera();
    auto operation = GetEngine().Scenes().LoadAsync(name, engine::LoadSceneMode::Single);
    // By reference: the routine's frame keeps the operation while it waits, and GCC 12 can
    // destroy a by-copy capture in a co_await temporary twice.
    co_await engine::WaitUntil([&operation] { return operation->isDone; });
}

void SceneUtils::ReleaseCamera() {
    isLoading_ = true;
    if (auto camera = CameraRenderer()) {
        camera->StopCamera();
    }
}

void SceneUtils::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Only the scene the launch asked for ends it: an additive load on the way does not.
    if (isLoading_ && mode == engine::LoadSceneMode::Single && scene.Name() == launched_) {
        isLoading_ = false;
        launched_.clear();
    }
}

} // namespace TovixCore
