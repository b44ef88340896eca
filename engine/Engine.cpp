#include "engine/Engine.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/ErrorBoundary.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenPainter.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Engine::Engine() : Engine(std::make_unique<MemorySettingsStore>()) {}

Engine::Engine(std::unique_ptr<SettingsStore> settings)
    : settings_(std::move(settings)), scenes_(std::make_unique<SceneManager>(*this)),
      eventSystem_(std::make_unique<EventSystem>(*this)),
      screenPainter_(std::make_unique<ScreenPainter>(*this)) {}

Engine::~Engine() {
    // The frame's lists hold components: they go with their scenes, not after.
    frame_ = {};
    // Scenes go first: their components' teardown may still use the services and settings.
    scenes_.reset();
}

void Engine::SetFixedDeltaTime(float seconds) {
    if (!(std::isfinite(seconds) && seconds > 0)) {
        throw std::invalid_argument("the fixed step must be finite and above 0, not " +
                                    std::to_string(seconds));
    }
    time_.fixedDeltaTime = seconds;
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> settings) {
    settings_ = std::move(settings);
}

void Engine::Tick(float deltaTime) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaTime;
    time_.deltaTime = deltaTime * time_.timeScale;
    time_.unscaledTime += deltaTime;
    time_.time += static_cast<double>(time_.deltaTime);

    scenes_->RunPendingLoads();
    // Each message, Start, Update and routine step is one callback of the error boundary. What
    // they run synchronously (Awake inside AddComponent, a nested SendMessage) is app code: its
    // error reaches that caller first, and the boundary only where it leaves the callback.
    for (const NativeMessage& message : inbox_.TakeAll()) {
        if (auto error = RunInsideBoundary([&] { DeliverMessage(message); })) {
            Report(Severity::Error,
                   "message " + message.method + " to '" + message.target + "' failed: " + *error);
        }
    }
    eventSystem_->Process();

    RefreshFrameLists();
    RunEach(frame_.starts, [](Component& c) {
        if (!c.started_) {
            c.GetEngine().startedComponents_ += 1;
            c.RunGuarded("Start", &Component::RunStart);
        }
    });
    RunFixedSteps();
    RunEach(frame_.updates, [](Component& c) {
        if (!c.skipsUpdate_) {
            c.RunGuarded("Update", &Component::RunUpdate);
        }
    });
    const auto routineFailed = [this](const Component* owner, const std::string& error) {
        if (owner != nullptr) {
            owner->ReportFailure("routine", error);
        } else {
            Report(Severity::Error, "routine of a destroyed component failed: " + error);
        }
    };
    routines_.StepWaits(time_, routineFailed);
    const std::shared_ptr<Screen> lookedAt = PaintScreen();
    routines_.StepEndOfFrame(time_, routineFailed);
    if (lookedAt) {
        lookedAt->PaintOnFirstLook(nullptr);
    }
    // Named only on a failure: a frame that runs clean allocates nothing for it.
    onLateFrame.RaiseGuarded(
        [this](const std::string& error) { Report(Severity::Error, "late-frame listener failed: " + error); },
        time_);
    // The immediate-mode interface pass draws what the frame ended with.
    RefreshFrameLists();
    RunEach(frame_.guis, [](Component& c) {
        if (!c.skipsGUI_) {
            c.RunGuarded("OnGUI", &Component::RunGUI);
        }
    });
    FlushDestroyed();
    if (frame_.builtAt != hierarchyVersion_) {
        // Stale lists would keep what was just destroyed alive; their room is kept for the next walk.
        frame_.starts.clear();
        frame_.fixedUpdates.clear();
        frame_.updates.clear();
        frame_.guis.clear();
    }
    input_.EndFrame();
}

void Engine::RunFixedSteps() {
    // Steps are counted against the scaled clock, so rounding never lets them drift from it.
    const double step = static_cast<double>(time_.fixedDeltaTime);
    const double due = std::floor((time_.time - time_.fixedTime + kTimeTolerance) / step);
    if (!(due >= 1)) {
        return;
    }
    RefreshFrameLists();
    if (frame_.fixedUpdates.empty()) {
        time_.fixedTime += due * step;
        return;
    }
    for (double i = 0; i < due; ++i) {
        time_.fixedTime += step;
        RefreshFrameLists();
        RunEach(frame_.fixedUpdates, [](Component& c) {
            // Start always comes first, even for a component added during this frame's starts.
            if (c.started_ && !c.skipsFixedUpdate_) {
                c.RunGuarded("FixedUpdate", &Component::RunFixedUpdate);
            }
        });
    }
}

