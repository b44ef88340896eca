/*
 * Drives one component's lifecycle and passes its other requests to the engine. RunEnable makes
 * sure Awake has run before OnEnable, RunDisable acts only after a RunEnable that got through, and
 * RunDestroy disables first, then calls OnDestroy if Awake had been called. The flag guarding a
 * callback changes before the callback runs, so an exception or a nested call does not repeat it.
 * RunGuarded and ConnectLateFrame report escaping errors under the component's name; elsewhere
 * they reach the caller.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

const std::string& Component::Name() const {
    return object_->Name();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(mangled);
}

void Component::ReportFailure(const std::string& callback, const std::string& error) const {
    GetEngine().Report(Severity::Error,
                       callback + " of " + TypeName() + " on '" + Name() + "' failed: " + error);
}

// Calling through the member pointer is still a virtual call, so &Component::OnDestroy reaches the
// override.
void Component::RunGuarded(const char* callback, void (Component::*call)()) {
    if (auto error = engine::RunInsideBoundary([&] { (this->*call)(); })) {
        ReportFailure(callback, *error);
    }
}

// The lambda keeps `this` and the `step` pointer as they are, so the component and that text must
// both outlive the subscription.
Subscription Component::ConnectLateFrame(const char* step, std::function<void(const Time&)> onFrame) {
    return GetEngine().onLateFrame.Connect([this, step, onFrame = std::move(onFrame)](const Time& time) {
        if (auto error = engine::RunInsideBoundary([&] { onFrame(time); })) {
            ReportFailure(step, *error);
        }
    });
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::SkipFrameCallback(bool& skips) {
    skips = true;
    if (object_ != nullptr) {
        GetEngine().FrameCallbackSkipped();
    }
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    if (object_ != nullptr) {
        GetEngine().HierarchyChanged();
    }
    // On an inactive object only the flag changes; no callback runs here.
    if (object_ == nullptr || !object_->ActiveInHierarchy() || destroyed_) {
        return;
    }
    if (value) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    messages_[std::move(name)] = std::make_shared<const MessageHandler>(std::move(handler));
}

bool Component::HandleMessage(const std::string& name, const std::string& payload) {
    auto it = messages_.find(name);
    if (it == messages_.end()) {
        return false;
    }
    // Held while it runs: the handler may register or replace handlers.
    const std::shared_ptr<const MessageHandler> handler = it->second;
    (*handler)(payload);
    return true;
}

// The routine runs to its first wait inside this call, so an error before that wait is thrown to
// the caller, not sent to the scheduler's error sink.
RoutineId Component::StartRoutine(Routine routine) {
    Engine& engine = GetEngine();
    return engine.Routines().Start(*this, std::move(routine), engine.GetTime());
}

// The scheduler only marks the entry as stopped and drops it in StepEndOfFrame, so a routine may
// stop itself while it is running.
void Component::StopRoutine(RoutineId id) {
    GetEngine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(*this);
}

void Component::RunAwake() {
    if (awoken_) {
        return;
    }
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enabledCalled_ || destroyed_) {
        return;
    }
    RunAwake();
    // Awake may have disabled or destroyed this component, so both are checked again.
    if (destroyed_ || !enabled_) {
        return;
    }
    enabledCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enabledCalled_) {
        return;
    }
    enabledCalled_ = false;
    StopAllRoutines();
    OnDisable();
}

void Component::RunStart() {
    if (started_) {
        return;
    }
    started_ = true;
    Start();
}

// Destruction is always the engine's doing (the end-of-frame flush or a scene unload), so its
// callbacks sit inside the boundary wherever it runs: a failing OnDisable still lets OnDestroy
// run and the component go.
void Component::RunDestroy() {
    if (destroyed_) {
        return;
    }
    RunGuarded("OnDisable", &Component::RunDisable);
    // Set after OnDisable, which therefore still sees a component that is not destroyed; from here
    // on RunEnable refuses.
    destroyed_ = true;
    if (object_ != nullptr) {
        GetEngine().HierarchyChanged();
    }
    // Catches routines that OnDisable started, or that belong to a component never enabled.
    StopAllRoutines();
    if (awoken_) {
        RunGuarded("OnDestroy", &Component::OnDestroy);
    }
}

} // namespace engine
