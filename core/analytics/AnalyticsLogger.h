#pragma once

#include <cstdint>
#include <memory>

#include "core/analytics/IAnalyticsService.h"
#include "core/logging/Logger.h"

namespace Havlora::Analytics {

// Writes each call as one line of the app's log, under the tag "Analytics".
class AnalyticsLogger : public IAnalyticsService {
public:
    static constexpr const char* tag = "Analytics";

    // A null logger is misuse.
    explicit AnalyticsLogger(std::shared_ptr<ILogger> logger, LogLevel logType = LogLevel::Info);

    std::int32_t ProfileID() const override { return profileID_; }
    void SetProfileID(std::int32_t value) override { profileID_ = value; }

    void LogScreen(const std::string& screenName) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::string& eventLabel) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  std::int64_t value) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::string& eventLabel, std::int64_t value) override;
    void LogEvent(const AnalyticsEvent& analyticsEvent) override;

    void Initialize();
    void Dispose();

private:
    // With no format arguments, so braces in a name stay as they are.
    void Write(const std::string& line);

    std::shared_ptr<ILogger> logger_;
    LogLevel logType_;
    std::int32_t profileID_ = 0;
};

} // namespace Havlora::Analytics
