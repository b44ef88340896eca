#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"

namespace engine {

class Engine;
class SceneObject;
struct Time;

// Base of every behaviour placed on a scene object. The engine calls Awake, OnEnable, Start,
// Update, OnDisable and OnDestroy in the usual order; the owning object keeps it alive.
class Component : public std::enable_shared_from_this<Component> {
public:
    using MessageHandler = std::function<void(const std::string&)>;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const;
    const std::string& Name() const;
    // The component's class, demangled, as error reports name it.
    std::string TypeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Named messages from the phone side: "method name + one text".
    void RegisterMessage(std::string name, MessageHandler handler);
    bool HandleMessage(const std::string& name, const std::string& payload);
    bool HandlesMessage(const std::string& name) const { return messages_.contains(name); }

    // Routines run on the engine's frames and stop with the component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    std::weak_ptr<T> WeakFromThis() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine stops calling a component whose Update or OnGUI is this base one, so an
    // override never calls the base.
    virtual void Update() { SkipFrameCallback(skipsUpdate_); }
    // The fixed-rate step, before Update: as many times a frame as whole steps of
    // Time::fixedDeltaTime fit in the scaled time gone by (none while time stands still). Skipped
    // like Update when not overridden.
    virtual void FixedUpdate() { SkipFrameCallback(skipsFixedUpdate_); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The immediate-mode interface pass, once a frame after the late-frame hooks; draws with
    // engine::GUI.
    virtual void OnGUI() { SkipFrameCallback(skipsGUI_); }
    // The app about to quit (Engine::Quit): called on the enabled components of active objects.
    virtual void OnApplicationQuit() {}

    // Runs `onFrame` at each late frame while the subscription lives: the engine's step for
    // animation, physics and particles. An error escaping it is reported like a lifecycle
    // call's, naming `step`, and the frame goes on.
    Subscription ConnectLateFrame(const char* step, std::function<void(const Time&)> onFrame);

private:
    friend class SceneObject;
    friend class Engine;

    void Attach(SceneObject& owner) { object_ = &owner; }
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunFixedUpdate() { FixedUpdate(); }
    void RunGUI() { OnGUI(); }
    void RunApplicationQuit() { OnApplicationQuit(); }
    // One lifecycle call the engine makes on its own: an error escaping it is reported naming
    // this component, and the engine goes on with its next callback.
    void RunGuarded(const char* callback, void (Component::*call)());
    void ReportFailure(const std::string& callback, const std::string& error) const;
    void SkipFrameCallback(bool& skips);

    SceneObject* object_ = nullptr; // the owner; outlives the component
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    bool skipsGUI_ = false;
    std::unordered_map<std::string, std::shared_ptr<const MessageHandler>> messages_;
};

} // namespace engine
