#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct Time;

// Keeps the running routines, each owned by the component that started it.
class RoutineScheduler {
public:
    // The owner of the routine that failed; null when that step destroyed it.
    using ErrorSink = std::function<void(const Component* owner, const std::string& error)>;

    RoutineId Start(Component& owner, Routine routine, const Time& now);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over at this frame. An error escaping one resume ends
    // that routine and goes to `onError`; the others still run. The same as StepWaits then
    // StepEndOfFrame.
    void Step(const Time& now, const ErrorSink& onError);
    // The routines whose waits other than the end of the frame are over.
    void StepWaits(const Time& now, const ErrorSink& onError);
    // The routines waiting for the end of the frame now, in start order; one that waits again,
    // or starts another that waits, goes on at the end of the next frame. Finished and stopped
    // routines are dropped.
    void StepEndOfFrame(const Time& now, const ErrorSink& onError);
    // Whether a running routine waits for the end of the frame.
    bool EndOfFrameWaiting() const;
    std::size_t Count() const { return entries_.size(); }
    // Routines started so far, running or not.
    std::uint64_t Started() const { return nextId_; }

private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr; // alive while the entry is not stopped
        Routine routine;
        std::int64_t frame = 0; // frame of the last suspension
        double target = 0;      // resume time for timed waits
        bool stopped = false;
    };

    void Arm(Entry& entry, const Time& now);
    static bool Ready(Entry& entry, const Time& now);

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 0;
};

} // namespace engine
