/*
 * Moves the path agents once per fixed step and wires the pathfinder to its inputs. A step copies
 * each active agent's components and object transform into its AgentMotion, lets the mover work on
 * all those records together, then writes the results back to the objects. The AgentMotion records
 * persist between steps, so the last position is there to compare with.
 */
#include "platform/nav/NavSystem.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/nav/NavPhysics.h"
#include "platform/nav/PathAgent.h"

namespace platform {

namespace {

constexpr float kTeleportJump = 1.0f;

void sync_in(PathAgent& p) {
    AgentMotion& m = p.motion();
    m.enabled = p.is_live();
    m.has_destination = p.has_destination;
    m.destination = p.destination;
    Object& o = p.object();
    if (auto* s = o.get_component<Seeker>()) {
        m.graph_mask = static_cast<std::uint32_t>(s->graph_mask);
        m.smooth = s->smoothing == PathSmoothing::Bezier;
        m.smoothing_radius = s->smoothing_radius;
    } else {
        m.graph_mask = Pathfinder::kAllGraphs;
        m.smooth = false;
    }
    // With avoidance off, the fields below keep their old values.
    auto* avoid = o.get_component<AvoidanceAgent>();
    m.avoidance = avoid && avoid->is_live();
    if (m.avoidance) {
        m.layer = avoid->layer;
        m.avoid_mask = static_cast<std::uint32_t>(avoid->avoid_mask);
        m.max_neighbours = avoid->max_neighbours;
        m.agent_time_horizon = avoid->agent_time_horizon;
        m.obstacle_time_horizon = avoid->obstacle_time_horizon;
    }
    Vec3 at = o.position();
    m.rotation = o.rotation();
    // An enabled agent found 1.5 away from its recorded position was put there by something else
    // and is teleported; one found 0.4 away just takes the new position. A disabled agent with a
    // last position follows its object without a teleport, however far it went.
    if (!m.has_last_position || (m.enabled && distance(at, m.position) > kTeleportJump)) {
        m.teleport(at);
    } else {
        m.position = at;
    }
}

void sync_out(PathAgent& p) {
    AgentMotion& m = p.motion();
    // Without this return the record would overwrite a position that other code controls.
    if (!m.enabled || !m.settings.can_move) return;
    p.object().set_position(m.position);
    if (m.settings.rotate) p.object().set_rotation(m.rotation);
}

} // namespace

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() = default;

void NavSystem::run(World& world, Phase phase, float dt) {
    (void)world;
    if (phase == Phase::FixedStep) step_agents(dt);
}

void NavSystem::add(PathAgent& agent) {
    // A second add of the same agent returns before restart(), so its current path survives.
    for (const auto& h : agents_)
        if (h.get() == &agent) return;
    // A copy comes with its original's record (path, velocity, where it last stood); it starts
    // afresh like any new agent and plans its own path on its first step.
    agent.motion().restart();
    agents_.emplace_back(&agent);
}

void NavSystem::own_geometry_source(std::unique_ptr<NavGeometrySource> source) {
    // The pathfinder gets a bare pointer, so ownership has to stay here.
    owned_source_ = std::move(source);
    pathfinder_.set_geometry_source(owned_source_.get());
}

void NavSystem::own_circle_query(std::unique_ptr<CircleOverlapQuery> query) {
    owned_query_ = std::move(query);
    pathfinder_.set_circle_query(owned_query_.get());
}

void NavSystem::step_agents(float dt) {
    // Dead handles must go first, as the loop below dereferences each one.
    std::erase_if(agents_, [](const Handle<PathAgent>& h) { return !h; });
    std::vector<PathAgent*> agents;
    for (const auto& h : agents_)
        if (h->object().active_in_hierarchy()) agents.push_back(h.get());
    std::vector<AgentMotion*> motions;
    motions.reserve(agents.size());
    // All records are filled before the mover runs, so no agent meets a neighbour's stale data.
    for (PathAgent* p : agents) {
        sync_in(*p);
        motions.push_back(&p->motion());
    }
    mover_.step(motions, pathfinder_, dt);
    for (PathAgent* p : agents) sync_out(*p);
}

NavSystem& navigation(World& world) {
    NavSystem& nav = world.system<NavSystem>();
    if (!nav.pathfinder().geometry_source())
        nav.own_geometry_source(std::make_unique<Physics3DGeometrySource>(world));
    if (!nav.pathfinder().circle_query())
        nav.own_circle_query(std::make_unique<Physics2DCircleQuery>(world));
    return nav;
}

} // namespace platform
