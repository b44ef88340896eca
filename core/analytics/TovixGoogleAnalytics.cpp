/*
 * Sends screen views and events to the web-analytics client, marking each hit with the current
 * profile's id. The public overloads build a hit from their arguments and pass it to the private
 * LogScreen or LogEvent, which add the id and then ask Client for a live target. When the client
 * is gone the hit is dropped with a warning, not queued. Initialize and Dispose start and stop the
 * client's session through the same check.
 */
#include "core/analytics/TovixGoogleAnalytics.h"

#include <stdexcept>

#include "core/analytics/AnalyticsEvent.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace TovixCore::Analytics {

TovixGoogleAnalytics::TovixGoogleAnalytics(std::weak_ptr<platform::WebAnalyticsClient> googleAnalytics,
                                           std::shared_ptr<const ICurrentProfileID> currentProfile)
    : googleAnalytics_(std::move(googleAnalytics)), currentProfile_(std::move(currentProfile)) {
    // Tests the member, since the parameter has already been moved from.
    if (!currentProfile_) {
        throw std::invalid_argument("web analytics need the current profile");
    }
}

// Text that does not parse as a 32-bit integer becomes 0. Hits do not go through here: they carry
// the id as AnalyticsProfileID gives it, so this limit does not touch them.
std::int32_t TovixGoogleAnalytics::ProfileID() const {
    return ParseInteger<std::int32_t>(AnalyticsProfileID(*currentProfile_)).value_or(0);
}

std::shared_ptr<platform::WebAnalyticsClient> TovixGoogleAnalytics::Client(const char* what) const {
    auto client = googleAnalytics_.lock();
    // Two checks, because a component can be marked destroyed while something still holds a
    // reference to it. The returned pointer then keeps the client in memory during the caller's
    // use.
    if (!client || client->IsDestroyed()) {
        Havlora::MobileDebugView::LogWarning(std::string("Web analytics client is gone; dropped ") + what);
        return nullptr;
    }
    return client;
}

void TovixGoogleAnalytics::Initialize() {
    if (auto client = Client("session start")) {
        client->StartSession();
    }
}

void TovixGoogleAnalytics::Dispose() {
    if (auto client = Client("session stop")) {
        client->StopSession();
    }
}

void TovixGoogleAnalytics::LogScreen(const std::string& screenName) {
    LogScreen(platform::ScreenHit{screenName, {}});
}

void TovixGoogleAnalytics::LogEvent(const std::string& eventCategory, const std::string& eventAction) {
    LogEvent(platform::EventHit{eventCategory, eventAction, std::nullopt, std::nullopt, {}});
}

void TovixGoogleAnalytics::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    const std::string& eventLabel) {
    LogEvent(platform::EventHit{eventCategory, eventAction, eventLabel, std::nullopt, {}});
}

void TovixGoogleAnalytics::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    std::int64_t value) {
    LogEvent(platform::EventHit{eventCategory, eventAction, std::nullopt, value, {}});
}

void TovixGoogleAnalytics::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    const std::string& eventLabel, std::int64_t value) {
    LogEvent(platform::EventHit{eventCategory, eventAction, eventLabel, value, {}});
}

void TovixGoogleAnalytics::LogEvent(const Havlora::Analytics::AnalyticsEvent& analyticsEvent) {
    platform::EventHit hit{
        analyticsEvent.Category, analyticsEvent.Action, std::nullopt, analyticsEvent.Value, {}};
    // Without a label the field stays unset, as in the two-argument overload; the overloads that
    // take a label set it even when it is empty.
    if (analyticsEvent.HasLabel()) {
        hit.label = analyticsEvent.Label;
    }
    LogEvent(std::move(hit));
}

void TovixGoogleAnalytics::LogScreen(platform::ScreenHit hit) {
    // Read anew for each hit, so after a change of profile the next hit already carries the new
    // id.
    hit.customDimensions[ProfileIdDimensionKey] = AnalyticsProfileID(*currentProfile_);
    if (auto client = Client("a screen view")) {
        client->LogScreen(hit);
    }
}

void TovixGoogleAnalytics::LogEvent(platform::EventHit hit) {
    hit.customDimensions[ProfileIdDimensionKey] = AnalyticsProfileID(*currentProfile_);
    if (auto client = Client("an event")) {
        client->LogEvent(hit);
    }
}

} // namespace TovixCore::Analytics
