#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaValue.h"

namespace platform {

// A programmable stand-in for a Java class or object in tests: each method answers with a set
// result, a function of its arguments, or a JavaException; every call is kept. Methods nobody
// programmed raise JavaException, as a missing Java method would.
class RecordingJavaClass : public JavaInstance {
public:
    using Handler = std::function<JavaValue(const std::vector<JavaValue>&)>;

    struct RecordedCall {
        std::string method;
        std::vector<JavaValue> arguments;
    };

    explicit RecordingJavaClass(std::string className);

    std::string ClassName() const override { return className_; }

    RecordingJavaClass& Returns(const std::string& method, JavaValue result = {});
    RecordingJavaClass& Answers(const std::string& method, Handler handler);
    // The method raises JavaException with that text, as a Java exception thrown inside it.
    RecordingJavaClass& Throws(const std::string& method, std::string message);
    RecordingJavaClass& SetField(const std::string& field, JavaValue value);

    const std::vector<RecordedCall>& Calls() const { return calls_; }
    std::size_t CallCount(const std::string& method) const;

    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;
    JavaValue GetField(const std::string& field) override;

private:
    std::string className_;
    std::map<std::string, Handler, std::less<>> methods_;
    std::map<std::string, JavaValue, std::less<>> fields_;
    std::vector<RecordedCall> calls_;
};

} // namespace platform
