#pragma once
// The path agent component: moves its object along paths of the navigation facility towards a
// destination. The world's NavSystem moves every agent in the fixed step (see NavSystem.h);
// the movement rules are AgentMover's (AgentMover.h).
//
// Settled decisions:
// - "Enabled" is the component's own enabled flag: a disabled agent does not move its object
//   (the player moves by input); with an AvoidanceAgent it is still avoided by others.
// - The agent starts each step from its object's position, so other code may move the object.
//   A jump of more than 1 unit since the agent's last step counts as a teleport: the path is
//   rebuilt at once and the velocity starts from zero. teleport() does that explicitly.
// - The graph mask and smoothing come from a Seeker on the same object (without one: both
//   graphs, no smoothing); local avoidance from a live AvoidanceAgent on the same object.
// - `slow_when_not_facing`: while rotating on the mesh, the speed is multiplied by the cosine
//   between the object's forward and the way to go, at least 0.1.

#include "platform/core/Component.h"
#include "platform/nav/AgentMover.h"

namespace platform {

/// Moves an object along navigation paths.
class PathAgent : public Component {
    PLATFORM_COMPONENT(PathAgent)
public:
    /// False: no destination, no path. set_destination sets it; code writing `destination`
    /// directly sets it too.
    bool has_destination = false;
    Vec3 destination;

    void reflect(Visitor& v) override;
    /// How the agent moves (scene fields of the same names); the mover reads them in place.
    AgentSettings& settings() { return motion_.settings; }
    const AgentSettings& settings() const { return motion_.settings; }
    /// Makes sure its world has a NavSystem connected to the world's physics (navigation()).
    void on_created() override;

    /// Sets the destination (a 3D point).
    void set_destination(Vec3 p);
    /// Velocity of the last step, in the graph's plane (units per second).
    Vec3 velocity() const { return motion_.velocity; }
    /// True once the remaining path is within the end-reached distance.
    bool reached_end_of_path() const { return motion_.reached_end; }
    /// The current path (as smoothed).
    const NavPath& path() const { return motion_.path; }
    /// Moves the object to p at once and rebuilds the path from there.
    void teleport(Vec3 p);
    /// Drops the destination and the path; the agent stands still.
    void stop();

    /// The mover's record of this agent (read and written by NavSystem).
    AgentMotion& motion() { return motion_; }

private:
    AgentMotion motion_;
};

/// Smoothing applied by a Seeker to the paths it gets.
enum class PathSmoothing : std::int32_t { None = 0, Bezier = 1 };

/// Chooses the graphs a path agent searches and how its paths are smoothed.
class Seeker : public Component {
    PLATFORM_COMPONENT(Seeker)
public:
    /// Bit 0 the navigation mesh, bit 1 the grid (3 both).
    std::int32_t graph_mask = 3;
    PathSmoothing smoothing = PathSmoothing::None;
    float smoothing_radius = 1.0f;

    void reflect(Visitor& v) override {
        visit(v, "graph_mask", graph_mask);
        visit(v, "smoothing", smoothing);
        visit(v, "smoothing_radius", smoothing_radius);
    }
};

/// Local avoidance for the path agent on the same object: its own layer bit and the bits of
/// the agents it avoids (see AgentMover.h for the rules).
class AvoidanceAgent : public Component {
    PLATFORM_COMPONENT(AvoidanceAgent)
public:
    std::int32_t layer = 0;      // own bit, 0..31
    std::int32_t avoid_mask = 0; // bit k set: avoid agents whose layer is k
    std::int32_t max_neighbours = 5;
    float agent_time_horizon = 0.3f;
    float obstacle_time_horizon = 1.0f;

    void reflect(Visitor& v) override {
        visit(v, "layer", layer);
        visit(v, "avoid_mask", avoid_mask);
        visit(v, "max_neighbours", max_neighbours);
        visit(v, "agent_time_horizon", agent_time_horizon);
        visit(v, "obstacle_time_horizon", obstacle_time_horizon);
    }
};

} // namespace platform
