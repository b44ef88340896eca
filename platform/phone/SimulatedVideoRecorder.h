#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/JavaInstance.h"

namespace platform {

// The phone's video recorder as the Java object: it records nothing, it keeps what it was told.
class SimulatedVideoRecorder : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.VideoRecorder";

    struct UserInformation {
        std::int32_t age = 0;
        char16_t handedness = 0;
    };
    struct Coach {
        std::int32_t zones = 0;
        std::int32_t duration = 0;
    };

    std::string ClassName() const override { return className; }
    // "StartRecording"(String), "StopRecording"(), "SetUserInformation"(int, char),
    // "StartCoach"(int, int), "NotifyNewCoachPass"(int).
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    bool IsRecording() const { return recording_; }
    // The file of the recording under way, or of the last one.
    const std::string& Filename() const { return filename_; }
    // Recordings stopped so far.
    int StoppedRecordings() const { return stoppedRecordings_; }
    const std::optional<UserInformation>& User() const { return user_; }
    const std::optional<Coach>& CoachSession() const { return coach_; }
    // The zones of the coach's passes since the coach started.
    const std::vector<std::int32_t>& CoachPasses() const { return coachPasses_; }

private:
    bool recording_ = false;
    std::string filename_;
    int stoppedRecordings_ = 0;
    std::optional<UserInformation> user_;
    std::optional<Coach> coach_;
    std::vector<std::int32_t> coachPasses_;
};

// The recorder class's static side: "GetNewInstance"(activity) makes a recorder.
class SimulatedVideoRecorderClass : public JavaInstance {
public:
    std::string ClassName() const override { return SimulatedVideoRecorder::className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    // Every recorder made, oldest first.
    const std::vector<std::shared_ptr<SimulatedVideoRecorder>>& Made() const { return made_; }

private:
    std::vector<std::shared_ptr<SimulatedVideoRecorder>> made_;
};

} // namespace platform
