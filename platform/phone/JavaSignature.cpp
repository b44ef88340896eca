/*
 * Checks a call's arguments against a written parameter list, walking both from left to right. The
 * first mismatch, or a difference in count, ends the walk and becomes a JavaException naming the
 * expected signature.
 */
#include "platform/phone/JavaSignature.h"

#include <string>

namespace platform {

namespace {

constexpr std::string_view kObject = "object";
constexpr std::string_view kSeparator = ", ";

bool Matches(const JavaValue& argument, std::string_view type) {
    if (type == kObject) {
        return argument.Is<JavaValue::Object>() && !argument.IsNull();
    }
    return argument.TypeName() == type;
}

bool MatchesAll(const std::vector<JavaValue>& arguments, std::string_view signature) {
    std::size_t index = 0;
    while (!signature.empty()) {
        const std::size_t end = signature.find(kSeparator);
        // Running out of arguments is tested first, so the index stays in range. Without a further
        // separator, substr takes the whole rest as the last type.
        if (index == arguments.size() || !Matches(arguments[index++], signature.substr(0, end))) {
            return false;
        }
        signature =
            end == std::string_view::npos ? std::string_view() : signature.substr(end + kSeparator.size());
    }
    // Arguments left over after the last type fail too.
    return index == arguments.size();
}

} // namespace

void CheckSignature(std::string_view className, std::string_view method,
                    const std::vector<JavaValue>& arguments, std::string_view signature) {
    if (!MatchesAll(arguments, signature)) {
        throw JavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." +
                            std::string(method) + "(" + std::string(signature) + ")");
    }
}

} // namespace platform
