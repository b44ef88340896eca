#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/utils/TextParse.h"
#include "engine/json/Json.h"

namespace Havlora::Analytics {

// One event as a configuration map holds it.
struct AnalyticsEvent {
    std::string Category;
    std::string Action;
    std::optional<std::string> Label; // missing, empty or blank: no label
    std::optional<std::int64_t> Value;

    bool HasLabel() const { return Label && !TovixCore::Trim(*Label).empty(); }

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// "Label" and "Value" may be missing or null.
void to_json(engine::json::Json& json, const AnalyticsEvent& event);
void from_json(const engine::json::Json& json, AnalyticsEvent& event);

} // namespace Havlora::Analytics
