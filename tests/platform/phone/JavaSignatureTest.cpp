/*
 * Checks argument lists against signatures written as Java type names, first over a table of
 * matching and failing cases and then for the text of the error. A match passes silently and a
 * mismatch throws JavaException.
 */
#include "platform/phone/JavaSignature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::CheckSignature;
using platform::JavaException;
using platform::JavaValue;

TEST(JavaSignatureTest, ArgumentsMustMatchTheTypesInCountAndOrder) {
    // "object" needs a real object behind it, so the table borrows an activity. An empty JavaValue
    // or a string does not count as one.
    const JavaValue activity = JavaValue::Object(std::make_shared<platform::SimulatedActivity>());
    struct Case {
        const char* signature;
        std::vector<JavaValue> arguments;
        bool matches;
    };
    // Integers are written with their exact width because int and long are told apart:
    // std::int64_t{1} fails for "int" though the value would fit. An empty signature means no
    // parameters, so one argument is already too many.
    const std::vector<Case> cases = {
        {"", {}, true},
        {"", {std::int32_t{1}}, false},
        {"int", {}, false},
        {"int", {std::int32_t{1}}, true},
        {"int", {std::int64_t{1}}, false},
        {"long, java.lang.String", {std::int64_t{1}, "a"}, true},
        {"long, java.lang.String", {"a", std::int64_t{1}}, false},
        {"long, java.lang.String", {std::int64_t{1}}, false},
        {"long, java.lang.String", {std::int64_t{1}, "a", "b"}, false},
        {"java.lang.String, boolean, boolean", {"a", true, false}, true},
        {"java.lang.String, boolean, boolean", {"a", true, std::int32_t{0}}, false},
        {"object", {activity}, true},
        {"object", {JavaValue()}, false},
        {"object", {"not an object"}, false},
        {"object, int", {activity, std::int32_t{2}}, true},
    };
    for (const Case& c : cases) {
        // Names the signature and the argument count, so a failure in the loop can be traced to
        // its row.
        const std::string what =
            std::string("(") + c.signature + ") with " + std::to_string(c.arguments.size());
        if (c.matches) {
            EXPECT_NO_THROW(CheckSignature("a.B", "m", c.arguments, c.signature)) << what;
        } else {
            EXPECT_THROW(CheckSignature("a.B", "m", c.arguments, c.signature), JavaException) << what;
        }
    }
}

TEST(JavaSignatureTest, AMismatchNamesTheMethodAsJavaWould) {
    try {
        CheckSignature("com.example.Thing", "Rename", {std::int32_t{1}}, "long, java.lang.String");
        FAIL() << "no exception";
    } catch (const JavaException& error) {
        // The text lists the expected types, not the ones that were passed.
        EXPECT_STREQ(error.what(),
                     "java.lang.NoSuchMethodError: com.example.Thing.Rename(long, java.lang.String)");
    }
}

} // namespace
