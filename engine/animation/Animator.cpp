/*
 * Runs a state machine over a shared, read-only controller, keeping the parameter values,
 * behaviours, current state and clock per animator. Step enters the default state if needed, takes
 * at most one transition and then advances the clock, which sends the clip's events. Callbacks may
 * call back into the animator at several points, so Enter and SetController raise entries_, and
 * code that has just run a callback compares it before relying on the old state. A change of state
 * goes TellExit, Enter, TellEnter, because both Tell methods read the current state and time.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"

namespace engine {

namespace {

// These tests are handed to Parameter as its accepts argument, so that each accessor states which
// types it works on.
bool IsFloat(AnimatorParameterType type) {
    return type == AnimatorParameterType::Float;
}
bool IsBool(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool;
}
bool IsTrigger(AnimatorParameterType type) {
    return type == AnimatorParameterType::Trigger;
}
bool IsBoolOrTrigger(AnimatorParameterType type) {
    return !IsFloat(type);
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        controller->Validate();
    }
    // Built in locals first: Validate, a factory or the check below may throw, and the animator
    // then keeps its former controller, values and behaviours whole.
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours;
    std::vector<float> values;
    if (controller) {
        for (const auto& state : controller->states) {
            auto& list = behaviours.emplace_back();
            for (const auto& make : state.behaviours) {
                std::shared_ptr<StateMachineBehaviour> behaviour = make();
                if (!behaviour) {
                    throw std::invalid_argument("a behaviour of state '" + state.name + "' made nothing");
                }
                list.push_back(std::move(behaviour));
            }
        }
        for (const auto& parameter : controller->parameters) {
            // All types share one float per parameter, at the parameter's own index; a trigger
            // starts unset, whatever its defaultBool says.
            values.push_back(IsFloat(parameter.type)
                                 ? parameter.defaultFloat
                                 : (IsBool(parameter.type) && parameter.defaultBool ? 1.0f : 0.0f));
        }
    }
    controller_ = std::move(controller);
    values_ = std::move(values);
    behaviours_ = std::move(behaviours);
    entered_ = false;
    current_ = npos;
    if (controller_ && !controller_->states.empty()) {
        // FindState reads controller_, so this has to follow the assignment above. Validate has
        // made sure that a named default state exists.
        current_ = controller_->defaultState.empty() ? 0 : FindState(controller_->defaultState);
    }
    time_ = 0;
    eventsUpTo_ = -1;
    // Tells a step, transition or event loop in progress that its state is no longer the current
    // one.
    ++entries_;
}

std::size_t Animator::FindParameter(const std::string& name) const {
    if (!controller_) {
        return npos;
    }
    const auto& parameters = controller_->parameters;
    auto it =
        std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == name; });
    return it == parameters.end() ? npos : static_cast<std::size_t>(it - parameters.begin());
}

std::size_t Animator::FindState(const std::string& name) const {
    if (!controller_) {
        return npos;
    }
    const auto& states = controller_->states;
    auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == name; });
    return it == states.end() ? npos : static_cast<std::size_t>(it - states.begin());
}

void Animator::Warn(const std::string& text) const {
    GetEngine().Report(Severity::Warning, "animator on '" + Name() + "': " + text);
}

// The common check of the setters and getters. Each problem gives one warning that names the
// operation, and the npos returned makes a setter do nothing and a getter return false or 0.
std::size_t Animator::Parameter(const std::string& name, bool (*accepts)(AnimatorParameterType),
                                const char* operation) const {
    if (!controller_) {
        Warn(std::string(operation) + " '" + name + "' without a controller");
        return npos;
    }
    std::size_t index = FindParameter(name);
    if (index == npos) {
        Warn(std::string(operation) + ": parameter '" + name + "' does not exist");
    } else if (!accepts(controller_->parameters[index].type)) {
        Warn(std::string(operation) + ": parameter '" + name + "' has another type");
        index = npos;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (auto index = Parameter(name, IsTrigger, "SetTrigger"); index != npos) {
        values_[index] = 1;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto index = Parameter(name, IsTrigger, "ResetTrigger"); index != npos) {
        values_[index] = 0;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto index = Parameter(name, IsBool, "SetBool"); index != npos) {
        values_[index] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto index = Parameter(name, IsBoolOrTrigger, "GetBool");
    return index != npos && values_[index] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto index = Parameter(name, IsFloat, "SetFloat"); index != npos) {
        values_[index] = value;
    }
}

float Animator::GetFloat(const std::string& name) const {
    auto index = Parameter(name, IsFloat, "GetFloat");
    return index == npos ? 0.0f : values_[index];
}

void Animator::Play(const std::string& stateName) {
    std::size_t state = FindState(stateName);
    if (state == npos) {
        Warn("Play: state '" + stateName + "' does not exist");
        return;
    }
    // Before the first step the default state is current but not entered, so its behaviours have
    // no entry to match with an exit.
    if (entered_) {
        TellExit();
    }
    Enter(state);
    TellEnter();
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Warn("Play: layer " + std::to_string(layer) + " does not exist");
        return;
    }
    // Refused before anything changes, since a time that is not finite would stay in time_ and
    // spoil every later sum.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) {
        Warn("Play: normalized time " + std::to_string(normalizedTime) + " of state '" + stateName +
             "' is not a time");
        return;
    }
    std::size_t state = FindState(stateName);
    if (state == npos) {
        Warn("Play: state '" + stateName + "' does not exist");
        return;
    }
    const auto& clip = controller_->states[state].clip;
    // For a clip of 2 seconds, 0.25 starts at 0.5 seconds; a state without a clip starts at 0.
    const double start = clip ? normalizedTime * static_cast<double>(clip->length) : 0.0;
    if (entered_) {
        TellExit();
    }
    Enter(state);
    // Enter has just set the time to 0, so the start goes in after it and before TellEnter, whose
    // info then shows the right normalized time.
    time_ = start;
    // The events before the start are skipped; one right at it is sent, as one at 0 is when a
    // state is entered from its start.
    if (start > 0) {
        // SendEvents skips what lies at or before this value plus one tolerance. Two tolerances
        // back, a start of 0.5 therefore still sends an event at 0.5 but not one at 0.4. For a
        // start of 0 the -1 from Enter does the same.
        eventsUpTo_ = start - 2 * kTimeTolerance;
    }
    TellEnter();
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (!controller_ || current_ == npos) {
        return {};
    }
    const AnimatorState& state = controller_->states[current_];
    AnimatorStateInfo info;
    info.name = state.name;
    if (state.clip) {
        info.length = state.clip->length;
        info.loop = state.clip->loop;
    }
    // A length of 0 reads as 1, already over, so an exit time of 1 or less is met at the first
    // check. Otherwise the value keeps growing past 1, also for a clip that does not loop.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 1.0;
    return info;
}

void Animator::OnEnable() {
    // An error escaping the step (an event's handler, a behaviour) is reported and the frame goes on.
    lateFrame_ = ConnectLateFrame("animation", [this](const Time& time) { Step(time.deltaTime); });
}

void Animator::OnDisable() {
    lateFrame_.Reset();
}

void Animator::Step(double deltaTime) {
    if (!controller_ || current_ == npos) {
        return;
    }
    // Kept alive for this step, should a callback replace the controller.
    std::shared_ptr<const AnimatorController> controller = controller_;
    std::size_t entries = entries_;
    if (!entered_) {
        // Set before the behaviours are told, so that one calling Play from its entry gets the
        // matching exit.
        entered_ = true;
        TellEnter();
    }
    // When an entry behaviour has moved the animator, no transition is tested until the next step,
    // though time still advances below in the state it chose.
    if (const AnimatorTransition* transition = entries == entries_ ? FindTransition() : nullptr) {
        Take(*transition);
    }
    // A behaviour may have replaced or removed the controller during the calls above; with another
    // one in place the step ends here.
    if (controller_ == controller && current_ != npos) {
        // Uses the speed of the state reached after any transition. A frame of 0.02 seconds at
        // speed 1.5 in a state of speed 2 moves the clock by 0.06.
        Advance(deltaTime * std::max(0.0f, speed) * controller->states[current_].speed);
    }
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    // The index is used without a test for npos because Validate refuses conditions on unknown
    // parameters.
    const float value = values_[FindParameter(condition.parameter)];
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return value != 0;
    case AnimatorConditionMode::IfNot:
        return value == 0;
    case AnimatorConditionMode::Greater:
        return value > condition.threshold;
    case AnimatorConditionMode::Less:
        return value < condition.threshold;
    }
    return false;
}

const AnimatorTransition* Animator::FindTransition() const {
    const std::string& current = controller_->states[current_].name;
    const double normalized = CurrentStateInfo().normalizedTime;
    auto ready = [&](const AnimatorTransition& t) {
        // The time is not wrapped, so on a looping clip an exit time of 2.5 waits for two and a
        // half cycles, and one of 0.75 stays met in all later cycles.
        if (t.exitTime && normalized + kTimeTolerance < *t.exitTime) {
            return false;
        }
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
    };
    // Two passes, so a transition from any state wins even when it is listed after one from the
    // current state; within a pass the first in the list wins. One from any state may also lead
    // back into the current state.
    for (const bool anyState : {true, false}) {
        for (const auto& transition : controller_->transitions) {
            const bool fromHere = anyState ? transition.from.empty() : transition.from == current;
            if (fromHere && ready(transition)) {
                // Points into the controller, which Step keeps alive while Take uses it.
                return &transition;
            }
        }
    }
    return nullptr;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Triggers are cleared before the exit is told, so one that a behaviour sets again during the
    // exit stays set for a later step.
    for (const auto& condition : transition.conditions) {
        std::size_t index = FindParameter(condition.parameter);
        if (IsTrigger(controller_->parameters[index].type)) {
            values_[index] = 0;
        }
    }
    // An index into the present controller's states. SetController raises entries_, so the check
    // below keeps it from being used with a different list.
    const std::size_t target = FindState(transition.to);
    const std::size_t entries = entries_;
    TellExit();
    if (entries != entries_) {
        return; // a behaviour moved the animator elsewhere
    }
    Enter(target);
    TellEnter();
}

// Changes the state without telling the behaviours, which leaves callers room to adjust the time
// before TellEnter.
void Animator::Enter(std::size_t state) {
    current_ = state;
    entered_ = true;
    time_ = 0;
    eventsUpTo_ = -1;
    ++entries_;
}

void Animator::TellEnter() {
    // Taken once, so every behaviour of the state gets the same info even if an earlier one moves
    // the animator on.
    AnimatorStateInfo info = CurrentStateInfo();
    auto behaviours = behaviours_[current_]; // copies: a behaviour may replace the controller
    for (const auto& behaviour : behaviours) {
        behaviour->OnStateEnter(*this, info);
    }
}

// Has to run before Enter, while current_ and time_ still describe the state being left.
void Animator::TellExit() {
    AnimatorStateInfo info = CurrentStateInfo();
    auto behaviours = behaviours_[current_];
    for (const auto& behaviour : behaviours) {
        behaviour->OnStateExit(*this, info);
    }
}

void Animator::Advance(double deltaTime) {
    const AnimatorState& state = controller_->states[current_];
    const double from = eventsUpTo_;
    // Not clamped at the clip's end, and it also runs in a state without a clip.
    time_ += deltaTime;
    // Written before any event goes out, so that a handler entering another state keeps the value
    // Enter gave it.
    eventsUpTo_ = time_;
    if (state.clip && !state.clip->events.empty()) {
        SendEvents(*state.clip, from, time_);
    }
}

void Animator::SendEvents(const AnimationClip& clip, double from, double to) {
    const auto& events = clip.events;
    // A clip lists its events in time order as a rule, and is then read as it is; another is
    // sorted by index, so that events of one time keep their order.
    std::vector<std::size_t> order;
    if (!std::is_sorted(events.begin(), events.end(),
                        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; })) {
        order.resize(events.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
    }
    const bool looping = clip.loop && clip.length > 0;
    const double length = clip.length;
    // The clamp covers the -1 of a freshly entered state, which would otherwise give a negative
    // cycle.
    const auto firstCycle = looping ? static_cast<long long>(std::max(0.0, std::floor(from / length))) : 0LL;
    // The tolerance matches the one in the window test below: a time just short of a full cycle
    // must already open the next one, or its event at 0 would be missed.
    const auto lastCycle = looping ? static_cast<long long>(std::floor((to + kTimeTolerance) / length)) : 0LL;
    const std::size_t entries = entries_;
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const AnimationEvent& event = events[order.empty() ? i : order[i]];
            // Puts the event on the unwrapped clock. With length 2, from 1.9 and to 2.1, cycle 0
            // places an event at 2 on 2, and cycle 1 places an event at 0 on 2 as well; both are
            // sent, the one ending the cycle first.
            const double at = static_cast<double>(cycle) * length + event.time;
            if (at <= from + kTimeTolerance || at > to + kTimeTolerance) {
                continue;
            }
            if (!Object().SendMessage(event.functionName, event.stringParameter)) {
                Warn("animation event '" + event.functionName + "' of clip '" + clip.name +
                     "' has no receiver");
            }
            // Checked after each message, because the remaining events belong to a state that may
            // have been left.
            if (entries != entries_) {
                return; // a handler moved the animator to another state
            }
        }
    }
}

} // namespace engine
