/*
 * Answers Java calls from a table of handlers and field reads from a table of values. Returns and
 * Throws are built on Answers, so a method has one handler at a time and the latest setting wins.
 * Names missing from the tables fall back to JavaInstance, which throws.
 */
#include "platform/java/RecordingJavaClass.h"

#include <algorithm>

namespace platform {

RecordingJavaClass::RecordingJavaClass(std::string className) : className_(std::move(className)) {}

RecordingJavaClass& RecordingJavaClass::Returns(const std::string& method, JavaValue result) {
    // The handler owns the result and returns a copy of it on each call, so the answer doesn't run
    // out.
    return Answers(method, [result = std::move(result)](const std::vector<JavaValue>&) { return result; });
}

RecordingJavaClass& RecordingJavaClass::Answers(const std::string& method, Handler handler) {
    // Setting a method again replaces its handler; the calls recorded so far stay.
    methods_[method] = std::move(handler);
    return *this;
}

RecordingJavaClass& RecordingJavaClass::Throws(const std::string& method, std::string message) {
    return Answers(method, [message = std::move(message)](const std::vector<JavaValue>&) -> JavaValue {
        throw JavaException(message);
    });
}

RecordingJavaClass& RecordingJavaClass::SetField(const std::string& field, JavaValue value) {
    fields_[field] = std::move(value);
    return *this;
}

// Counts calls by name whatever their arguments; field reads are not recorded and so don't count.
std::size_t RecordingJavaClass::CallCount(const std::string& method) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const RecordedCall& call) { return call.method == method; }));
}

JavaValue RecordingJavaClass::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    // Kept before the lookup, so calls that throw, including those to methods without a handler,
    // are counted too.
    calls_.push_back({method, arguments});
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        return JavaInstance::Call(method, arguments);
    }
    // Copy: the handler may reprogram this method.
    Handler handler = it->second;
    return handler(arguments);
}

JavaValue RecordingJavaClass::GetField(const std::string& field) {
    auto it = fields_.find(field);
    if (it == fields_.end()) {
        return JavaInstance::GetField(field);
    }
    return it->second;
}

} // namespace platform
