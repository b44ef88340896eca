#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "platform/java/JavaInstance.h"

namespace engine {
class Engine;
}

namespace platform {

class SimulatedMessageWrapper;

// A toothbrush the simulated phone can find.
struct SimulatedToothbrush {
    std::string name;
    std::string address;
};

// One candidate of a mouth-zone message: a zone number and its weight.
struct SimulatedZoneCandidate {
    std::int32_t zone = 0;
    std::int32_t weight = 0;
};

// One stretch of a scripted brushing: for `seconds` the toothbrush reports these candidates.
struct SimulatedBrushingStep {
    double seconds = 0;
    std::vector<SimulatedZoneCandidate> candidates;
};

// The phone's toothbrush device handler, as "getUlvoDeviceHandler" of the API provider gives
// it. Each Java call only changes what the phone plans; its answers go out at later frames as
// the receiver's named messages, at most one step of a sequence per frame, and a scripted
// brushing streams while a toothbrush is connected. Tests script it: which toothbrushes exist,
// whether the service is up, connections that fail, the brushing. Main thread only.
class SimulatedDeviceHandler : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.ulvo.UlvoDeviceHandler";

    // Hooks the engine's late frames for as long as it lives or until Detach, which must come
    // before the message wrapper goes.
    SimulatedDeviceHandler(engine::Engine& engine, SimulatedMessageWrapper& messages);

    std::string ClassName() const override { return className; }
    // "ConnectToModel"(int), "ConnectToothbrush"(String, String), "Stop"(), "isServiceConnected"(),
    // "RenameToothbrush"(String), "StopToothbrush"(), "DisconnectTB"().
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    // Scripting.
    void SetToothbrushes(std::vector<SimulatedToothbrush> toothbrushes) {
        toothbrushes_ = std::move(toothbrushes);
    }
    const std::vector<SimulatedToothbrush>& Toothbrushes() const { return toothbrushes_; }
    void SetServiceConnected(bool value) { serviceConnected_ = value; }
    // The next `count` connection attempts end TERMINATED after ESTABLISHING.
    void FailNextConnections(int count = 1) { failingConnections_ += count; }
    // Streamed from each connection on: power on, one zone message every interval (unscaled
    // seconds), power off after the last step. Empty: no brushing.
    void SetBrushing(std::vector<SimulatedBrushingStep> steps, double messageInterval = 0.5);
    // The toothbrush goes out of reach: TERMINATED at the next frame.
    void DropConnection();
    // Any message, as the phone would send it, at the next frame.
    void SendLater(const std::string& method, const std::string& payload);

    // What the phone has told the app so far.
    bool IsScanning() const { return scanning_; }
    // The toothbrush reported ACTIVE, until TERMINATED was sent.
    std::optional<SimulatedToothbrush> Connected() const { return connected_; }
    bool IsBrushing() const { return brushing_; }

    // Stops answering and leaves the engine's frames; calls after that change state only.
    void Detach();

private:
    struct Planned {
        std::int64_t frame;
        std::function<void()> action;
    };

    // Runs `action` at the `framesLater`-th late frame from now (1: the coming one, so a
    // message sent then arrives at the start of the frame after).
    void Plan(int framesLater, std::function<void()> action);
    void Send(const std::string& method, const std::string& payload);
    void SendState(std::int32_t state);
    void OnLateFrame(const engine::Time& time);

    void Scan();
    void Connect(const std::string& name, const std::string& address);
    void Disconnect();
    void StartBrushing();
    void StopBrushing(bool announce);
    void StreamBrushing(double elapsed);
    std::string ZonePayload(const SimulatedBrushingStep& step) const;
    const SimulatedToothbrush* FindToothbrush(const std::string& address) const;

    SimulatedMessageWrapper* messages_; // non-owning; null once detached
    std::int64_t lastLateFrame_ = 0;    // the last frame whose late part ran
    std::deque<Planned> planned_;

    std::vector<SimulatedToothbrush> toothbrushes_;
    bool serviceConnected_ = true;
    int failingConnections_ = 0;
    std::vector<SimulatedBrushingStep> brushingSteps_;
    double messageInterval_ = 0.5;

    bool scanning_ = false;
    bool scanPlanned_ = false;
    std::optional<std::string> connecting_; // address of the attempt under way
    std::optional<SimulatedToothbrush> connected_;
    bool brushing_ = false;
    double brushingElapsed_ = 0;
    double nextZoneMessage_ = 0;
    int connectionSerial_ = 0; // stale plans of an earlier connection do nothing
    // Last, so it disconnects before the state it runs on goes.
    engine::Subscription lateFrame_;
};

} // namespace platform
