/*
 * Declares the contract reporting code logs through, so a caller need not know which service, or
 * how many, stand behind it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Havlora::Analytics {

// Declared only, as it is used here by reference; code that builds or reads an event needs its
// full definition.
struct AnalyticsEvent;

// Screen views and events, as the reporting code sends them.
class IAnalyticsService {
public:
    // Copying is deleted, so services are shared by pointer and cannot be sliced.
    IAnalyticsService() = default;
    IAnalyticsService(const IAnalyticsService&) = delete;
    IAnalyticsService& operator=(const IAnalyticsService&) = delete;
    virtual ~IAnalyticsService() = default;

    virtual std::int32_t ProfileID() const = 0;
    virtual void SetProfileID(std::int32_t value) = 0;
    virtual void LogScreen(const std::string& screenName) = 0;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction) = 0;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::string& eventLabel) = 0;
    // The third argument's type chooses the overload: "5" is a label, 5 a value.
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          std::int64_t value) = 0;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::string& eventLabel, std::int64_t value) = 0;
    virtual void LogEvent(const AnalyticsEvent& analyticsEvent) = 0;
};

} // namespace Havlora::Analytics
