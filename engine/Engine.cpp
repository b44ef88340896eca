#include "engine/Engine.h"

#include "engine/settings/MemorySettingsStore.h"

namespace engine {

Engine::Engine() : Engine(std::make_unique<MemorySettingsStore>()) {}

Engine::Engine(std::unique_ptr<SettingsStore> settings)
    : settings_(std::move(settings)), scenes_(std::make_unique<SceneManager>(*this)) {}

Engine::~Engine() {
    // Scenes go first: their components' teardown may still use the services and settings.
    scenes_.reset();
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> settings) { settings_ = std::move(settings); }

void Engine::Tick(float deltaTime) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaTime;
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.unscaledTime += deltaTime;
    time_.time += static_cast<double>(time_.deltaTime);

    scenes_->RunPendingLoads();
    for (const NativeMessage& message : inbox_.TakeAll()) {
        DeliverMessage(message);
    }

    std::vector<std::shared_ptr<Component>> live;
    ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : object.Components()) {
            live.push_back(c);
        }
    });
    for (auto& c : live) {
        if (c->IsActiveAndEnabled()) {
            c->RunStart();
        }
    }
    for (auto& c : live) {
        if (c->IsActiveAndEnabled()) {
            c->RunUpdate();
        }
    }
    routines_.Step(time_);
    onLateFrame.Raise(time_);
    FlushDestroyed();
}

void Engine::Run(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        Tick(deltaTime);
    }
}

SceneObject& Engine::CreateObject(std::string name) { return scenes_->Active().CreateObject(std::move(name)); }

void Engine::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (const auto& child : object.Children()) {
            walk(*child);
        }
    };
    for (const auto& scene : scenes_->Loaded()) {
        for (const auto& root : scene->Roots()) {
            walk(*root);
        }
    }
    for (const auto& root : scenes_->Persistent().Roots()) {
        walk(*root);
    }
}

SceneObject* Engine::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& object) {
        if (found == nullptr && object.Name() == name && object.ActiveInHierarchy()) {
            found = &object;
        }
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
        if (object.Tag() == tag && object.ActiveInHierarchy()) {
            found.push_back(&object);
        }
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Engine::Destroy(SceneObject& object) { destroyedObjects_.push_back(object.Handle()); }

void Engine::Destroy(Component& component) { destroyedComponents_.push_back(component.weak_from_this()); }

bool Engine::DeliverMessage(const NativeMessage& message) {
    SceneObject* target = Find(message.target);
    if (target == nullptr) {
        Report(Severity::Debug, "message " + message.method + " dropped: no object named " + message.target);
        return false;
    }
    if (!target->SendMessage(message.method, message.payload)) {
        Report(Severity::Debug, "message " + message.method + " dropped: no handler on " + message.target);
        return false;
    }
    return true;
}

void Engine::FlushDestroyed() {
    // Destroying can queue more destruction; loop until the frame is clean.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        auto components = std::exchange(destroyedComponents_, {});
        for (auto& weak : components) {
            if (auto c = weak.lock()) {
                c->RunDestroy();
                c->Object().RemoveDestroyedComponents();
            }
        }
        auto objects = std::exchange(destroyedObjects_, {});
        for (auto& weak : objects) {
            auto object = weak.lock();
            if (!object || object->IsDestroyed()) {
                continue;
            }
            object->RunDestroy();
            if (SceneObject* parent = object->Parent()) {
                parent->RemoveChild(*object);
            } else if (Scene* scene = object->OwningScene()) {
                scene->Release(*object);
            }
        }
    }
}

} // namespace engine
