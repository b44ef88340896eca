/*
 * Fans each logging call out through Execute to the services held in a set, with the arguments
 * unchanged. Null services are refused on both ways in, so Execute can dereference entries
 * unchecked. Each overload calls its own counterpart, which leaves the handling of label and value
 * to the service.
 */
#include "core/analytics/AnalyticsServicesSet.h"

#include <stdexcept>

namespace Havlora::Analytics {

// A pointer listed twice is kept once, and a null one throws out of the constructor. With an empty
// list the logging calls do nothing.
AnalyticsServicesSet::AnalyticsServicesSet(
    std::initializer_list<std::shared_ptr<IAnalyticsService>> analyticsServices) {
    for (const auto& service : analyticsServices) {
        Add(service);
    }
}

// Replaces the whole set rather than adding to it; the check comes before the move, so a refused
// set leaves the old one in place.
void AnalyticsServicesSet::SetAnalyticsServices(Services services) {
    if (services.contains(nullptr)) {
        throw std::invalid_argument("an analytics services set cannot hold a null service");
    }
    services_ = std::move(services);
}

void AnalyticsServicesSet::Add(std::shared_ptr<IAnalyticsService> service) {
    if (!service) {
        throw std::invalid_argument("an analytics services set cannot hold a null service");
    }
    // Entries are compared by pointer: adding the same object again changes nothing, but two
    // separate objects of one class both receive calls.
    services_.insert(std::move(service));
}

// A service must not add to this set from inside a call, since an insert may rehash and invalidate
// the loop in Execute.
void AnalyticsServicesSet::LogScreen(const std::string& screenName) {
    Execute([&](IAnalyticsService& s) { s.LogScreen(screenName); });
}

void AnalyticsServicesSet::LogEvent(const std::string& eventCategory, const std::string& eventAction) {
    Execute([&](IAnalyticsService& s) { s.LogEvent(eventCategory, eventAction); });
}

void AnalyticsServicesSet::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    const std::string& eventLabel) {
    Execute([&](IAnalyticsService& s) { s.LogEvent(eventCategory, eventAction, eventLabel); });
}

void AnalyticsServicesSet::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    std::int64_t value) {
    Execute([&](IAnalyticsService& s) { s.LogEvent(eventCategory, eventAction, value); });
}

void AnalyticsServicesSet::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                                    const std::string& eventLabel, std::int64_t value) {
    Execute([&](IAnalyticsService& s) { s.LogEvent(eventCategory, eventAction, eventLabel, value); });
}

void AnalyticsServicesSet::LogEvent(const AnalyticsEvent& analyticsEvent) {
    Execute([&](IAnalyticsService& s) { s.LogEvent(analyticsEvent); });
}

} // namespace Havlora::Analytics
