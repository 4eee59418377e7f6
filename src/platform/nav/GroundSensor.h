#pragma once
// The ground sensor of a dungeon unit's mover. Nothing in the game asks it anything yet, so
// this is the interface plus a plain component that answers from a flag.
//
// Settled decisions: a check answers whether ground is present (the GroundMover's
// `ground_present` flag, true by default: the dungeon floors are flat); the extended sensor
// range is remembered but changes nothing on flat floors. When a check finds ground after one
// that did not, the ground-regained listener gets the given velocity.

#include <functional>

#include "platform/core/Component.h"

namespace platform {

/// Answers "is this unit on the ground?".
class GroundSensor {
public:
    virtual ~GroundSensor() = default;
    /// Checks for ground below the unit, with the extended sensor range when asked.
    virtual bool check_for_ground(bool extended_range) = 0;
    /// The answer of the last check.
    virtual bool grounded() const = 0;
};

/// The unit's mover carrying the ground sensor.
class GroundMover : public Component, public GroundSensor {
    PLATFORM_COMPONENT(GroundMover)
public:
    /// What the sensor finds.
    bool ground_present = true;
    /// Called with the velocity given to the regaining check when ground comes back.
    std::function<void(Vec3)> on_ground_contact_regained;

    void reflect(Visitor& v) override { visit(v, "ground_present", ground_present); }
    bool check_for_ground(bool extended_range) override {
        return check_for_ground(extended_range, Vec3{});
    }
    /// The check, passing `velocity` to the regained listener.
    bool check_for_ground(bool extended_range, Vec3 velocity);
    bool grounded() const override { return grounded_; }
    /// Whether the last check used the extended range.
    bool extended_range() const { return extended_; }

private:
    bool grounded_ = true;
    bool extended_ = false;
};

} // namespace platform
