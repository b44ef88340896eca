/*
 * Sends the action events of one scene trigger. The public handlers lead to sendAction, which may
 * first turn a "skipped" state into a "partial" one and then picks the event's form by whether a
 * value was given. Injection must come before any send, including the one Start makes when onStart
 * is set.
 */
#include "core/analytics/TovixTriggerActionEvent.h"

#include <chrono>
#include <stdexcept>

#include "core/analytics/AnalyticsTriggerSources.h"
#include "core/analytics/HavloraVessaAnalytics.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/container/Container.h"
#include "engine/settings/SettingsStore.h"

namespace TovixHavlora {

void TovixTriggerActionEvent::Inject(const engine::Container& container) {
    container.Invoke(*this, &TovixTriggerActionEvent::InjectBindings);
}

void TovixTriggerActionEvent::InjectBindings(std::shared_ptr<platform::EngineAnalytics> analytics) {
    if (!analytics) {
        throw std::invalid_argument("an action trigger needs the engine's analytics");
    }
    analytics_ = std::move(analytics);
}

void TovixTriggerActionEvent::Start() {
    nbSec = 0;
    if (onStart) {
        sendAction({});
    }
}

void TovixTriggerActionEvent::sendAction(const std::string& value) {
    if (!analytics_) {
        throw std::logic_error("the action trigger was not injected");
    }
    if (auto pages = tuto.lock(); stateToSend == State::TutoSkipped && pages) {
        // The page must be past the middle: with 6 pages, page 3 stays TutoSkipped and page 4
        // becomes TutoPartial.
        if (pages->CurrentPage() > pages->PageCount() / 2) {
            stateToSend = State::TutoPartial;
        }
    } else if (stateToSend == State::IntroSkipped) {
        auto animation = currentAnimation.lock();
        if (!animation) {
            throw std::logic_error("an intro trigger needs its animation");
        }
        // Exactly 0.5 still counts as skipped.
        if (animation->CurrentStateInfo().normalizedTime > 0.5) {
            stateToSend = State::IntroPartial;
        }
    }
    if (value.empty()) {
        HavloraVessaAnalytics::SendEvent(*analytics_, TovixActionEvent(stateToSend));
    } else {
        HavloraVessaAnalytics::SendEvent(*analytics_, TovixActionEvent(stateToSend, value));
    }
}

void TovixTriggerActionEvent::CountAccess(State state, const char* key) {
    auto& settings = GetEngine().Settings();
    // A missing key reads as 0, so the first access sends "1". The new count is stored before the
    // send, so it is kept even if the send throws.
    const int count = settings.GetInt(key, 0) + 1;
    settings.SetInt(key, count);
    SendAs(state, std::to_string(count));
}

void TovixTriggerActionEvent::Gamehour() {
    using namespace std::chrono;
    const auto now = floor<minutes>(GetEngine().GetWallClock().Now());
    const hh_mm_ss<minutes> clock{now - floor<days>(now)};
    // The parts are not padded: 09:05 goes out as "9h5".
    SendAs(State::GameHour,
           std::to_string(clock.hours().count()) + "h" + std::to_string(clock.minutes().count()));
}

void TovixTriggerActionEvent::SendDuration(State state) {
    SendAs(state, std::to_string(nbSec));
    // Cleared after the send, so the next duration starts from here.
    nbSec = 0;
}

void TovixTriggerActionEvent::StartChrono() {
    nbSec = 0;
    StartRoutine(Chrono());
}

engine::Routine TovixTriggerActionEvent::Chrono() {
    while (true) {
        // Waiting comes before counting, so nbSec holds completed waits and the first second is
        // not counted early.
        co_await engine::WaitForSeconds(1);
        ++nbSec;
    }
}

} // namespace TovixHavlora
