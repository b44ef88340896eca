/*
 * Builds one record per call, stores it and raises it to the listeners.
 */
#include "platform/analytics/AnalyticsRecorder.h"

#include <stdexcept>

namespace platform {

void AnalyticsRecorder::Record(const std::string& call, const engine::json::Json& fields) {
    if (!fields.is_object()) {
        throw std::invalid_argument("analytics record fields must be a JSON object");
    }
    engine::json::Json record = {{"client", client_}, {"call", call}};
    record.update(fields);
    // Stored before it is raised, so a listener reading Records() already finds it.
    records_.push_back(record);
    recorded_.Raise(records_.back());
}

} // namespace platform
