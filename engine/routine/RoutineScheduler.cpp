#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Time.h"

namespace engine {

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
    case RoutineWait::Kind::EndOfFrame:
        return false; // resumed after the other routines, in Step
    }
    return true;
}

void RoutineScheduler::Step(const Time& now, const ErrorSink& onError) {
    StepWaits(now, onError);
    StepEndOfFrame(now, onError);
}

bool RoutineScheduler::EndOfFrameWaiting() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && !e->routine.Done() && e->routine.Wait().kind == RoutineWait::Kind::EndOfFrame;
    });
}

void RoutineScheduler::StepWaits(const Time& now, const ErrorSink& onError) {
    // Index loop: routines may start others while they run.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->stopped || !Ready(*entry, now)) {
            continue;
        }
        // A routine that threw is done, so it is dropped below with the finished ones. Its owner
        // stops it when destroyed, so a stopped entry's owner may be gone.
        if (auto error = RunInsideBoundary([entry] { entry->routine.Resume(); })) {
            onError(entry->stopped ? nullptr : entry->owner, *error);
        }
        entry = entries_[i].get();
        if (!entry->routine.Done()) {
            Arm(*entry, now);
        }
    }
}

void RoutineScheduler::StepEndOfFrame(const Time& now, const ErrorSink& onError) {
    // Only the routines waiting now: one that waits again, or starts another that waits, goes on
    // at the end of the next frame.
    const std::size_t waiting = entries_.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        Entry* entry = entries_[i].get();
        if (entry->stopped || entry->routine.Done() ||
            entry->routine.Wait().kind != RoutineWait::Kind::EndOfFrame) {
            continue;
        }
        if (auto error = RunInsideBoundary([entry] { entry->routine.Resume(); })) {
            onError(entry->stopped ? nullptr : entry->owner, *error);
        }
        entry = entries_[i].get();
        if (!entry->routine.Done()) {
            Arm(*entry, now);
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->stopped || e->routine.Done(); });
}

} // namespace engine
