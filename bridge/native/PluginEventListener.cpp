/*
 * Turns text messages from the native side into typed events. Awake binds each message name to its
 * handler and then announces the object's name; after that a handler reads its payload and, if
 * that succeeds, raises the matching event. Unreadable JSON, numbers and booleans are logged and
 * dropped, the two enum messages ignore unknown text silently, and the two scan messages do not
 * look at their payload. The events are static, so subscriptions made through AddListener are not
 * tied to one receiver object.
 */
#include "bridge/native/PluginEventListener.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "bridge/native/INativeDetectionEventsInterface.h"
#include "bridge/native/INativeToothbrushEventsInterface.h"
#include "bridge/native/INativeUlvoEventsInterface.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/json/Json.h"

namespace Havlora {

namespace {

using engine::json::Json;

// Logs the message name and the reason only; the payload text itself is not written to the log.
void ReportDropped(std::string_view message, std::string_view reason) {
    MobileDebugView::LogError("PluginEventListener: " + std::string(message) +
                              " dropped: " + std::string(reason));
}

// Numbers that would not fit the record's field make the payload unreadable, like any other
// malformed payload.
template <class T>
std::optional<T> ReadRecord(std::string_view message, const std::string& payload) {
    auto record = engine::json::TryFromJson<T>(payload);
    if (!record) {
        ReportDropped(message, record.error());
        return std::nullopt;
    }
    // Moves the record out of the result, so its strings and vectors are not copied.
    return std::move(*record);
}

// Checks only that the text is a 32-bit integer, not that the number is a defined enum value.
// Listeners get it as sent and must handle numbers they do not know.
std::optional<std::int32_t> ReadInt(std::string_view message, const std::string& payload) {
    auto value = TovixCore::ParseInteger<std::int32_t>(payload, TovixCore::NumberText::Lenient);
    if (!value) {
        ReportDropped(message, value.error());
        return std::nullopt;
    }
    return *value;
}

// Folds only the ASCII letters A to Z, independent of the locale: 'T' is 84, and 84 - 65 + 97
// gives 116, which is 't'.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Surrounding space and letter case do not matter, so " True " reads as true. Numbers are not
// accepted: "1" is reported and dropped.
std::optional<bool> ReadBool(std::string_view message, const std::string& payload) {
    std::string_view text = TovixCore::Trim(payload);
    if (EqualsIgnoringCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        return false;
    }
    ReportDropped(message, "not a boolean");
    return std::nullopt;
}

// Handlers call this after reading the payload, so a malformed one is reported even when nobody
// listens to the event.
template <class E, class... Args>
void RaiseIfHeard(const engine::Event<E>& event, Args&&... args) {
    if (event.HasSubscribers()) {
        event.Raise(std::forward<Args>(args)...);
    }
}

} // namespace

void PluginEventListener::Awake() {
    using Handler = void (PluginEventListener::*)(const std::string&);
    // Pairs each native message name with its handler. The class's messageNames is a separate
    // list, so a new or renamed message has to be changed in both places.
    static constexpr std::pair<const char*, Handler> handlers[] = {
        {"OnDetectionCompletedManaged", &PluginEventListener::OnDetectionCompletedManaged},
        {"OnFaceDetectionCompletedManaged", &PluginEventListener::OnFaceDetectionCompletedManaged},
        {"OnPositionDetectedManaged", &PluginEventListener::OnPositionDetectedManaged},
        {"OnROIDetection", &PluginEventListener::OnROIDetection},
        {"OnUlvoStateChanged", &PluginEventListener::OnUlvoStateChanged},
        {"OnUlvoFoundDevice", &PluginEventListener::OnUlvoFoundDevice},
        {"OnUlvoPowerStateChanged", &PluginEventListener::OnUlvoPowerStateChanged},
        {"OnUlvoMouthZoneDetection", &PluginEventListener::OnUlvoMouthZoneDetection},
        {"OnUlvoScanStarted", &PluginEventListener::OnUlvoScanStarted},
        {"OnUlvoScanStopped", &PluginEventListener::OnUlvoScanStopped},
        {"OnFrequencyState", &PluginEventListener::OnFrequencyState},
        {"OnBrushBorderState", &PluginEventListener::OnBrushBorderState},
    };
    for (const auto& entry : handlers) {
        Handler handler = entry.second;
        // The lambda holds a bare pointer to this component, so the registration must not be used
        // after the component is gone.
        RegisterMessage(entry.first,
                        [this, handler](const std::string& payload) { (this->*handler)(payload); });
    }
    // Comes last because the native side can address messages to this object once it knows the
    // name; the handlers have to be in place by then.
    InitializePlugin(Object().Name());
}

// The casts find out at run time which interfaces the component implements. One that implements
// several joins all of their events, and one that implements none is passed over without a report.
void PluginEventListener::AddListener(engine::Component& component) {
    if (auto* detection = dynamic_cast<INativeDetectionEventsInterface*>(&component)) {
        OnFaceDetectionComplete.Add(*detection, &INativeDetectionEventsInterface::OnFaceDetectionComplete);
    }
    if (auto* toothbrush = dynamic_cast<INativeToothbrushEventsInterface*>(&component)) {
        OnDetectionComplete.Add(*toothbrush, &INativeToothbrushEventsInterface::OnDetectionComplete);
        OnROIDetected.Add(*toothbrush, &INativeToothbrushEventsInterface::OnROIDetected);
        OnPositionDetected.Add(*toothbrush, &INativeToothbrushEventsInterface::OnPositionDetected);
        OnBrushingFrequency.Add(*toothbrush, &INativeToothbrushEventsInterface::OnBrushingFrequency);
        // The listener's method is named differently from the event here, so a search for one name
        // does not find the other.
        OnBrushBorderStateUpdate.Add(*toothbrush, &INativeToothbrushEventsInterface::OnBrushBorderAlert);
    }
    if (auto* device = dynamic_cast<INativeUlvoEventsInterface*>(&component)) {
        OnUlvoConnectionState.Add(*device, &INativeUlvoEventsInterface::OnUlvoConnectionState);
        OnUlvoDeviceFound.Add(*device, &INativeUlvoEventsInterface::OnUlvoDeviceFound);
        OnUlvoPowerStateUpdate.Add(*device, &INativeUlvoEventsInterface::OnUlvoPowerStateUpdate);
        OnUlvoScanStateUpdate.Add(*device, &INativeUlvoEventsInterface::OnUlvoScanStateUpdate);
        OnUlvoToothbrushZoneUpdate.Add(*device, &INativeUlvoEventsInterface::OnUlvoToothbrushZoneUpdate);
    }
}

// Mirrors AddListener pair by pair. An event added there needs its removal here, or the component
// stays subscribed after leaving. Call this while the component is still whole: once the
// destructor of its derived class has finished, the casts no longer find the interfaces.
void PluginEventListener::RemoveListener(engine::Component& component) {
    if (auto* detection = dynamic_cast<INativeDetectionEventsInterface*>(&component)) {
        OnFaceDetectionComplete.Remove(*detection, &INativeDetectionEventsInterface::OnFaceDetectionComplete);
    }
    if (auto* toothbrush = dynamic_cast<INativeToothbrushEventsInterface*>(&component)) {
        OnDetectionComplete.Remove(*toothbrush, &INativeToothbrushEventsInterface::OnDetectionComplete);
        OnROIDetected.Remove(*toothbrush, &INativeToothbrushEventsInterface::OnROIDetected);
        OnPositionDetected.Remove(*toothbrush, &INativeToothbrushEventsInterface::OnPositionDetected);
        OnBrushingFrequency.Remove(*toothbrush, &INativeToothbrushEventsInterface::OnBrushingFrequency);
        OnBrushBorderStateUpdate.Remove(*toothbrush, &INativeToothbrushEventsInterface::OnBrushBorderAlert);
    }
    if (auto* device = dynamic_cast<INativeUlvoEventsInterface*>(&component)) {
        OnUlvoConnectionState.Remove(*device, &INativeUlvoEventsInterface::OnUlvoConnectionState);
        OnUlvoDeviceFound.Remove(*device, &INativeUlvoEventsInterface::OnUlvoDeviceFound);
        OnUlvoPowerStateUpdate.Remove(*device, &INativeUlvoEventsInterface::OnUlvoPowerStateUpdate);
        OnUlvoScanStateUpdate.Remove(*device, &INativeUlvoEventsInterface::OnUlvoScanStateUpdate);
        OnUlvoToothbrushZoneUpdate.Remove(*device, &INativeUlvoEventsInterface::OnUlvoToothbrushZoneUpdate);
    }
}

// The listeners receive a reference to the kept record, not a copy of their own.
void PluginEventListener::OnDetectionCompletedManaged(const std::string& payload) {
    if (const MarkerPoints* points = ReadMarkerPoints("OnDetectionCompletedManaged", payload)) {
        RaiseIfHeard(OnDetectionComplete, *points);
    }
}

bool PluginEventListener::ReadArrays(std::string_view message, const std::string& payload,
                                     std::span<const std::string_view> names,
                                     std::span<std::vector<float>* const> into) {
    // ReadInto answers with a reason on failure and with nothing on success, so entering this
    // branch means the payload was not read.
    if (auto reason = arrays_.ReadInto(payload, names, into)) {
        ReportDropped(message, *reason);
        return false;
    }
    return true;
}

// Returns a pointer to the kept member, which the next face message overwrites. A listener that
// needs the points later must copy them.
const DetectionPoints* PluginEventListener::ReadDetectionPoints(std::string_view message,
                                                                const std::string& payload) {
    static constexpr std::string_view names[] = {"points", "translation", "rotation"};
    // Matched with the names by position: the first name fills the first vector, so both lists
    // must keep the same order and length.
    std::vector<float>* const into[] = {&detectionPoints_.points, &detectionPoints_.translation,
                                        &detectionPoints_.rotation};
    return ReadArrays(message, payload, names, into) ? &detectionPoints_ : nullptr;
}

// Detection and region messages share this one record, so either message overwrites what the other
// left. Their handlers must be done with the pointer before the next such message is read.
const MarkerPoints* PluginEventListener::ReadMarkerPoints(std::string_view message,
                                                          const std::string& payload) {
    static constexpr std::string_view names[] = {"points"};
    std::vector<float>* const into[] = {&markerPoints_.points};
    return ReadArrays(message, payload, names, into) ? &markerPoints_ : nullptr;
}

void PluginEventListener::OnFaceDetectionCompletedManaged(const std::string& payload) {
    if (const DetectionPoints* points = ReadDetectionPoints("OnFaceDetectionCompletedManaged", payload)) {
        RaiseIfHeard(OnFaceDetectionComplete, *points);
    }
}

void PluginEventListener::OnPositionDetectedManaged(const std::string& payload) {
    if (auto position = ReadInt("OnPositionDetectedManaged", payload)) {
        RaiseIfHeard(OnPositionDetected, *position);
    }
}

// Differs from the detection handler only in the event raised; the payload has the same form.
void PluginEventListener::OnROIDetection(const std::string& payload) {
    if (const MarkerPoints* region = ReadMarkerPoints("OnROIDetection", payload)) {
        RaiseIfHeard(OnROIDetected, *region);
    }
}

void PluginEventListener::OnUlvoStateChanged(const std::string& payload) {
    if (auto state = ReadInt("OnUlvoStateChanged", payload)) {
        RaiseIfHeard(OnUlvoConnectionState, *state);
    }
}

void PluginEventListener::OnUlvoFoundDevice(const std::string& payload) {
    if (auto device = ReadRecord<ToothbrushResult>("OnUlvoFoundDevice", payload)) {
        RaiseIfHeard(OnUlvoDeviceFound, *device);
    }
}

void PluginEventListener::OnUlvoPowerStateChanged(const std::string& payload) {
    if (auto on = ReadBool("OnUlvoPowerStateChanged", payload)) {
        RaiseIfHeard(OnUlvoPowerStateUpdate, *on);
    }
}

// Turns two parallel arrays into a list of pairs. Points [1, 2] with weights [5, 6] become (1, 5)
// and (2, 6).
void PluginEventListener::OnUlvoMouthZoneDetection(const std::string& payload) {
    auto detection = ReadRecord<UlvoZoneDetection>("OnUlvoMouthZoneDetection", payload);
    if (!detection) {
        return;
    }
    // Guards the indexing below, which reads a weight for each point. Surplus weights are allowed
    // and ignored: two points with three weights still give two zones.
    if (detection->weight.size() < detection->points.size()) {
        ReportDropped("OnUlvoMouthZoneDetection", "fewer weights than points");
        return;
    }
    std::vector<UlvoZoneData> zones;
    zones.reserve(detection->points.size());
    for (std::size_t i = 0; i < detection->points.size(); ++i) {
        zones.emplace_back(detection->points[i], detection->weight[i]);
    }
    // With no points the list is empty and is still raised, so listeners must accept an empty
    // list.
    RaiseIfHeard(OnUlvoToothbrushZoneUpdate, zones);
}

// Start and stop are separate messages without a payload of interest; they share one event, told
// apart by the flag.
void PluginEventListener::OnUlvoScanStarted(const std::string& /*payload*/) {
    RaiseIfHeard(OnUlvoScanStateUpdate, true);
}

void PluginEventListener::OnUlvoScanStopped(const std::string& /*payload*/) {
    RaiseIfHeard(OnUlvoScanStateUpdate, false);
}

// Takes a name or a number, so "TooSlow" and "2" raise the same state. "Unknown" is a defined
// value as well and is passed on to listeners.
void PluginEventListener::OnFrequencyState(const std::string& payload) {
    // A name that is no value is ignored without a report.
    if (auto state = ParseBrushingSpeedState(payload)) {
        RaiseIfHeard(OnBrushingFrequency, *state);
    }
}

// Names must match exactly, unlike the booleans: "addoninimage" is ignored, while "AddonInImage"
// and "4" are raised.
void PluginEventListener::OnBrushBorderState(const std::string& payload) {
    if (auto state = ParseBrushBorderState(payload)) {
        RaiseIfHeard(OnBrushBorderStateUpdate, *state);
    }
}

} // namespace Havlora
