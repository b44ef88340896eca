/*
 * Holds in memory what an analytics client was sent, events and purchases as growing lists and
 * user attributes as single values. Each sending method also feeds the recorder, which Recorder()
 * hands out so that others can subscribe to it.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsRecorder.h"

namespace platform {

using EventParameters = std::map<std::string, std::string>;

struct CustomEvent {
    std::string name;
    EventParameters parameters;
};

// These numbers go into the JSON records, so changing them changes the written output.
enum class Gender : std::int32_t { Male = 0, Female = 1, Unknown = 2 };

struct Transaction {
    std::string productId;
    double price = 0;
    std::string currency;
    std::string receipt;
    std::string signature;
};

// Stand-in of the engine's analytics service: custom events with parameters, purchases and user
// attributes, recorded.
class EngineAnalytics {
public:
    EngineAnalytics() : recorder_("engine") {}

    void SendCustomEvent(const std::string& name, const EventParameters& parameters);
    void SendTransaction(const Transaction& transaction);
    void SetUserGender(Gender gender);
    void SetUserBirthYear(std::int32_t year);
    void SetUserId(const std::string& id);

    // Refers to the live list; a later send can move its elements, so don't hold references to
    // them across calls.
    const std::vector<CustomEvent>& Events() const { return events_; }
    const std::vector<Transaction>& Transactions() const { return transactions_; }
    // Empty until SetUserGender is called, which is not the same as a stored Unknown.
    std::optional<Gender> UserGender() const { return gender_; }
    std::optional<std::int32_t> UserBirthYear() const { return birthYear_; }
    std::optional<std::string> UserId() const { return userId_; }
    AnalyticsRecorder& Recorder() { return recorder_; }

private:
    AnalyticsRecorder recorder_;
    std::vector<CustomEvent> events_;
    std::vector<Transaction> transactions_;
    std::optional<Gender> gender_;
    std::optional<std::int32_t> birthYear_;
    std::optional<std::string> userId_;
};

} // namespace platform
