#pragma once
// The world's clock. Scaled time ("now") counts seconds of game time since the world was made;
// it is frozen at time scale 0 and never reset by a scene load. Real time follows the wall clock
// as the caller of World::step reports it, so tests drive both by hand. Both are summed in double
// (a float sum of 1/60 s frames drifts by seconds within an hour); game code reads floats.

#include <cmath>
#include <cstdint>

namespace platform {

/// Game and real time of one world.
class Clock {
public:
    /// Length of one fixed (physics) step in scaled seconds.
    static constexpr float kFixedStep = 0.02f;

    /// Scaled seconds since start.
    float now() const { return static_cast<float>(now_); }
    /// The same in double, for the engine's own timers (delayed destroys, routine waits).
    double precise_now() const { return now_; }
    /// Scaled seconds of the current frame (0 while paused); kFixedStep inside a fixed step.
    float delta() const { return delta_; }
    /// Real seconds since start.
    double real_now() const { return real_now_; }
    /// Real seconds of the current frame.
    float real_delta() const { return real_delta_; }
    /// The global time scale (0 pauses); kept across scene loads.
    float time_scale() const { return time_scale_; }
    /// Sets the time scale; negative values, NaN and infinity count as 0 (a scale computed from
    /// a division by zero pauses the game instead of poisoning the clock or owing endless
    /// fixed steps).
    void set_time_scale(float s) { time_scale_ = s > 0 && std::isfinite(s) ? s : 0; }
    /// Number of frames stepped so far.
    std::int64_t frame() const { return frame_; }
    /// True while the world is inside a fixed step (fixed updates, physics, contacts).
    bool in_fixed_step() const { return in_fixed_step_; }

private:
    friend class World;
    double now_ = 0;
    float delta_ = 0;
    double real_now_ = 0;
    float real_delta_ = 0;
    float time_scale_ = 1;
    double fixed_debt_ = 0; // scaled time not yet covered by fixed steps
    std::int64_t frame_ = 0;
    bool in_fixed_step_ = false;
};

} // namespace platform
