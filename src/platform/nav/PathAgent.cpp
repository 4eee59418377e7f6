/*
 * Holds where an object should go and how it moves, while the steering itself is done by NavSystem
 * in the fixed step. The destination is kept in the component and the path and velocity in the
 * motion record, so stopping has to reset both.
 */
#include "platform/nav/PathAgent.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/nav/NavSystem.h"

namespace platform {

void PathAgent::reflect(Visitor& v) {
    AgentSettings& s = motion_.settings;
    visit(v, "radius", s.radius);
    visit(v, "height", s.height);
    visit(v, "max_speed", s.max_speed);
    visit(v, "max_acceleration", s.max_acceleration);
    visit(v, "can_move", s.can_move);
    visit(v, "rotate", s.rotate);
    visit(v, "rotation_speed", s.rotation_speed);
    visit(v, "slow_when_not_facing", s.slow_when_not_facing);
    visit(v, "end_reached_distance", s.end_reached_distance);
    visit(v, "slow_down_distance", s.slow_down_distance);
    visit(v, "next_waypoint_distance", s.next_waypoint_distance);
    visit(v, "close_mode", s.close_mode);
    visit(v, "has_destination", has_destination);
    visit(v, "destination", destination);
}

void PathAgent::on_created() {
    navigation(world()).add(*this);
}

void PathAgent::set_destination(Vec3 p) {
    destination = p;
    has_destination = true;
}

// The mover is told as well as the object: on its own, a moved object counts as a teleport only
// beyond 1 unit.
void PathAgent::teleport(Vec3 p) {
    object().set_position(p);
    motion_.teleport(p);
}

void PathAgent::stop() {
    has_destination = false;
    motion_.stop();
}

} // namespace platform
