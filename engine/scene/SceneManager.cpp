/*
 * Owns the loaded scenes and fills new ones with registered builder functions. Load works at once,
 * while LoadAsync and UnloadAsync queue a request that RunPendingLoads later carries out in
 * request order and completes. Teardown goes through UnloadScene. The persistent scene sits
 * outside scenes_, so a Single load, an unload by name and Find pass over it, and the destructor
 * unloads it last.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {
    scenes_.push_back(std::make_unique<Scene>(engine, "Untitled"));
}

SceneManager::~SceneManager() {
    for (auto& scene : scenes_) {
        UnloadScene(*scene);
    }
    UnloadScene(*persistent_);
}

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again swaps the builder but keeps its build index: A, B, A leaves A at 0
    // and B at 1.
    if (!builders_.contains(name)) {
        buildOrder_.push_back(name);
    }
    builders_[name] = std::move(builder);
}

const std::string& SceneManager::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild()) {
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    }
    return buildOrder_[static_cast<std::size_t>(buildIndex)];
}

Scene& SceneManager::Load(const std::string& name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        throw std::invalid_argument("scene '" + name + "' is not registered");
    }
    // The name is already checked, so an unknown one leaves the loaded scenes alone. The list is
    // emptied before the teardown, so callbacks running there cannot reach the old scenes through
    // Find.
    if (mode == LoadSceneMode::Single) {
        auto old = std::move(scenes_);
        scenes_.clear();
        for (auto& scene : old) {
            UnloadScene(*scene);
        }
    }
    scenes_.push_back(std::make_unique<Scene>(engine_, name));
    engine_.HierarchyChanged();
    Scene& scene = *scenes_.back();
    // A copy, so a builder may register its own name again without replacing the function that is
    // running.
    Builder builder = it->second;
    builder(scene);
    sceneLoaded.RaiseGuarded(engine_.ReportFailureOf("scene-loaded listener of '" + name + "'"), scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
    if (!builders_.contains(name)) {
        throw std::invalid_argument("scene '" + name + "' is not registered");
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back(Pending{name, mode, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // The mode is only a filler, as the unload branch does not read it. A name that is not loaded
    // is no error: the operation simply completes.
    pending_.push_back(Pending{name, LoadSceneMode::Additive, operation, true});
    return operation;
}

void SceneManager::RunPendingLoads() {
    // Requests made by a builder or listener during this loop go into the fresh list and wait for
    // the next call.
    auto pending = std::exchange(pending_, {});
    for (auto& p : pending) {
        if (p.unload) {
            // Between frames, so no component of the scene is running when it goes.
            if (auto error = RunInsideBoundary([&] { Unload(p.name); })) {
                engine_.Report(Severity::Error, "unloading scene '" + p.name + "' failed: " + *error);
            }
            Complete(p);
            continue;
        }
        // The builder is called by the frame here, not by app code: a failing one is reported,
        // and the load still counts as done, so whoever waits on it goes on.
        if (auto error = RunInsideBoundary([&] { Load(p.name, p.mode); })) {
            engine_.Report(Severity::Error, "loading scene '" + p.name + "' failed: " + *error);
        }
        Complete(p);
    }
}

void SceneManager::Complete(const Pending& p) {
    // Set before the listeners run, so they already see a finished operation.
    p.operation->progress = 1;
    p.operation->isDone = true;
    p.operation->completed.RaiseGuarded(engine_.ReportFailureOf(std::string("completion listener of the ") +
                                                                (p.unload ? "unload" : "load") + " of '" +
                                                                p.name + "'"));
}

void SceneManager::Unload(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == scenes_.end()) {
        return;
    }
    // Taken off the list first, so callbacks no longer find it there, while this pointer keeps it
    // alive until they have run. Of several scenes with one name, the earliest in the list goes.
    std::unique_ptr<Scene> scene = std::move(*it);
    scenes_.erase(it);
    engine_.HierarchyChanged();
    UnloadScene(*scene);
}

void SceneManager::UnloadScene(Scene& scene) {
    // The copy keeps the roots alive and the loop steady if a callback changes the scene's own
    // list. Links to the scene are cut in a second pass, so callbacks of one root can still reach
    // the scene from another.
    auto roots = scene.roots_;
    for (auto& root : roots) {
        root->RunDestroy();
    }
    for (auto& root : roots) {
        root->scene_ = nullptr;
    }
    scene.roots_.clear();
    engine_.HierarchyChanged();
}

Scene& SceneManager::Active() {
    if (scenes_.empty()) {
        scenes_.push_back(std::make_unique<Scene>(engine_, "Untitled"));
        engine_.HierarchyChanged();
    }
    // The first scene in the list, not the latest: adding B to a loaded A leaves A active.
    return *scenes_.front();
}

Scene* SceneManager::Find(const std::string& name) {
    for (auto& scene : scenes_) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    // Scenes list only roots, so the whole tree moves: keeping C in A/B/C keeps A and B too.
    SceneObject* root = &object;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    Scene* owner = root->OwningScene();
    if (owner == persistent_.get() || owner == nullptr) {
        return;
    }
    persistent_->Adopt(owner->Release(*root));
}

} // namespace engine
