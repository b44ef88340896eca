/*
 * Describes web-analytics hits as plain structs and stores them in a scene component, with a
 * session flag beside them. The typed lists and the recorder are filled by the same log calls.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/analytics/AnalyticsRecorder.h"

namespace platform {

// Custom dimensions of a hit by their number.
using CustomDimensions = std::map<std::int32_t, std::string>;

struct ScreenHit {
    std::string screenName;
    CustomDimensions customDimensions;
};

// Label and value are optional so that "not given" stays distinct from an empty text or a zero.
struct EventHit {
    std::string category;
    std::string action;
    std::optional<std::string> label;
    std::optional<std::int64_t> value;
    CustomDimensions customDimensions;
};

// Stand-in of the web-analytics client: a scene component that records its session and hits.
class WebAnalyticsClient : public engine::Component {
public:
    WebAnalyticsClient() : recorder_("web") {}

    void StartSession();
    void StopSession();
    // A plain flag, not a count: after two starts, one stop ends the session.
    bool SessionActive() const { return sessionActive_; }

    void LogScreen(const ScreenHit& hit);
    void LogEvent(const EventHit& hit);

    const std::vector<ScreenHit>& ScreenHits() const { return screenHits_; }
    const std::vector<EventHit>& EventHits() const { return eventHits_; }
    AnalyticsRecorder& Recorder() { return recorder_; }

private:
    AnalyticsRecorder recorder_;
    bool sessionActive_ = false;
    std::vector<ScreenHit> screenHits_;
    std::vector<EventHit> eventHits_;
};

} // namespace platform
