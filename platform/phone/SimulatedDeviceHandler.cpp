/*
 * Plays the toothbrush's side of the conversation with the app. Java and scripting calls change
 * some flags at once and queue closures in planned_, sorted by frame. OnLateFrame, driven by the
 * engine's late-frame event, takes out the closures that are due, runs them, and then streams the
 * zone messages of a running brushing; messages leave through Send. The closures of a connection
 * attempt carry the value of connectionSerial_ they were made with and do nothing once it has
 * moved on, while the found-device closures of a scan look at scanning_ when they run.
 */
#include "platform/phone/SimulatedDeviceHandler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "platform/phone/JavaSignature.h"
#include "platform/phone/SimulatedMessageWrapper.h"

namespace platform {

namespace {

// The connection-state numbers of the device messages.
constexpr std::int32_t kEstablishing = 1;
constexpr std::int32_t kActive = 2;
constexpr std::int32_t kTerminating = 3;
constexpr std::int32_t kTerminated = 4;

} // namespace

SimulatedDeviceHandler::SimulatedDeviceHandler(engine::Engine& engine, SimulatedMessageWrapper& messages)
    : messages_(&messages),
      lateFrame_(engine.onLateFrame.Connect(*this, &SimulatedDeviceHandler::OnLateFrame)) {}

// With the subscription gone Plan refuses new work, and with messages_ null Send does nothing. The
// closures still queued hold this, so they are dropped without running.
void SimulatedDeviceHandler::Detach() {
    lateFrame_.Reset();
    messages_ = nullptr;
    planned_.clear();
}

JavaValue SimulatedDeviceHandler::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    if (method == "ConnectToModel") {
        CheckSignature(className, method, arguments, "int");
        Scan();
        return {};
    }
    if (method == "ConnectToothbrush") {
        CheckSignature(className, method, arguments, "java.lang.String, java.lang.String");
        Connect(arguments[0].As<std::string>(), arguments[1].As<std::string>());
        return {};
    }
    if (method == "Stop") {
        CheckSignature(className, method, arguments, "");
        // A scan that is only planned counts as well. Its start closure stays queued and this one
        // lands behind it at the same frame, so the app still gets started and then stopped. While
        // scanning_ then stays false, the found-device closures and the scan's own stop send
        // nothing.
        if (scanning_ || scanPlanned_) {
            scanPlanned_ = false;
            Plan(1, [this] {
                scanning_ = false;
                Send("OnUlvoScanStopped", "");
            });
        }
        Disconnect();
        return {};
    }
    if (method == "isServiceConnected") {
        CheckSignature(className, method, arguments, "");
        return serviceConnected_;
    }
    if (method == "RenameToothbrush") {
        CheckSignature(className, method, arguments, "java.lang.String");
        // connected_ is a copy of the list entry, so the name is changed in both; otherwise the
        // next Connect would bring the old name back from the list.
        if (connected_) {
            connected_->name = arguments[0].As<std::string>();
            for (SimulatedToothbrush& toothbrush : toothbrushes_) {
                if (toothbrush.address == connected_->address) {
                    toothbrush.name = connected_->name;
                }
            }
        }
        return {};
    }
    if (method == "StopToothbrush") {
        CheckSignature(className, method, arguments, "");
        StopBrushing(true);
        return {};
    }
    if (method == "DisconnectTB") {
        CheckSignature(className, method, arguments, "");
        Disconnect();
        return {};
    }
    return JavaInstance::Call(method, arguments);
}

void SimulatedDeviceHandler::SetBrushing(std::vector<SimulatedBrushingStep> steps, double messageInterval) {
    // Written as a negation so that NaN is refused too. With an interval of zero nextZoneMessage_
    // would not advance and the loop in StreamBrushing would not end.
    if (!(messageInterval > 0)) {
        throw std::invalid_argument("the zone messages need a positive interval");
    }
    brushingSteps_ = std::move(steps);
    messageInterval_ = messageInterval;
}

// The new serial silences an attempt under way. Power off is not announced here, and connected_
// keeps its value until the closure sends TERMINATED, so Connected() agrees with what the app has
// been told.
void SimulatedDeviceHandler::DropConnection() {
    if (!connected_ && !connecting_) {
        return;
    }
    ++connectionSerial_;
    connecting_.reset();
    StopBrushing(false);
    Plan(1, [this] {
        connected_.reset();
        SendState(kTerminated);
    });
}

