/*
 * Converts analytics events to and from JSON. An absent label or value is written as null, and
 * reading treats null and a missing key alike.
 */
#include "core/analytics/AnalyticsEvent.h"

namespace Havlora::Analytics {

void to_json(engine::json::Json& json, const AnalyticsEvent& event) {
    json = {{"Category", event.Category}, {"Action", event.Action}};
    json["Label"] = event.Label ? engine::json::Json(*event.Label) : engine::json::Json();
    json["Value"] = event.Value ? engine::json::Json(*event.Value) : engine::json::Json();
}

void from_json(const engine::json::Json& json, AnalyticsEvent& event) {
    // Starts from an empty event, so a label or value left from earlier use does not survive when
    // the JSON has none.
    event = AnalyticsEvent{};
    event.Category = json.value("Category", std::string());
    event.Action = json.value("Action", std::string());
    if (auto label = json.find("Label"); label != json.end() && !label->is_null()) {
        event.Label = label->get<std::string>();
    }
    if (auto value = json.find("Value"); value != json.end() && !value->is_null()) {
        event.Value = value->get<std::int64_t>();
    }
}

} // namespace Havlora::Analytics
