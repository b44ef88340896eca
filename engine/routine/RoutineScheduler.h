#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
struct Time;

// Keeps the running routines, each owned by the component that started it.
class RoutineScheduler {
public:
    RoutineId Start(Component& owner, Routine routine, const Time& now);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over at this frame.
    void Step(const Time& now);
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr; // only compared, never dereferenced after the owner stops it
        Routine routine;
        std::int64_t frame = 0;     // frame of the last suspension
        double target = 0;          // resume time for timed waits
        bool stopped = false;
    };

    void Arm(Entry& entry, const Time& now);
    static bool Ready(Entry& entry, const Time& now);

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 0;
};

} // namespace engine
