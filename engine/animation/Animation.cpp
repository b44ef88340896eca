/*
 * Moves one current clip forward by frame time and sends its events to the object as messages.
 * Play and Stop reset the shared clock, time_ and eventsUpTo_, and raise plays_. Step moves the
 * clock and passes the stretch of time just covered to SendEvents, which compares plays_ after a
 * message to notice that a handler started or stopped a clip. The current clip is held by name, so
 * it is looked up again on every step. Step runs from the late frame between OnEnable and
 * OnDisable.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    const WrapMode mode = clip.loop ? WrapMode::Loop : WrapMode::Once;
    if (Entry* existing = Find(clip.name)) {
        *existing = {std::move(clip), mode};
        return;
    }
    clips_.push_back({std::move(clip), mode});
}

void Animation::RemoveClip(const std::string& name) {
    if (current_ == name) {
        Stop();
        current_.clear();
    }
    std::erase_if(clips_, [&](const Entry& e) { return e.clip.name == name; });
}

const Animation::Entry* Animation::Find(const std::string& name) const {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](const Entry& e) { return e.clip.name == name; });
    return it == clips_.end() ? nullptr : &*it;
}

Animation::Entry* Animation::Find(const std::string& name) {
    // The search lives in the const overload; casting const away is valid because this object is
    // not const here.
    return const_cast<Entry*>(std::as_const(*this).Find(name));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? nullptr : &entry->clip;
}

float Animation::Length(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? 0.0f : entry->clip.length;
}

void Animation::SetWrapMode(const std::string& name, WrapMode mode) {
    if (Entry* entry = Find(name)) {
        entry->wrapMode = mode;
    } else {
        Warn("SetWrapMode: no clip '" + name + "'");
    }
}

WrapMode Animation::GetWrapMode(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? WrapMode::Once : entry->wrapMode;
}

bool Animation::Play() {
    if (!defaultClip.empty()) {
        return Play(defaultClip);
    }
    // The emptiness test comes first because front() needs at least one clip.
    return !clips_.empty() && Play(clips_.front().clip.name);
}

bool Animation::Play(const std::string& name) {
    // Checked before any member changes, so a wrong name leaves the running clip untouched.
    if (Find(name) == nullptr) {
        Warn("Play: no clip '" + name + "'");
        return false;
    }
    current_ = name;
    playing_ = true;
    time_ = 0;
    // Below 0, so that an event at time 0 still lies after it and is sent on the first step.
    eventsUpTo_ = -1;
    ++plays_;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0;
    eventsUpTo_ = -1;
    // Counted even when nothing was playing, which also keeps Start from playing the default clip
    // later.
    ++plays_;
}

void Animation::Stop(const std::string& name) {
    if (current_ == name) {
        Stop();
    }
}

double Animation::NormalizedTime() const {
    const float length = Length(current_);
    // A clip of 0.5 seconds at time 1.25 gives 2.5, two and a half cycles.
    return length > 0 ? time_ / length : 0.0;
}

void Animation::Warn(const std::string& text) const {
    GetEngine().Report(Severity::Warning, "animation on '" + Name() + "': " + text);
}

void Animation::Step(double deltaTime) {
    const Entry* found = playing_ ? Find(current_) : nullptr;
    if (found == nullptr) {
        return;
    }
    // A copy: a handler may replace or remove the clip.
    const Entry entry = *found;
    const std::string name = current_;
    const double length = entry.clip.length;
    const bool looping = entry.wrapMode == WrapMode::Loop && length > 0;
    const double from = eventsUpTo_;
    time_ += deltaTime * std::max(0.0f, speed);
    // The tolerance lets a clip end despite rounding in the summed time. A looping clip of length
    // 0 has no cycle to repeat and ends here too.
    const bool ended = !looping && time_ + kTimeTolerance >= length;
    if (ended) {
        time_ = length;
    }
    // Set before the handlers run: one that calls Play puts it back to -1, and a later write would
    // undo that.
    eventsUpTo_ = time_;
    if (!SendEvents(entry, from, time_) || !ended) {
        return;
    }
    // Cleared before the listeners are told, so that one of them can call Play and the new clip
    // keeps playing.
    playing_ = false;
    onClipEnd.Raise(name);
}

bool Animation::SendEvents(const Entry& entry, double from, double to) {
    const AnimationClip& clip = entry.clip;
    if (clip.events.empty()) {
        return true;
    }
    std::vector<AnimationEvent> events = clip.events;
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const double length = clip.length;
    const bool looping = entry.wrapMode == WrapMode::Loop && length > 0;
    // The first step has from at -1, which would give a negative cycle without the clamp.
    const auto firstCycle = looping ? static_cast<long long>(std::max(0.0, std::floor(from / length))) : 0LL;
    const auto lastCycle = looping ? static_cast<long long>(std::floor((to + kTimeTolerance) / length)) : 0LL;
    const std::size_t plays = plays_;
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : events) {
            const double at = static_cast<double>(cycle) * length + event.time;
            // Both bounds carry the same tolerance, so the windows of successive steps meet
            // without sending an event twice. With a looping clip of length 1, from 0.9 and to
            // 1.3, an event at 0.25 is skipped at 0.25 in cycle 0 and sent at 1.25 in cycle 1.
            if (at <= from + kTimeTolerance || at > to + kTimeTolerance) {
                continue;
            }
            if (!Object().SendMessage(event.functionName, event.stringParameter)) {
                Warn("event '" + event.functionName + "' of clip '" + clip.name + "' has no receiver");
            }
            if (plays != plays_) {
                return false;
            }
        }
    }
    return true;
}

void Animation::Start() {
    // In Start, so the clips added right after AddComponent count.
    if (playAutomatically && plays_ == 0 && !clips_.empty()) {
        Play();
    }
}

void Animation::OnEnable() {
    lateFrame_ = ConnectLateFrame("animation", [this](const engine::Time& time) { Step(time.deltaTime); });
}

void Animation::OnDisable() {
    // The clock is left as it is, so an enabled component goes on from where it held.
    lateFrame_.Reset();
}

} // namespace engine
