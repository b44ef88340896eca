#pragma once

#include <ostream>
#include <vector>

#include "engine/core/Subscription.h"
#include "platform/analytics/AnalyticsRecorder.h"

namespace platform {

// Writes every record of the clients it listens to as one JSON line, as the desktop runner saves
// them. The stream must outlive the writer.
class AnalyticsLineWriter {
public:
    explicit AnalyticsLineWriter(std::ostream& out) : out_(&out) {}

    void Listen(AnalyticsRecorder& recorder);

private:
    std::ostream* out_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace platform
