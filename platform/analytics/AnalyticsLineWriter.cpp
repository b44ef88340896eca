/*
 * Subscribes to recorders and writes each record they raise to the stream as it comes.
 */
#include "platform/analytics/AnalyticsLineWriter.h"

namespace platform {

void AnalyticsLineWriter::Listen(AnalyticsRecorder& recorder) {
    subscriptions_.push_back(recorder.Recorded().Connect(
        [out = out_](const engine::json::Json& record) { *out << record.dump() << '\n'; }));
}

} // namespace platform
