/*
 * Answers Java field reads and one method call by name from a stored profile record. The id, first
 * name, age and picture URL come from the record, while the other known fields have fixed values.
 * Names not handled here go to JavaInstance.
 */
#include "platform/phone/SimulatedProfileObject.h"

#include <cstdint>
#include <functional>
#include <set>

namespace platform {

JavaValue SimulatedProfileObject::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    // Stays in step with the "pictureUrl" field: for an empty stored URL this gives false and the
    // field gives the text "null".
    if (method == "hasPicture" && arguments.empty()) {
        return !profile_.pictureUrl.empty();
    }
    return JavaInstance::Call(method, arguments);
}

JavaValue SimulatedProfileObject::GetField(const std::string& field) {
    if (field == "id") {
        return profile_.id;
    }
    if (field == "firstName") {
        return profile_.firstName;
    }
    if (field == "age") {
        return profile_.age;
    }
    if (field == "pictureUrl") {
        // The SDK writes a missing URL as the text "null".
        return profile_.pictureUrl.empty() ? std::string("null") : profile_.pictureUrl;
    }
    if (field == "brushingGoalTime") {
        return std::int32_t{120};
    }
    if (field == "havloraIndex") {
        return std::int32_t{0};
    }
    if (field == "isMale" || field == "manualMode") {
        return false;
    }
    if (field == "isRightHanded" || field == "deletable") {
        return true;
    }
    static const std::set<std::string, std::less<>> texts{
        "addressCountry",   "toothbrushAddress",    "addressState", "addressCity",
        "surveyHandedness", "surveyToothbrushType", "address",      "zipCode"};
    // These fields read as empty text, unlike a missing picture URL. The set is built once and
    // shared by all profile objects.
    if (texts.contains(field)) {
        return std::string();
    }
    return JavaInstance::GetField(field);
}

} // namespace platform
