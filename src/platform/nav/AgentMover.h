#pragma once
// Path following and local avoidance for a set of agents, as plain data and one step function,
// so it runs the same under the world's NavSystem and in tests without a world.
//
// Settled decisions:
// - Distances are measured in the plane of the agent's graph: x-z on the mesh, x-y on the grid.
//   The velocity lies in that plane too. Mesh agents move in x and z only and keep their own
//   height (the dungeon's floors are flat, and Recast's surface lies up to one cell height
//   above the real floor), so walk-or-run checks on x and z read the walking speed.
// - Repath: at once on the first step, after a teleport, or when a graph's data changed; when
//   the destination has moved by more than 0.1 or no path was found, at most every 0.2 s.
// - Waypoints: the agent aims at the next path point and moves on to the one after it once
//   within `next_waypoint_distance` (the last point is always kept as the aim).
// - End reached: the remaining path length is at most `end_reached_distance` (at least 0.01).
//   In the Stop mode the agent then stops (brakes by its acceleration); in the
//   ContinueToExactPoint mode it keeps going until it stands on the last point.
// - Slow-down: within `slow_down_distance` of the end the speed is max speed times
//   remaining / slow_down_distance (at least 5% of it while moving); 0 switches it off.
// - Acceleration: the velocity changes by at most `max_acceleration` per second (0 or less:
//   at once). A step never overshoots the last point.
// - `can_move` false keeps the path but stands still with zero velocity; a disabled agent does
//   not move itself, and its velocity is what it was moved by others (input, physics) per second.
// - Local avoidance (when `avoidance` is on): neighbours are the other avoiding agents on the
//   same plane whose layer bit is in this agent's `avoid_mask`, nearest first, at most
//   `max_neighbours`, within 2 x (both radii) + max speed x agent time horizon. The choice of
//   velocity is DetourCrowd's obstacle-avoidance sampler with the agent time horizon; mesh
//   boundary edges within radius + max speed x obstacle time horizon are added as obstacles.
//   The relation is one-way: A avoids B when A's mask names B's bit, whatever B's mask says.
// - Rotation: an agent that rotates turns its yaw (about y) towards its horizontal velocity by at
//   most `rotation_speed` degrees per second; only on the mesh (x-z plane). Grid agents in the
//   x-y plane keep their rotation. With `slow_when_not_facing`, a rotating mesh agent's speed is
//   multiplied by the cosine between its forward and the way to go, at least 0.1.

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class Pathfinder;

/// What an agent does when it gets close to its destination.
enum class CloseToDestination : std::int32_t { Stop = 0, ContinueToExactPoint = 1 };

/// How an agent moves: the path agent's own settings (PathAgent holds them in its AgentMotion).
struct AgentSettings {
    float radius = 0.5f;            // for avoidance
    float height = 2.0f;            // kept for the game; head room is the mesh graph's
    float max_speed = 1.0f;         // units per second
    float max_acceleration = 30.0f; // units per second squared; 0 or less: at once
    bool can_move = true;           // false: keeps the path, stands still
    bool rotate = true;             // turn the object towards its velocity
    float rotation_speed = 360.0f;  // degrees per second; 0 or less turns at once
    bool slow_when_not_facing = false;
    float end_reached_distance = 0.2f;
    float slow_down_distance = 0.6f;
    float next_waypoint_distance = 2.0f;
    CloseToDestination close_mode = CloseToDestination::Stop;
};

/// One agent's settings and state for AgentMover::step.
struct AgentMotion {
    AgentSettings settings;
    // Set by the owner before each step.
    bool enabled = true;
    bool has_destination = false;
    Vec3 destination;
    std::uint32_t graph_mask = 3;
    bool smooth = false;
    float smoothing_radius = 1.0f;
    // Local avoidance.
    bool avoidance = false;
    int layer = 0;                // own bit, 0..31
    std::uint32_t avoid_mask = 0; // bits of the agents this one avoids
    int max_neighbours = 5;
    float agent_time_horizon = 0.3f;
    float obstacle_time_horizon = 1.0f;

    // State (read back by the owner).
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    bool reached_end = false;
    NavPath path;
    std::size_t waypoint = 0;

    /// Puts the agent at p at once: no sweep, the path is rebuilt next step, velocity zero.
    void teleport(Vec3 p);
    /// Drops the path and the destination and stands still.
    void stop();
    /// Forgets everything but the settings, as a new agent (a copy plans its own path).
    void restart();

    // Bookkeeping of the mover.
    Vec3 path_target;
    std::uint64_t path_revision = 0;
    float since_path = 0;
    bool needs_path = true;
    Vec3 last_position;
    bool has_last_position = false;
    Vec3 desired; // this step's preferred velocity, shared with neighbours
};

/// Steps agents over a Pathfinder's graphs.
class AgentMover {
public:
    /// Advances every agent by dt seconds: paths, desired velocities, avoidance, movement.
    void step(const std::vector<AgentMotion*>& agents, const Pathfinder& pathfinder, float dt);
};

} // namespace platform