void SimulatedDeviceHandler::SendLater(const std::string& method, const std::string& payload) {
    Plan(1, [this, method, payload] { Send(method, payload); });
}

void SimulatedDeviceHandler::Plan(int framesLater, std::function<void()> action) {
    if (!lateFrame_.Connected()) {
        return;
    }
    // Counted from the last late frame that ran: after frame 10, a 1 gives frame 11, and a 0 is
    // raised to 1. An action running in frame 11 that plans with 1 gets frame 12, so it can't run
    // again within the same frame.
    std::int64_t frame = lastLateFrame_ + std::max(framesLater, 1);
    // After everything due at the same frame, so a sequence keeps its order.
    auto at = std::upper_bound(planned_.begin(), planned_.end(), frame,
                               [](std::int64_t f, const Planned& p) { return f < p.frame; });
    planned_.insert(at, Planned{frame, std::move(action)});
}

void SimulatedDeviceHandler::Send(const std::string& method, const std::string& payload) {
    if (messages_ != nullptr) {
        messages_->SendMessage(method, payload);
    }
}

void SimulatedDeviceHandler::SendState(std::int32_t state) {
    Send("OnUlvoStateChanged", std::to_string(state));
}

void SimulatedDeviceHandler::OnLateFrame(const engine::Time& time) {
    // Set before the actions run, because Plan counts from it.
    lastLateFrame_ = time.frameCount;
    // Taken first: what runs now may plan more.
    std::vector<std::function<void()>> due;
    while (!planned_.empty() && planned_.front().frame <= time.frameCount) {
        due.push_back(std::move(planned_.front().action));
        planned_.pop_front();
    }
    for (auto& action : due) {
        action();
    }
    if (brushing_) {
        StreamBrushing(time.unscaledDeltaTime);
    }
}

void SimulatedDeviceHandler::Scan() {
    if (scanning_ || scanPlanned_) {
        return;
    }
    scanPlanned_ = true;
    Plan(1, [this] {
        scanPlanned_ = false;
        scanning_ = true;
        Send("OnUlvoScanStarted", "");
    });
    int frame = 2;
    // For two toothbrushes the start goes at frame 1, the finds at 2 and 3 and the stop at 4. Each
    // payload is built now, so a later rename or a new list doesn't change what this scan reports.
    for (const SimulatedToothbrush& toothbrush : toothbrushes_) {
        nlohmann::ordered_json found{{"Name", toothbrush.name}, {"MacAdress", toothbrush.address}};
        Plan(frame++, [this, payload = found.dump()] {
            if (scanning_) {
                Send("OnUlvoFoundDevice", payload);
            }
        });
    }
    Plan(frame, [this] {
        if (scanning_) {
            scanning_ = false;
            Send("OnUlvoScanStopped", "");
        }
    });
}

// The pointer reaches into toothbrushes_ and holds only until that list is replaced; Connect
// copies what it needs before it returns.
const SimulatedToothbrush* SimulatedDeviceHandler::FindToothbrush(const std::string& address) const {
    auto it = std::find_if(toothbrushes_.begin(), toothbrushes_.end(),
                           [&](const SimulatedToothbrush& t) { return t.address == address; });
    return it != toothbrushes_.end() ? &*it : nullptr;
}

void SimulatedDeviceHandler::Connect(const std::string& name, const std::string& address) {
    if ((connected_ && connected_->address == address) || connecting_ == address) {
        return;
    }
    // Makes the closures of an earlier attempt stale. With another toothbrush connected, the
    // sequence is TERMINATED at frame 1, ESTABLISHING at 2, ACTIVE at 3 and power on at 4; with
    // none connected, each of the last three comes one frame sooner.
    int serial = ++connectionSerial_;
    int frame = 1;
    if (connected_) {
        // One toothbrush at a time: the one connected now goes first.
        StopBrushing(false);
        Plan(frame++, [this] {
            connected_.reset();
            SendState(kTerminated);
        });
    }
    connecting_ = address;
    const SimulatedToothbrush* known = FindToothbrush(address);
    // The outcome is settled at the call, not when the closure runs. An unknown address fails by
    // itself, yet still uses up one of the scripted failures if some are left.
    bool fails = known == nullptr || failingConnections_ > 0;
    if (failingConnections_ > 0) {
        --failingConnections_;
    }
    // Held by value, since the list may change before the closure runs. The name in the list wins
    // over the one the app passed.
    SimulatedToothbrush target{known != nullptr ? known->name : name, address};
    Plan(frame++, [this, serial] {
        if (serial == connectionSerial_) {
            SendState(kEstablishing);
        }
    });
    Plan(frame, [this, serial, fails, target] {
        if (serial != connectionSerial_) {
            return;
        }
        connecting_.reset();
        if (fails) {
            SendState(kTerminated);
            return;
        }
        connected_ = target;
        SendState(kActive);
        if (!brushingSteps_.empty()) {
            Plan(1, [this, serial] {
                // Checked again because the connection may have been dropped or replaced in the
                // frame between ACTIVE and power on.
                if (serial == connectionSerial_ && connected_) {
                    StartBrushing();
                }
            });
        }
    });
}

