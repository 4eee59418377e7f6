#pragma once
// Internal to the core: the world's list of running routines. Routines resume in start order
// during the routines phase of the frame; a routine started or re-armed in a frame never resumes
// in that same frame. Frames of ended or stopped routines are destroyed in sweep(), never while
// the routine itself is running, so a routine may stop itself or destroy its own object.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Clock;
class Component;

/// The running routines of one world.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `h` to its first wait and keeps it when it waits; empty handle when it ended.
    RoutineHandle start(Component& owner, Routine::Handle h, const Clock& clock);
    /// Resumes, in start order, every routine whose wait is over.
    void resume_due(const Clock& clock);
    /// Ends one routine (nothing when it is gone already).
    void stop(RoutineHandle id);
    /// Ends every routine owned by `owner`.
    void stop_owner(Component& owner);
    /// Destroys the frames of ended routines (never one that is running).
    void sweep();
    /// Destroys every routine at once (world teardown).
    void clear();
    /// Routines still waiting.
    std::size_t running() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle h;
        Component* owner = nullptr;
        bool ended = false;
        bool active = false; // inside resume()
    };
    void step(Entry& e, const Clock& clock);
    void end(Entry& e);
    bool due(Entry& e, const Clock& clock);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t next_id_ = 1;
    bool sweeping_needed_ = false;
};

} // namespace platform
