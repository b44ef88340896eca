/*
 * Answers the Java getters of a stored brushing by comparing the method's name and handing back
 * the matching field of the held record.
 */
#include "platform/phone/SimulatedBrushingObject.h"

namespace platform {

JavaValue SimulatedBrushingObject::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    // Getters take no arguments, so "getCoins" called with one skips the whole chain and ends in
    // the base class like an unknown name.
    if (arguments.empty()) {
        if (method == "getCoins") {
            return brushing_.coins;
        }
        if (method == "getDuration") {
            return brushing_.duration;
        }
        if (method == "getGoalDuration") {
            return brushing_.goalDuration;
        }
        if (method == "getPoints") {
            return brushing_.points;
        }
        if (method == "getProcessedData") {
            return brushing_.processedData;
        }
        if (method == "getQuality") {
            return brushing_.quality;
        }
        if (method == "getTimestamp") {
            return brushing_.timestampMs;
        }
    }
    return JavaInstance::Call(method, arguments);
}

} // namespace platform
