#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaClass.h"
#include "platform/java/JavaInstance.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace platform {

enum class JavaCallKind { Static, Instance, StaticField, Field };

// One call that went through the bridge, kept so tests can read what the app asked of Java.
struct JavaCallRecord {
    JavaCallKind kind = JavaCallKind::Static;
    std::string className;
    std::string method; // or the field's name
    std::vector<std::string> arguments;
};

// The Java side as the app reaches it: classes registered by name, static and instance calls,
// field reads and the current activity. Whoever makes the phone owns it and binds it in the
// engine's services. Used on the main thread only, like the Java calls it stands for.
class JavaBridge {
public:
    JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;
    ~JavaBridge();

    // Registers the static side of a class under its ClassName(); a second class of the same
    // name is a mistake.
    void RegisterClass(std::shared_ptr<JavaInstance> javaClass);
    void UnregisterClass(const std::string& className);
    bool HasClass(const std::string& className) const;

    // A handle on a registered class; an unknown name raises JavaException.
    JavaClass FindClass(const std::string& className);

    void SetCurrentActivity(std::shared_ptr<JavaInstance> activity);
    // The app's current activity; raises JavaException while there is none.
    JavaObject GetCurrentActivity();

    // Every call is kept in the trace unless tracing is off: a run that never reads it (a
    // benchmark, like a real phone) keeps nothing and makes no copy of any call.
    void SetTracing(bool on);
    bool IsTracing() const;
    const std::vector<JavaCallRecord>& Trace() const;
    std::vector<JavaCallRecord> CallsTo(const std::string& className, const std::string& method) const;
    void ClearTrace();
    // Class handles made and not yet released.
    std::size_t OpenClassHandles() const;

    struct State {
        std::map<std::string, std::shared_ptr<JavaInstance>, std::less<>> classes;
        std::shared_ptr<JavaInstance> activity;
        std::vector<JavaCallRecord> trace;
        bool tracing = true;
        std::size_t openClassHandles = 0;

        // The arguments at the `secret` positions are kept as "***".
        void Record(JavaCallKind kind, const std::string& className, const std::string& method,
                    const std::vector<JavaValue>& arguments, const std::vector<std::size_t>& secret = {});
    };

private:
    friend class JavaClass;
    friend class JavaObject;

    std::shared_ptr<State> state_;
};

} // namespace platform
