#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"

namespace platform {

// What every analytics stand-in does with a call: keeps it as one JSON record ("client",
// "call" and the call's fields) and raises it, so a runner can write it as a JSON line. Nothing
// leaves the process.
class AnalyticsRecorder {
public:
    explicit AnalyticsRecorder(std::string client) : client_(std::move(client)) {}

    const std::vector<engine::json::Json>& Records() const { return records_; }
    engine::Sink<const engine::json::Json&> Recorded() {
        return engine::Sink<const engine::json::Json&>(recorded_);
    }

    // `fields` is a JSON object; "client" and "call" are put in front of its keys.
    void Record(const std::string& call, const engine::json::Json& fields = engine::json::Json::object());

private:
    std::string client_;
    std::vector<engine::json::Json> records_;
    engine::Event<const engine::json::Json&> recorded_;
};

} // namespace platform
