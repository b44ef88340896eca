/*
 * Appends each event to a typed list, then hands the same name and properties to the recorder.
 */
#include "platform/analytics/ProductAnalyticsClient.h"

namespace platform {

void ProductAnalyticsClient::LogEvent(const std::string& name, const EventProperties& properties) {
    events_.push_back({name, properties});
    recorder_.Record("LogEvent", {{"name", name}, {"properties", properties}});
}

} // namespace platform
