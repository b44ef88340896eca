/*
 * Translates events, purchases and user attributes into calls on the engine's analytics service
 * given by the caller. The SendAttributes overloads are told apart by argument type alone, and
 * SendChildAttributes chains two of them.
 */
#include "core/analytics/HavloraVessaAnalytics.h"

#include <stdexcept>

#include "core/analytics/HavloraAnalyticsEvent.h"

void HavloraVessaAnalytics::SendEvent(platform::EngineAnalytics& analytics,
                                      const HavloraAnalyticsEvent& inEvent) {
    analytics.SendCustomEvent(inEvent.EventName(), inEvent.Data());
}

void HavloraVessaAnalytics::SendTransaction(platform::EngineAnalytics& analytics,
                                            const HavloraTransaction& inTransaction) {
    // Filled by position: swapping two of the strings would still compile but send them in the
    // wrong fields.
    analytics.SendTransaction({inTransaction.ProductID, inTransaction.Price, inTransaction.Currency,
                               inTransaction.Receipt, inTransaction.Signature});
}

void HavloraVessaAnalytics::SendAttributes(platform::EngineAnalytics& analytics, GenderType gender) {
    analytics.SetUserGender(gender);
}

void HavloraVessaAnalytics::SendAttributes(platform::EngineAnalytics& analytics, std::int32_t yearOfBirth) {
    analytics.SetUserBirthYear(yearOfBirth);
}

void HavloraVessaAnalytics::SendAttributes(platform::EngineAnalytics& analytics, const std::string& userID) {
    analytics.SetUserId(userID);
}

// Only the year of today counts: age 7 gives 2017 on any date in 2024.
std::int32_t HavloraVessaAnalytics::YearOfBirthForAge(std::int32_t age, std::chrono::year_month_day today) {
    if (age < 0) {
        throw std::invalid_argument("an age cannot be negative");
    }
    return static_cast<std::int32_t>(today.year()) - age;
}

void HavloraVessaAnalytics::SendChildAttributes(platform::EngineAnalytics& analytics, std::int32_t age,
                                                std::chrono::year_month_day today) {
    // The age is checked only for the next call, so a negative one throws after the gender was
    // sent.
    SendAttributes(analytics, GenderType::Unknown);
    SendAttributes(analytics, YearOfBirthForAge(age, today));
}
