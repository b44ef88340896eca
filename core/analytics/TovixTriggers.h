#pragma once

#include <memory>

#include "core/analytics/TovixAnalyticsEvents.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace platform {
class EngineAnalytics;
}
namespace TovixCore::Analytics {
class IProfileActivity;
}

namespace TovixHavlora {

// A scene component bound to buttons and events that sends one engine analytics event per call.
class EngineAnalyticsTrigger : public engine::Component, public engine::IInjectable {
public:
    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<platform::EngineAnalytics> analytics);

protected:
    void Send(const HavloraAnalyticsEvent& event) const;

private:
    std::shared_ptr<platform::EngineAnalytics> analytics_;
};

class TovixTriggerAccountCreationEvent : public EngineAnalyticsTrigger {
public:
    void AccountCreationState(bool state);
    void ProfileCreationState(bool state);
};

class TovixTriggerTutorialState : public EngineAnalyticsTrigger {
public:
    void TutorialSkipped(bool skipped);
};

class TovixTriggerExitEvent : public EngineAnalyticsTrigger {
public:
    TovixExitEvent::AppPanelState stateToSendOnQuit = TovixExitEvent::AppPanelState::AccountCreation;

    // Sent as the app quits.
    void OnApplicationQuit() override;
};

// First-time triggers: they send only while the player is new.
class ProfileActivityTrigger : public EngineAnalyticsTrigger {
public:
    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<platform::EngineAnalytics> analytics,
                        std::shared_ptr<const TovixCore::Analytics::IProfileActivity> activity);

protected:
    const TovixCore::Analytics::IProfileActivity& Activity() const;

private:
    std::shared_ptr<const TovixCore::Analytics::IProfileActivity> activity_;
};

class TovixTriggerFirstActivityEvent : public ProfileActivityTrigger {
public:
    using Choice = TovixFirstActivityEvent::FirstActivityChoice;

    void GameButtonTrigger() { SendFirstActivityEvent(Choice::Game); }
    void ParentButtonTrigger() { SendFirstActivityEvent(Choice::ParentalDashboard); }
    void CreatProfileFirst() { SendFirstActivityEvent(Choice::CreatProfile); }
    void ParentalAccessFirst() { SendFirstActivityEvent(Choice::ParentalDashboardEnter); }
    // Not sent once a connected profile has finished more than one game.
    void SendFirstActivityEvent(Choice choice);
};

class TovixTriggerFirstGameEvent : public ProfileActivityTrigger {
public:
    // Sent only while the current profile has no finished game; the state is not used.
    void FirstGameQuit(bool state);
};

} // namespace TovixHavlora
