/*
 * Supplies the default behaviour of a Java class: calls and field reads raise JavaException naming
 * the class and member.
 */
#include "platform/java/JavaInstance.h"

namespace platform {

JavaValue JavaInstance::Call(const std::string& method, const std::vector<JavaValue>& /*arguments*/) {
    throw JavaException("java.lang.NoSuchMethodError: " + ClassName() + "." + method);
}

JavaValue JavaInstance::GetField(const std::string& field) {
    throw JavaException("java.lang.NoSuchFieldError: " + ClassName() + "." + field);
}

} // namespace platform
