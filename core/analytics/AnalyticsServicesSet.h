#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>

#include "core/analytics/IAnalyticsService.h"

namespace Havlora::Analytics {

// Passes every call on to each of its services (each at most once, in no fixed order). An error
// of one service reaches the caller and the services after it miss that call.
class AnalyticsServicesSet : public IAnalyticsService {
public:
    using Services = std::unordered_set<std::shared_ptr<IAnalyticsService>>;

    explicit AnalyticsServicesSet(
        std::initializer_list<std::shared_ptr<IAnalyticsService>> analyticsServices = {});

    const Services& AnalyticsServices() const { return services_; }
    void SetAnalyticsServices(Services services);
    // A null service is misuse.
    void Add(std::shared_ptr<IAnalyticsService> service);

    // Kept here only, never passed on.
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

private:
    template <class Call>
    void Execute(Call&& call) {
        for (const auto& service : services_) {
            call(*service);
        }
    }

    Services services_;
    std::int32_t profileID_ = 0;
};

} // namespace Havlora::Analytics
