#pragma once
// Adapters from the physics modules to the navigation inputs.
//
// Settled decisions:
// - The mesh graph's input from the 3D physics is every live, non-trigger 3D collider whose
//   object's layer is on the mask and whose bounds touch the graph's bounds. Boxes go in as they
//   are; spheres and capsules, which the game only uses for units and props, go in as the
//   oriented box around them (radius across, full height along the capsule's axis).
// - The grid's circle test against the 2D physics ignores triggers: only solid colliders on the
//   mask block nodes.

#include "platform/nav/GridGraph.h"
#include "platform/nav/NavGeometry.h"

namespace platform {

class World;
class Space2D;

/// Serves the world's 3D colliders (its Physics3D system) as navigation-mesh input.
class Physics3DGeometrySource final : public NavGeometrySource {
public:
    explicit Physics3DGeometrySource(World& world) : world_(&world) {}
    void collect(const NavBox& bounds, std::uint32_t layer_mask, NavGeometry& out) const override;

private:
    World* world_;
};

/// Serves the world's 2D colliders (its Physics2D system) to the grid graph: solid colliders
/// only, the node's (x, y) taken as the plane point (the survivor plane).
class Physics2DCircleQuery final : public CircleOverlapQuery {
public:
    explicit Physics2DCircleQuery(World& world) : world_(&world) {}
    bool overlaps_circle(Vec2 centre, float radius, std::uint32_t mask) const override;

private:
    World* world_;
};

/// Serves a bare 2D physics space's circle overlap (solid shapes only) to the grid graph.
class Space2DCircleQuery final : public CircleOverlapQuery {
public:
    explicit Space2DCircleQuery(const Space2D& space) : space_(&space) {}
    bool overlaps_circle(Vec2 centre, float radius, std::uint32_t mask) const override;

private:
    const Space2D* space_;
};

} // namespace platform
