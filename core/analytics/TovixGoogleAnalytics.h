#pragma once

#include <cstdint>
#include <memory>

#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/ICurrentProfileID.h"

namespace platform {
class WebAnalyticsClient;
struct EventHit;
struct ScreenHit;
} // namespace platform

namespace TovixCore::Analytics {

// Turns each call into a hit of the web-analytics client, tagged with the current profile's id.
class TovixGoogleAnalytics : public Havlora::Analytics::IAnalyticsService {
public:
    static constexpr std::int32_t ProfileIdDimensionKey = 1;

    // The client is a scene component, so it is only looked at; a null profile source is misuse.
    TovixGoogleAnalytics(std::weak_ptr<platform::WebAnalyticsClient> googleAnalytics,
                         std::shared_ptr<const ICurrentProfileID> currentProfile);

    // 0 without a profile or for an id beyond 32 bits; setting is ignored.
    std::int32_t ProfileID() const override;
    void SetProfileID(std::int32_t /*value*/) override {}

    void LogScreen(const std::string& screenName) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::string& eventLabel) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  std::int64_t value) override;
    void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                  const std::string& eventLabel, std::int64_t value) override;
    void LogEvent(const Havlora::Analytics::AnalyticsEvent& analyticsEvent) override;

    void Initialize();
    void Dispose();

private:
    void LogScreen(platform::ScreenHit hit);
    void LogEvent(platform::EventHit hit);
    // Null, with a warning, once the client's object is gone.
    std::shared_ptr<platform::WebAnalyticsClient> Client(const char* what) const;

    std::weak_ptr<platform::WebAnalyticsClient> googleAnalytics_;
    std::shared_ptr<const ICurrentProfileID> currentProfile_;
};

} // namespace TovixCore::Analytics
