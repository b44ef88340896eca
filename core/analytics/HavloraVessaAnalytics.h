#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/analytics/EngineAnalytics.h"

class HavloraAnalyticsEvent;

// A store purchase as the engine's analytics take it.
struct HavloraTransaction {
    std::string ProductID;
    double Price = 0;
    std::string Currency;
    std::string Receipt;
    std::string Signature;
};

// The front over the engine's analytics; keeps nothing, the service is passed in.
class HavloraVessaAnalytics {
public:
    using GenderType = platform::Gender;

    HavloraVessaAnalytics() = delete;

    static void SendEvent(platform::EngineAnalytics& analytics, const HavloraAnalyticsEvent& inEvent);
    static void SendTransaction(platform::EngineAnalytics& analytics,
                                const HavloraTransaction& inTransaction);
    static void SendAttributes(platform::EngineAnalytics& analytics, GenderType gender);
    static void SendAttributes(platform::EngineAnalytics& analytics, std::int32_t yearOfBirth);
    static void SendAttributes(platform::EngineAnalytics& analytics, const std::string& userID);

    // The birth year from a child's age as of today; a negative age is misuse.
    static std::int32_t YearOfBirthForAge(std::int32_t age, std::chrono::year_month_day today);
    // What the account screens send for a new account or child profile: gender not stated and the
    // birth year of the child's age.
    static void SendChildAttributes(platform::EngineAnalytics& analytics, std::int32_t age,
                                    std::chrono::year_month_day today);
};
