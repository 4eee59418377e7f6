/*
 * Moves a group of agents one time step along planned paths while steering them round each other
 * and nearby walls. Each step runs three passes over the whole list: plan a path and set a desired
 * velocity, choose a velocity through Detour's obstacle avoidance, then accelerate, move and turn.
 * The passes stay separate because avoidance reads the other agents' positions, velocities and
 * desired velocities, which must all belong to the same moment. State lasts between steps in
 * AgentMotion, and its path also decides which plane the agent works in.
 */
#include "platform/nav/AgentMover.h"

#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/nav/PathSmoothing.h"
#include "platform/nav/Pathfinder.h"

namespace platform {

namespace {

constexpr float kRepathInterval = 0.2f;
constexpr float kRepathMove = 0.1f;
constexpr float kArrival = 0.01f;
constexpr int kMaxNeighbourCap = 32;
constexpr int kMaxSegments = 16;

int plane_of(const AgentMotion& a) {
    return a.path.plane == NavPlane::PlaneXY ? 1 : 0;
}
Vec2 flat(Vec3 v, int plane) {
    return plane == 1 ? Vec2{v.x, v.y} : Vec2{v.x, v.z};
}
// The coordinate off the plane becomes 0, so this suits velocities and displacements: added to a
// position, the result leaves the height unchanged.
Vec3 lift(Vec2 f, int plane) {
    return plane == 1 ? Vec3{f.x, f.y, 0} : Vec3{f.x, 0, f.y};
}
/// The plane point as Detour's avoidance wants it: (u, 0, v).
void detour_point(Vec2 f, float* out) {
    out[0] = f.x;
    out[1] = 0;
    out[2] = f.y;
}

struct AvoidanceDeleter {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

// A moved destination or a failed search waits for the repath interval, while needs_path or a new
// pathfinder revision replans at once. since_path restarts even when no path is found, which keeps
// failed searches from running every step.
void plan(AgentMotion& a, const Pathfinder& pf, float dt) {
    a.since_path += dt;
    if (!a.has_destination) {
        a.path = {};
        a.waypoint = 0;
        return;
    }
    bool moved = distance(a.destination, a.path_target) > kRepathMove;
    bool due = a.since_path + 1e-4f >= kRepathInterval; // ten fixed steps count as 0.2 s
    if (!(a.needs_path || pf.revision() != a.path_revision || (due && (moved || !a.path.found()))))
        return;
    a.path = pf.find_path(a.position, a.destination, a.graph_mask);
    if (a.smooth && a.path.found())
        a.path.points = smooth_path_bezier(a.path.points, a.smoothing_radius);
    a.waypoint = a.path.points.size() > 1 ? 1 : 0;
    // Stores the requested destination, not the path's last point, so a path that ends short of it
    // does not count as a moved destination.
    a.path_target = a.destination;
    a.path_revision = pf.revision();
    a.since_path = 0;
    a.needs_path = false;
}

/// Sets a.desired and a.reached_end from the path; returns the distance to the aim point when
/// the aim is the path's last point, else -1.
float steer(AgentMotion& a, float dt) {
    a.desired = {};
    a.reached_end = false;
    const auto& pts = a.path.points;
    if (!a.has_destination || pts.empty()) return -1;
    const int plane = plane_of(a);
    const Vec2 pos = flat(a.position, plane);
    const std::size_t last = pts.size() - 1;
    a.waypoint = std::min(a.waypoint, last);
    // Passes several close waypoints in one step if need be, but stops at the last one, which must
    // stay as the aim.
    while (a.waypoint < last &&
           distance(pos, flat(pts[a.waypoint], plane)) <= a.settings.next_waypoint_distance)
        ++a.waypoint;
    const Vec2 aim = flat(pts[a.waypoint], plane);
    const float to_aim = distance(pos, aim);
    float remaining = to_aim;
    // Distance left along the path, not straight to its end: an aim 1 away followed by segments of
    // 2 and 3 gives 6.
    for (std::size_t k = a.waypoint; k < last; ++k)
        remaining += distance(flat(pts[k], plane), flat(pts[k + 1], plane));
    a.reached_end = remaining <= std::max(a.settings.end_reached_distance, kArrival);
    // In Stop mode the agent halts anywhere within the end distance. Otherwise it goes on to
    // within kArrival, so reached_end can be true while it still moves.
    const bool halt =
        a.settings.close_mode == CloseToDestination::Stop ? a.reached_end : remaining <= kArrival;
    const float last_aim = a.waypoint == last ? to_aim : -1;
    if (halt) return last_aim;
    float speed = std::max(a.settings.max_speed, 0.0f);
    // With a slow-down distance of 2 and 0.5 left, speed falls to a quarter. The 5% floor keeps
    // the agent from creeping ever more slowly without arriving.
    if (a.settings.slow_down_distance > 0 && remaining < a.settings.slow_down_distance)
        speed *= std::max(remaining / a.settings.slow_down_distance, 0.05f);
    const Vec2 dir = (aim - pos).normalized();
    if (a.settings.slow_when_not_facing && a.settings.rotate && plane == 0) {
        Vec3 f = a.rotation * Vec3::forward();
        speed *= std::clamp(dot(Vec2{f.x, f.z}.normalized(), dir), 0.1f, 1.0f);
    }
    // Keeps one step from overshooting the end: 0.05 left with dt 0.02 allows at most 2.5.
    if (a.waypoint == last && dt > 0) speed = std::min(speed, to_aim / dt);
    a.desired = lift(dir * speed, plane);
    return last_aim;
}

// One-sided: a's mask is tested against b's layer, so a may avoid b while b ignores a. The layer
// range check keeps the shift valid. Disabled agents still count as obstacles.
bool avoids(const AgentMotion& a, const AgentMotion& b) {
    return b.avoidance && b.layer >= 0 && b.layer < 32 && ((a.avoid_mask >> b.layer) & 1u) != 0 &&
           plane_of(a) == plane_of(b);
}

/// The avoiding velocity for agent `self` among `agents`.
Vec2 avoid(const std::vector<AgentMotion*>& agents, std::size_t self, const Pathfinder& pf,
           dtObstacleAvoidanceQuery& query) {
    const AgentMotion& a = *agents[self];
    const int plane = plane_of(a);
    const Vec2 pos = flat(a.position, plane);
    struct Near {
        float d;
        std::size_t index;
    };
    std::vector<Near> near;
    for (std::size_t k = 0; k < agents.size(); ++k) {
        if (k == self || !avoids(a, *agents[k])) continue;
        float d = distance(pos, flat(agents[k]->position, plane));
        // With both radii 0.5, speed 3 and a horizon of 2, neighbours closer than 2 * 1 + 6 = 8
        // are considered.
        float range = 2 * (a.settings.radius + agents[k]->settings.radius) +
                      a.settings.max_speed * a.agent_time_horizon;
        if (d < range) near.push_back({d, k});
    }
    // Nearest first, so the cut below drops the farthest; the index breaks ties to keep the result
    // repeatable.
    std::sort(near.begin(), near.end(), [](const Near& x, const Near& y) {
        return x.d < y.d || (x.d == y.d && x.index < y.index);
    });
    near.resize(std::min<std::size_t>(
        near.size(), static_cast<std::size_t>(std::clamp(a.max_neighbours, 0, kMaxNeighbourCap))));

    // The query is shared by all agents in the step, so the previous agent's circles and segments
    // must be cleared first.
    query.reset();
    float p[3], v[3], dv[3], q[3];
    for (const Near& n : near) {
        const AgentMotion& b = *agents[n.index];
        detour_point(flat(b.position, plane), p);
        detour_point(flat(b.velocity, plane), v);
        detour_point(flat(b.desired, plane), dv);
        query.addCircle(p, b.settings.radius, v, dv);
    }
    if (plane == 0 && a.obstacle_time_horizon > 0) {
        auto walls = pf.mesh().wall_segments(
            a.position, a.settings.radius + a.settings.max_speed * a.obstacle_time_horizon);
        for (std::size_t k = 0; k < walls.size() && static_cast<int>(k) < kMaxSegments; ++k) {
            detour_point(flat(walls[k].first, plane), p);
            detour_point(flat(walls[k].second, plane), q);
            query.addSegment(p, q);
        }
    }
    if (query.getObstacleCircleCount() == 0 && query.getObstacleSegmentCount() == 0)
        return flat(a.desired, plane);

    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    // Detour divides by this horizon, so zero or less is replaced by 0.3.
    params.horizTime = a.agent_time_horizon > 0 ? a.agent_time_horizon : 0.3f;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 5;
    float out[3] = {0, 0, 0};
    detour_point(pos, p);
    detour_point(flat(a.velocity, plane), v);
    detour_point(flat(a.desired, plane), dv);
    query.sampleVelocityAdaptive(p, a.settings.radius, a.settings.max_speed, v, dv, out, &params);
    return {out[0], out[2]};
}

void turn(AgentMotion& a, Vec3 velocity, float dt) {
    if (!a.settings.rotate || plane_of(a) != 0 ||
        velocity.x * velocity.x + velocity.z * velocity.z < 1e-4f)
        return;
    Vec3 f = a.rotation * Vec3::forward();
    float current = std::atan2(f.x, f.z) * kRadToDeg;
    float target = std::atan2(velocity.x, velocity.z) * kRadToDeg;
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes +20. A
    // rotation speed of zero or less leaves it unclamped, turning at once.
    float delta = std::remainder(target - current, 360.0f);
    if (a.settings.rotation_speed > 0)
        delta = std::clamp(delta, -a.settings.rotation_speed * dt, a.settings.rotation_speed * dt);
    a.rotation = Quat::angle_axis(current + delta, Vec3::up());
}

} // namespace

void AgentMotion::teleport(Vec3 p) {
    position = p;
    // Moving last_position too keeps the jump from being measured as a huge velocity if the agent
    // is disabled.
    last_position = p;
    has_last_position = true;
    velocity = {};
    needs_path = true;
    path = {};
    waypoint = 0;
}

// Everything except settings returns to its default, position and destination included.
void AgentMotion::restart() {
    AgentSettings kept = settings;
    *this = AgentMotion{};
    settings = kept;
}

void AgentMotion::stop() {
    has_destination = false;
    path = {};
    waypoint = 0;
    velocity = {};
    desired = {};
    reached_end = false;
}

void AgentMover::step(const std::vector<AgentMotion*>& agents, const Pathfinder& pf, float dt) {
    // Written this way so that NaN is turned away as well as zero and negative steps; later code
    // divides by dt.
    if (!(dt > 0)) return;
    // 1. Measure agents moved by others, plan paths and preferred velocities.
    std::vector<float> last_aim(agents.size(), -1);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        AgentMotion& a = *agents[i];
        if (!a.enabled) {
            const int plane = plane_of(a);
            // A disabled agent is moved from outside, so its velocity comes from its displacement
            // since the last step: 0.1 in 0.02 s gives 5. Others then avoid it at its real speed.
            a.velocity = a.has_last_position
                             ? lift(flat(a.position - a.last_position, plane) / dt, plane)
                             : Vec3{};
            a.desired = {};
            continue;
        }
        plan(a, pf, dt);
        last_aim[i] = steer(a, dt);
    }
    // 2. Choose velocities (avoidance reads everybody's state from before this step's moves).
    std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> query(
        dtAllocObstacleAvoidanceQuery());
    query->init(kMaxNeighbourCap, kMaxSegments);
    std::vector<Vec2> chosen(agents.size());
    for (std::size_t i = 0; i < agents.size(); ++i) {
        AgentMotion& a = *agents[i];
        if (!a.enabled || !a.settings.can_move) continue;
        const bool can_avoid = a.avoidance && a.settings.max_speed > 0 && a.settings.radius >= 0;
        chosen[i] = can_avoid ? avoid(agents, i, pf, *query) : flat(a.desired, plane_of(a));
    }
    // 3. Accelerate and move.
    for (std::size_t i = 0; i < agents.size(); ++i) {
        AgentMotion& a = *agents[i];
        // An agent that may not move still plans and steers above, so its path and reached_end
        // stay current.
        if (a.enabled && !a.settings.can_move) a.velocity = {};
        if (a.enabled && a.settings.can_move) {
            const int plane = plane_of(a);
            Vec2 v = flat(a.velocity, plane);
            Vec2 dv = chosen[i] - v;
            // At acceleration 10 and dt 0.02, velocity changes by at most 0.2 per step. A maximum
            // of zero or less means no limit.
            float limit = a.settings.max_acceleration * dt;
            if (a.settings.max_acceleration > 0 && dv.length() > limit)
                dv = dv.normalized() * limit;
            v += dv;
            // The cap in steer is not enough here, since avoidance or leftover speed can exceed
            // it. Coming after the acceleration limit, this may brake harder than that limit
            // allows; -1 skips it.
            if (last_aim[i] >= 0 && v.length() * dt > last_aim[i])
                v = v.normalized() * (last_aim[i] / dt);
            Vec3 to = a.position + lift(v * dt, plane);
            Vec3 moved = pf.move(a.path.graph, a.position, to);
            // Velocity is taken from the displacement the pathfinder returned, so an agent held
            // back does not keep the speed it asked for.
            a.velocity = lift(flat(moved - a.position, plane) / dt, plane);
            a.position = moved;
            turn(a, a.velocity, dt);
        }
        // Done for disabled agents too, as the next step measures their velocity from here.
        a.last_position = a.position;
        a.has_last_position = true;
    }
}

} // namespace platform