// The frame is painted for a screen that asked; for routines about to look at it, only once
// one of them does. Returns the screen left waiting for that look.
std::shared_ptr<Screen> Engine::PaintScreen() {
    std::shared_ptr<Screen> screen;
    if (auto error = RunInsideBoundary([&] { screen = services_.TryResolve<Screen>(); })) {
        Report(Severity::Error, "the screen to paint could not be made: " + *error);
        return nullptr;
    }
    if (!screen) {
        return nullptr;
    }
    if (screen->FrameRequested() || screen->PaintsEveryFrame()) {
        screen->ClearFrameRequest();
        if (auto error = RunInsideBoundary([&] { screenPainter_->PaintFrame(screen->Frame()); })) {
            Report(Severity::Error, "painting the screen failed: " + *error);
        }
        return nullptr;
    }
    if (!routines_.EndOfFrameWaiting()) {
        return nullptr;
    }
    screen->PaintOnFirstLook(screenPainter_.get());
    return screen;
}

void Engine::OpenURL(const std::string& url) {
    onOpenURL.RaiseGuarded(ReportFailureOf("URL listener"), url);
}

void Engine::SetApplicationFocus(bool focused) {
    onApplicationFocus.RaiseGuarded(ReportFailureOf("application focus listener"), focused);
}

void Engine::Quit() {
    // Taken first, so a component that changes the scene while it quits changes no one's turn.
    std::vector<std::shared_ptr<Component>> quitting;
    ForEachActiveObject([&](SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (c->Enabled() && !c->IsDestroyed()) {
                quitting.push_back(c);
            }
        }
        return true;
    });
    for (const auto& c : quitting) {
        if (c->IsActiveAndEnabled()) {
            c->RunGuarded("OnApplicationQuit", &Component::RunApplicationQuit);
        }
    }
    onApplicationQuit.RaiseGuarded(ReportFailureOf("application quit listener"));
}

void Engine::SetApplicationPaused(bool paused) {
    onApplicationPause.RaiseGuarded(ReportFailureOf("application pause listener"), paused);
}

void Engine::Run(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        Tick(deltaTime);
    }
}

SceneObject& Engine::CreateObject(std::string name) {
    return scenes_->Active().CreateObject(std::move(name));
}

namespace {

// Depth first over active objects; an inactive object hides its whole subtree. Stops when the
// visitor returns false.
template <class Visit>
bool WalkActive(SceneObject& object, Visit& visit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return true;
    }
    if (!visit(object)) {
        return false;
    }
    for (const auto& child : object.Children()) {
        if (!WalkActive(*child, visit)) {
            return false;
        }
    }
    return true;
}

} // namespace

template <class Visit>
void Engine::ForEachActiveObject(Visit&& visit) const {
    for (const auto& scene : scenes_->Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (!WalkActive(*root, visit)) {
                return;
            }
        }
    }
    for (const auto& root : scenes_->Persistent().Roots()) {
        if (!WalkActive(*root, visit)) {
            return;
        }
    }
}

void Engine::RefreshFrameLists() {
    if (frame_.builtAt == hierarchyVersion_) {
        if (pruneFrameLists_) {
            std::erase_if(frame_.fixedUpdates, [](const auto& c) { return c->skipsFixedUpdate_; });
            std::erase_if(frame_.updates, [](const auto& c) { return c->skipsUpdate_; });
            std::erase_if(frame_.guis, [](const auto& c) { return c->skipsGUI_; });
            pruneFrameLists_ = false;
        }
        return;
    }
    pruneFrameLists_ = false;
    frame_.starts.clear();
    frame_.fixedUpdates.clear();
    frame_.updates.clear();
    frame_.guis.clear();
    // The walk visits active objects only; a disabled component waits for the next change.
    ForEachActiveObject([&](SceneObject& object) {
        for (const auto& c : object.Components()) {
            if (!c->Enabled() || c->IsDestroyed()) {
                continue;
            }
            if (!c->started_) {
                frame_.starts.push_back(c);
            }
            if (!c->skipsFixedUpdate_) {
                frame_.fixedUpdates.push_back(c);
            }
            if (!c->skipsUpdate_) {
                frame_.updates.push_back(c);
            }
            if (!c->skipsGUI_) {
                frame_.guis.push_back(c);
            }
        }
        return true;
    });
    frame_.builtAt = hierarchyVersion_;
}

// Runs over a list taken at the last walk; once anything changed since, each component is
// checked again, as a callback may have disabled or destroyed what comes after it.
void Engine::RunEach(const std::vector<std::shared_ptr<Component>>& list, void (*run)(Component&)) {
    const std::uint64_t builtAt = frame_.builtAt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (hierarchyVersion_ != builtAt && !c.IsActiveAndEnabled()) {
            continue;
        }
        run(c);
    }
}

SceneObject* Engine::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachActiveObject([&](SceneObject& object) {
        if (object.Name() == name) {
            found = &object;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachActiveObject([&](SceneObject& object) {
        if (object.Tag() == tag) {
            found.push_back(&object);
        }
        return true;
    });
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void Engine::Destroy(SceneObject& object) {
    destroyedObjects_.push_back(object.Handle());
}

void Engine::Destroy(Component& component) {
    destroyedComponents_.push_back(component.weak_from_this());
}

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
