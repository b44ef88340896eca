/*
 * Keeps each call in two forms: typed members for the getters and a JSON record through recorder_.
 * The typed copy is made first, so a listener told of the record already sees the new state.
 * Events and transactions pile up, while a user attribute keeps only its latest value.
 */
#include "platform/analytics/EngineAnalytics.h"

namespace platform {

void EngineAnalytics::SendCustomEvent(const std::string& name, const EventParameters& parameters) {
    events_.push_back({name, parameters});
    recorder_.Record("CustomEvent", {{"name", name}, {"parameters", parameters}});
}

void EngineAnalytics::SendTransaction(const Transaction& transaction) {
    transactions_.push_back(transaction);
    recorder_.Record("Transaction", {{"productId", transaction.productId},
                                     {"price", transaction.price},
                                     {"currency", transaction.currency},
                                     {"receipt", transaction.receipt},
                                     {"signature", transaction.signature}});
}

void EngineAnalytics::SetUserGender(Gender gender) {
    gender_ = gender;
    // Written as its number, so Female appears as 1.
    recorder_.Record("SetUserGender", {{"gender", static_cast<std::int32_t>(gender)}});
}

void EngineAnalytics::SetUserBirthYear(std::int32_t year) {
    birthYear_ = year;
    recorder_.Record("SetUserBirthYear", {{"year", year}});
}

void EngineAnalytics::SetUserId(const std::string& id) {
    userId_ = id;
    recorder_.Record("SetUserId", {{"id", id}});
}

} // namespace platform
