/*
 * Turns simple scene callbacks into analytics events. EngineAnalyticsTrigger holds the analytics
 * and does the sending; the triggers built on it choose the event. ProfileActivityTrigger adds the
 * profile's activity, which the first-time triggers ask before they send. Using either dependency
 * before injection throws.
 */
#include "core/analytics/TovixTriggers.h"

#include <stdexcept>

#include "core/analytics/AnalyticsTriggerSources.h"
#include "core/analytics/HavloraVessaAnalytics.h"
#include "engine/container/Container.h"

namespace TovixHavlora {

void EngineAnalyticsTrigger::Inject(const engine::Container& container) {
    container.Invoke(*this, &EngineAnalyticsTrigger::InjectBindings);
}

void EngineAnalyticsTrigger::InjectBindings(std::shared_ptr<platform::EngineAnalytics> analytics) {
    if (!analytics) {
        throw std::invalid_argument("an analytics trigger needs the engine's analytics");
    }
    analytics_ = std::move(analytics);
}

void EngineAnalyticsTrigger::Send(const HavloraAnalyticsEvent& event) const {
    if (!analytics_) {
        throw std::logic_error("the analytics trigger was not injected");
    }
    HavloraVessaAnalytics::SendEvent(*analytics_, event);
}

void TovixTriggerAccountCreationEvent::AccountCreationState(bool state) {
    using Choice = TovixAccountCreationEvent::AccountCreationChoice;
    Send(TovixAccountCreationEvent(state ? Choice::ChooseToCreateAccount : Choice::ChooseToKeepGoing));
}

void TovixTriggerAccountCreationEvent::ProfileCreationState(bool state) {
    using Choice = TovixProfileCreationEvent::ProfileCreationChoice;
    Send(TovixProfileCreationEvent(state ? Choice::ChooseToCreateProfile : Choice::ChooseToKeepGoing));
}

void TovixTriggerTutorialState::TutorialSkipped(bool skipped) {
    using State = TovixTutorialStepEvent::TutorialState;
    // True means the tutorial was left early, so it maps to DroppedOut and false to Completed.
    Send(TovixTutorialStepEvent(skipped ? State::DroppedOut : State::Completed));
}

void TovixTriggerExitEvent::OnApplicationQuit() {
    // The state is read at the moment of quitting, so the last one set is sent.
    Send(TovixExitEvent(stateToSendOnQuit));
}

void ProfileActivityTrigger::Inject(const engine::Container& container) {
    container.Invoke(*this, &ProfileActivityTrigger::InjectBindings);
}

void ProfileActivityTrigger::InjectBindings(
    std::shared_ptr<platform::EngineAnalytics> analytics,
    std::shared_ptr<const TovixCore::Analytics::IProfileActivity> activity) {
    // Checked before the base call, which throws on null analytics before activity_ is set. A
    // failed injection therefore changes neither member.
    if (!activity) {
        throw std::invalid_argument("a first-time trigger needs the profile's activity");
    }
    EngineAnalyticsTrigger::InjectBindings(std::move(analytics));
    activity_ = std::move(activity);
}

const TovixCore::Analytics::IProfileActivity& ProfileActivityTrigger::Activity() const {
    if (!activity_) {
        throw std::logic_error("the first-time trigger was not injected");
    }
    return *activity_;
}

void TovixTriggerFirstActivityEvent::SendFirstActivityEvent(Choice choice) {
    const bool connected = Activity().IsConnected();
    // Silent only when both hold. With 2 finished games a connected profile sends nothing, while
    // an unconnected one still sends; with 1 finished game both send.
    if (Activity().FinishedGames() > 1 && connected) {
        return;
    }
    Send(TovixFirstActivityEvent(choice));
}

void TovixTriggerFirstGameEvent::FirstGameQuit(bool /*state*/) {
    // Quitting is reported until the first game is finished; from a count of 1 on nothing is sent.
    // The argument plays no part.
    if (Activity().FinishedGames() == 0) {
        Send(TovixFirstGameEvent(TovixFirstGameEvent::FirstGameChoice::Quit));
    }
}

} // namespace TovixHavlora
