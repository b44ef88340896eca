#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Fixed steps add up in binary fractions; a tiny tolerance keeps 10 x 0.1 s at 1 s.
constexpr double kTimeTolerance = 1e-6;
} // namespace

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const Time& now) {
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = &owner;
    entry->routine = std::move(routine);
    RoutineId id = entry->id;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // A routine runs at once up to its first wait, as if called.
    ref.routine.Resume();
    if (!ref.routine.Done()) {
        Arm(ref, now);
    }
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id) {
            e->stopped = true;
        }
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner) {
            e->stopped = true;
        }
    }
}

void RoutineScheduler::Arm(Entry& entry, const Time& now) {
    entry.frame = now.frameCount;
    const RoutineWait& wait = entry.routine.Wait();
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) {
        entry.target = now.time + wait.seconds;
    } else if (wait.kind == RoutineWait::Kind::UnscaledSeconds) {
        entry.target = now.unscaledTime + wait.seconds;
    }
}

bool RoutineScheduler::Ready(Entry& entry, const Time& now) {
    if (now.frameCount <= entry.frame) {
        return false;
    }
    RoutineWait& wait = entry.routine.Wait();
    switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::ScaledSeconds:
        return now.time + kTimeTolerance >= entry.target;
    case RoutineWait::Kind::UnscaledSeconds:
        return now.unscaledTime + kTimeTolerance >= entry.target;
    case RoutineWait::Kind::Until:
        return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::Step(const Time& now) {
    // Index loop: routines may start others while they run.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->stopped || !Ready(*entry, now)) {
            continue;
        }
        entry->routine.Resume();
        entry = entries_[i].get();
        if (!entry->routine.Done()) {
            Arm(*entry, now);
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->stopped || e->routine.Done(); });
}

} // namespace engine
