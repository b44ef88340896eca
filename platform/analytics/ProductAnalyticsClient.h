/*
 * Holds product events in memory, with one LogEvent call feeding both the typed list and the
 * recorder.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecorder.h"

namespace platform {

using EventProperties = std::map<std::string, std::string>;

struct ProductEvent {
    std::string name;
    EventProperties properties;
};

// Stand-in of the product-analytics client: records named events with their properties.
class ProductAnalyticsClient {
public:
    ProductAnalyticsClient() : recorder_("product") {}

    void LogEvent(const std::string& name, const EventProperties& properties = {});

    // The live list, not a copy: a later LogEvent may reallocate it and invalidate references to
    // its elements.
    const std::vector<ProductEvent>& Events() const { return events_; }
    AnalyticsRecorder& Recorder() { return recorder_; }

private:
    AnalyticsRecorder recorder_;
    std::vector<ProductEvent> events_;
};

} // namespace platform
