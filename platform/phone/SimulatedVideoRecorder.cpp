/*
 * Keeps what the app tells each recorder, so that it can be read back through the accessors. Each
 * handled method passes its arguments through CheckSignature before reading them by index, so the
 * signature text and the reads must change together. Recorders come from the class object, which
 * also keeps them.
 */
#include "platform/phone/SimulatedVideoRecorder.h"

#include "platform/phone/JavaSignature.h"

namespace platform {

JavaValue SimulatedVideoRecorder::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "StartRecording") {
        CheckSignature(className, method, arguments, "java.lang.String");
        recording_ = true;
        filename_ = arguments[0].As<std::string>();
        return {};
    }
    if (method == "StopRecording") {
        CheckSignature(className, method, arguments, "");
        // Only a stop that ends a recording counts: start, stop, stop gives 1.
        if (recording_) {
            recording_ = false;
            ++stoppedRecordings_;
        }
        return {};
    }
    if (method == "SetUserInformation") {
        CheckSignature(className, method, arguments, "int, char");
        // A Java char is a UTF-16 unit, hence char16_t.
        user_ = UserInformation{arguments[0].As<std::int32_t>(), arguments[1].As<char16_t>()};
        return {};
    }
    if (method == "StartCoach") {
        CheckSignature(className, method, arguments, "int, int");
        coach_ = Coach{arguments[0].As<std::int32_t>(), arguments[1].As<std::int32_t>()};
        // Passes belong to one session, so starting again drops the earlier ones.
        coachPasses_.clear();
        return {};
    }
    if (method == "NotifyNewCoachPass") {
        CheckSignature(className, method, arguments, "int");
        coachPasses_.push_back(arguments[0].As<std::int32_t>());
        return {};
    }
    return JavaInstance::Call(method, arguments);
}

JavaValue SimulatedVideoRecorderClass::Call(const std::string& method,
                                            const std::vector<JavaValue>& arguments) {
    if (method == "GetNewInstance") {
        CheckSignature(ClassName(), method, arguments, "object");
        // The list shares ownership, so a recorder's state stays readable for as long as this
        // class object lives.
        made_.push_back(std::make_shared<SimulatedVideoRecorder>());
        return JavaValue::Object(made_.back());
    }
    return JavaInstance::Call(method, arguments);
}

} // namespace platform