// Covers an attempt under way as well as a finished connection. The order is power off at frame 1
// if it was brushing, TERMINATING at 2 and TERMINATED at 3; connected_ stays set until that last
// step.
void SimulatedDeviceHandler::Disconnect() {
    if (!connected_ && !connecting_) {
        return;
    }
    ++connectionSerial_;
    connecting_.reset();
    StopBrushing(true);
    // After the power-off message, when there is one.
    Plan(2, [this] { SendState(kTerminating); });
    Plan(3, [this] {
        connected_.reset();
        SendState(kTerminated);
    });
}

void SimulatedDeviceHandler::StartBrushing() {
    brushing_ = true;
    nextZoneMessage_ = 0;
    // Below zero until this frame is over: the first zone message goes a frame after power on.
    brushingElapsed_ = -1;
    Send("OnUlvoPowerStateChanged", "true");
}

void SimulatedDeviceHandler::StopBrushing(bool announce) {
    if (!brushing_) {
        return;
    }
    // Cleared at once, so no zone message follows and a second stop doesn't queue another power
    // off.
    brushing_ = false;
    if (announce) {
        Plan(1, [this] { Send("OnUlvoPowerStateChanged", "false"); });
    }
}

// Runs once per late frame while brushing. With a single step of 1 second and an interval of 0.5,
// zone messages go out at script times 0 and 0.5, and power off goes out at 1.0. This frame's time
// is added only after the loop, so a message that falls due within it leaves at the next frame.
void SimulatedDeviceHandler::StreamBrushing(double elapsed) {
    if (brushingElapsed_ < 0) {
        // The frame that sent power on.
        brushingElapsed_ = 0;
        return;
    }
    double total = 0;
    for (const SimulatedBrushingStep& step : brushingSteps_) {
        total += step.seconds;
    }
    // A long frame is caught up here: after 1.2 seconds at an interval of 0.5, the messages for
    // 0.5 and 1.0 both go in one call.
    while (brushing_ && nextZoneMessage_ <= brushingElapsed_ + engine::kTimeTolerance) {
        if (nextZoneMessage_ + engine::kTimeTolerance >= total) {
            brushing_ = false;
            Send("OnUlvoPowerStateChanged", "false");
            return;
        }
        double begin = 0;
        for (const SimulatedBrushingStep& step : brushingSteps_) {
            // Finds the step that covers this script time. With two steps of 1 second, time 1.0
            // already belongs to the second; the tolerance keeps it there when repeated adding
            // leaves the sum slightly below the boundary.
            if (nextZoneMessage_ + engine::kTimeTolerance < begin + step.seconds) {
                Send("OnUlvoMouthZoneDetection", ZonePayload(step));
                break;
            }
            begin += step.seconds;
        }
        nextZoneMessage_ += messageInterval_;
    }
    brushingElapsed_ += elapsed;
}

// Zones and weights go as two arrays matched by index: zone 3 with weight 80 and zone 5 with
// weight 20 give {"points":[3,5],"weight":[80,20]}.
std::string SimulatedDeviceHandler::ZonePayload(const SimulatedBrushingStep& step) const {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    nlohmann::ordered_json weights = nlohmann::ordered_json::array();
    for (const SimulatedZoneCandidate& candidate : step.candidates) {
        points.push_back(candidate.zone);
        weights.push_back(candidate.weight);
    }
    return nlohmann::ordered_json{{"points", points}, {"weight", weights}}.dump();
}

} // namespace platform
