/*
 * Keeps the registered classes, current activity, call trace and handle count in one shared State.
 * The bridge owns that State, while class and object handles hold it weakly and so can tell when
 * the bridge is gone. Handles write their calls to the trace through Record, and check the tracing
 * flag themselves before doing so.
 */
#include "platform/java/JavaBridge.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

void JavaBridge::State::Record(JavaCallKind kind, const std::string& className, const std::string& method,
                               const std::vector<JavaValue>& arguments,
                               const std::vector<std::size_t>& secret) {
    JavaCallRecord record{kind, className, method, {}};
    record.arguments.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Secret positions count from 0: with {1}, the arguments ("bob", "pw") are kept as "bob"
        // and "***". A position past the end matches nothing.
        const bool hidden = std::find(secret.begin(), secret.end(), i) != secret.end();
        record.arguments.push_back(hidden ? "***" : arguments[i].ToString());
    }
    trace.push_back(std::move(record));
}

JavaBridge::JavaBridge() : state_(std::make_shared<State>()) {}

JavaBridge::~JavaBridge() = default;

void JavaBridge::RegisterClass(std::shared_ptr<JavaInstance> javaClass) {
    if (javaClass == nullptr) {
        throw std::invalid_argument("cannot register a null Java class");
    }
    std::string name = javaClass->ClassName();
    if (name.empty()) {
        throw std::invalid_argument("a Java class needs a name");
    }
    // emplace leaves an existing entry alone, so a duplicate name throws and the first
    // registration stays in place.
    if (!state_->classes.emplace(name, std::move(javaClass)).second) {
        throw std::invalid_argument("Java class " + name + " is already registered");
    }
}

void JavaBridge::UnregisterClass(const std::string& className) {
    // An unknown name is ignored. Handles already open share ownership of the class and keep
    // working.
    state_->classes.erase(className);
}

bool JavaBridge::HasClass(const std::string& className) const {
    return state_->classes.contains(className);
}

JavaClass JavaBridge::FindClass(const std::string& className) {
    return JavaClass(*this, className);
}

void JavaBridge::SetCurrentActivity(std::shared_ptr<JavaInstance> activity) {
    state_->activity = std::move(activity);
}

JavaObject JavaBridge::GetCurrentActivity() {
    if (state_->activity == nullptr) {
        throw JavaException("java.lang.IllegalStateException: no current activity");
    }
    // The handle shares ownership of this activity, so a later SetCurrentActivity doesn't redirect
    // it.
    return JavaObject(state_, state_->activity);
}

void JavaBridge::SetTracing(bool on) {
    state_->tracing = on;
}

bool JavaBridge::IsTracing() const {
    return state_->tracing;
}

const std::vector<JavaCallRecord>& JavaBridge::Trace() const {
    return state_->trace;
}

std::vector<JavaCallRecord> JavaBridge::CallsTo(const std::string& className,
                                                const std::string& method) const {
    // Matches are copied in call order and so outlive ClearTrace.
    std::vector<JavaCallRecord> found;
    for (const JavaCallRecord& record : state_->trace) {
        if (record.className == className && record.method == method) {
            found.push_back(record);
        }
    }
    return found;
}

void JavaBridge::ClearTrace() {
    state_->trace.clear();
}

std::size_t JavaBridge::OpenClassHandles() const {
    return state_->openClassHandles;
}

} // namespace platform
