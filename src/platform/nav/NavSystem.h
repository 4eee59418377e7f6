#pragma once
// The world's navigation system: it owns the navigation facility (the Pathfinder with both
// graphs) and moves every path agent.
//
// Settled decisions:
// - Agents move in the FixedStep phase, at order -100: once per fixed step of 0.02 s scaled
//   time, after the components' fixed updates and before the physics systems (orders 0 and up),
//   so physics sees this step's positions; no agent moves at time scale 0. Updates set
//   destinations, speeds and switches; the next fixed step uses them.
// - Who moves a unit: an agent writes its object's position (and rotation) only while it is
//   enabled and may move. Otherwise input, a 2D body (a dash), tweens or code move the object,
//   and the agent carries on from wherever it was put.
// - Agents are taken each step in creation order (of their components), which makes the
//   avoidance deterministic; agents on inactive objects, destroyed or removed ones take no part.
// - The facility lives as long as the world (systems survive scene loads).
// - navigation(world) connects the mesh graph to the world's 3D colliders (through
//   Physics3DGeometrySource) and the grid graph to its 2D colliders (Physics2DCircleQuery) the
//   first time it is asked for, unless a source or query was set before.

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/nav/AgentMover.h"
#include "platform/nav/Pathfinder.h"

namespace platform {

class World;
class PathAgent;
class NavGeometrySource;

/// The navigation facility and agent movement of one world.
class NavSystem final : public System {
public:
    NavSystem();
    ~NavSystem() override;
    int order() const override { return -100; }
    void run(World& world, Phase phase, float dt) override;

    Pathfinder& pathfinder() { return pathfinder_; }
    /// Keeps `source` alive here and makes it the mesh graph's input.
    void own_geometry_source(std::unique_ptr<NavGeometrySource> source);
    /// Keeps `query` alive here and makes it the grid graph's collision test.
    void own_circle_query(std::unique_ptr<CircleOverlapQuery> query);

    /// Moves the agents by one fixed step of dt (what run does in FixedStep).
    void step_agents(float dt);
    /// Takes an agent in (its on_created does this).
    void add(PathAgent& agent);

private:
    Pathfinder pathfinder_;
    AgentMover mover_;
    std::unique_ptr<NavGeometrySource> owned_source_;
    std::unique_ptr<CircleOverlapQuery> owned_query_;
    std::vector<Handle<PathAgent>> agents_; // in creation order
};

/// The world's NavSystem, connected to the world's 3D and 2D colliders on first use.
NavSystem& navigation(World& world);

} // namespace platform
