/*
 * Passes recording and coaching calls on to a Java object through the Java bridge. Init obtains
 * that object from a static Java method, and the forwarding methods reach it through one checked
 * accessor.
 */
#include "bridge/camera/VideoRecorder.h"

#include <cstdint>
#include <stdexcept>

#include "bridge/native/AndroidUtils.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClass.h"

namespace Havlora {

void VideoRecorder::Init() {
    auto bridge = engine_.Services().Resolve<platform::JavaBridge>();
    platform::JavaClass recorderClass(*bridge, std::string(VideoRecorderPackage));
    // Calling Init again replaces the recorder held so far.
    instance =
        recorderClass.CallStatic<platform::JavaObject>("GetNewInstance", AndroidUtils::Activity(engine_));
    recorderClass.Dispose();
}

const platform::JavaObject& VideoRecorder::Recorder() const {
    // The check sits here so that a call made too early fails with a clear message before it
    // reaches Java.
    if (instance.IsNull()) {
        throw std::logic_error("VideoRecorder: Init has not given a recorder");
    }
    return instance;
}

void VideoRecorder::StartRecording(const std::string& filename) {
    Recorder().Call("StartRecording", filename);
}

void VideoRecorder::StopRecording() {
    Recorder().Call("StopRecording");
}

void VideoRecorder::SetUserInformation(std::int32_t age, char16_t handedness) {
    Recorder().Call("SetUserInformation", age, handedness);
}

void VideoRecorder::StartCoach(std::int32_t numberOfZones, std::int32_t targetDuration) {
    Recorder().Call("StartCoach", numberOfZones, targetDuration);
}

void VideoRecorder::NotifyNewCoachPass(UlvoToothbrushZone zone) {
    // The zone crosses as its enumerator's number, so renumbering the enum changes what Java
    // receives.
    Recorder().Call("NotifyNewCoachPass", static_cast<std::int32_t>(zone));
}

} // namespace Havlora
