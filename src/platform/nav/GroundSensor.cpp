/*
 * Answers ground checks from a flag and notifies the listener on a change from no ground to
 * ground.
 */
#include "platform/nav/GroundSensor.h"

namespace platform {

bool GroundMover::check_for_ground(bool extended_range, Vec3 velocity) {
    extended_ = extended_range;
    bool was = grounded_;
    grounded_ = ground_present;
    // Runs after grounded_ is updated, so the listener reads the new answer.
    if (grounded_ && !was && on_ground_contact_regained) on_ground_contact_regained(velocity);
    return grounded_;
}

} // namespace platform
