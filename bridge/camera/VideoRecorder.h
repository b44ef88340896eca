#pragma once

#include <string>
#include <string_view>

#include "bridge/camera/IVideoRecorder.h"
#include "engine/Forward.h"
#include "platform/java/JavaObject.h"

namespace Havlora {

// The phone's Java video recorder. Every call but Init goes to the recorder object Init got;
// before Init they are a mistake and raise std::logic_error.
class VideoRecorder : public IVideoRecorder {
public:
    static constexpr std::string_view VideoRecorderPackage = "com.havlora.vessa.VideoRecorder";

    // The engine outlives the recorder.
    explicit VideoRecorder(engine::Engine& engine) : engine_(engine) {}

    // Static "GetNewInstance"(activity); a Java failure reaches the caller, with the class
    // handle released.
    void Init() override;
    void StartRecording(const std::string& filename) override;
    void StopRecording() override;
    void SetUserInformation(std::int32_t age, char16_t handedness) override;
    void StartCoach(std::int32_t numberOfZones, std::int32_t targetDuration) override;
    void NotifyNewCoachPass(UlvoToothbrushZone zone) override;

    // Null before Init.
    const platform::JavaObject& AndroidInstance() const { return instance; }

private:
    const platform::JavaObject& Recorder() const;

    engine::Engine& engine_;
    platform::JavaObject instance;
};

} // namespace Havlora
