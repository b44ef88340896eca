/*
 * Keeps the event's name itself and leaves storing the parameters to the derived class.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

// A named custom event of the engine's analytics with its parameters.
class HavloraAnalyticsEvent {
public:
    using EventData = std::map<std::string, std::string>;

    virtual ~HavloraAnalyticsEvent() = default;

    const std::string& EventName() const { return eventName_; }
    void SetEventName(std::string name) { eventName_ = std::move(name); }

    // Returns a reference, so the derived class must hold the map beyond the call.
    virtual const EventData& Data() const = 0;
    virtual void SetData(EventData data) = 0;

protected:
    // Protected, so outside code cannot slice an event by assigning through the base.
    HavloraAnalyticsEvent() = default;
    HavloraAnalyticsEvent(const HavloraAnalyticsEvent&) = default;
    HavloraAnalyticsEvent& operator=(const HavloraAnalyticsEvent&) = default;

private:
    std::string eventName_;
};
