#pragma once

#include <string_view>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform {

// Raises JavaException("java.lang.NoSuchMethodError: ...") unless the arguments match the
// parameter types in `signature`, Java type names separated by ", " ("" takes no arguments), as
// Java would fail the call. The type "object" takes any non-null object, such as the activity.
void CheckSignature(std::string_view className, std::string_view method,
                    const std::vector<JavaValue>& arguments, std::string_view signature);

} // namespace platform
