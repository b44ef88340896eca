/*
 * Keeps screen and event hits as typed copies and passes them on to the recorder as JSON fields,
 * next to the session changes. The log methods don't consult the session flag, so hits are kept
 * outside a session too.
 */
#include "platform/analytics/WebAnalyticsClient.h"

namespace platform {

namespace {

// JSON keys are strings, so dimension 3 becomes the key "3". An empty map gives an empty object,
// not null.
engine::json::Json DimensionsJson(const CustomDimensions& dimensions) {
    engine::json::Json json = engine::json::Json::object();
    for (const auto& [index, value] : dimensions) {
        json[std::to_string(index)] = value;
    }
    return json;
}

} // namespace

void WebAnalyticsClient::StartSession() {
    sessionActive_ = true;
    recorder_.Record("StartSession");
}

void WebAnalyticsClient::StopSession() {
    sessionActive_ = false;
    recorder_.Record("StopSession");
}

void WebAnalyticsClient::LogScreen(const ScreenHit& hit) {
    screenHits_.push_back(hit);
    recorder_.Record("LogScreen", {{"screenName", hit.screenName},
                                   {"customDimensions", DimensionsJson(hit.customDimensions)}});
}

void WebAnalyticsClient::LogEvent(const EventHit& hit) {
    eventHits_.push_back(hit);
    engine::json::Json fields = {{"category", hit.category}, {"action", hit.action}};
    // An absent label or value leaves its key out; an empty label or a zero value is still
    // written.
    if (hit.label) {
        fields["label"] = *hit.label;
    }
    if (hit.value) {
        fields["value"] = *hit.value;
    }
    fields["customDimensions"] = DimensionsJson(hit.customDimensions);
    recorder_.Record("LogEvent", fields);
}

} // namespace platform
