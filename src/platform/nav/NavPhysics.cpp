/*
 * Turns physics colliders into navigation input. For the mesh graph, collect walks the 3D
 * colliders on the mask, drops those outside the bounds and appends one oriented box per remaining
 * shape. For the grid graph, both circle queries reduce a 2D overlap search to whether it hit
 * anything.
 */
#include "platform/nav/NavPhysics.h"

#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Space2D.h"
#include "platform/physics3d/Physics3D.h"

namespace platform {

namespace {

/// The oriented box standing in for a shape.
NavBoxShape box_of(const Shape3D& s, int layer) {
    NavBoxShape b;
    b.centre = s.center;
    b.rotation = s.rotation;
    b.layer = layer;
    switch (s.kind) {
    case ShapeKind3D::Box:
        b.half_extents = s.half_extents;
        break;
    case ShapeKind3D::Sphere:
        b.half_extents = {s.radius, s.radius, s.radius};
        break;
    case ShapeKind3D::Capsule: {
        // The height spans the whole capsule, so half of it may not fall below the radius: height
        // 2 with radius 0.5 gives 1, height 0.6 gives 0.5 instead of 0.3.
        float half = std::max(s.height * 0.5f, s.radius);
        b.half_extents = {s.radius, s.radius, s.radius};
        // Directions other than 0 (x) and 2 (z) count as y.
        if (s.direction == 0)
            b.half_extents.x = half;
        else if (s.direction == 2)
            b.half_extents.z = half;
        else
            b.half_extents.y = half;
        break;
    }
    }
    return b;
}

} // namespace

void Physics3DGeometrySource::collect(const NavBox& bounds, std::uint32_t layer_mask,
                                      NavGeometry& out) const {
    for (const ColliderShapeInfo& c : world_->system<Physics3D>().colliders(layer_mask, false)) {
        Bounds wb = c.shape.bounds();
        if (!bounds.overlaps({wb.center, wb.size()})) continue;
        out.boxes.push_back(box_of(c.shape, c.layer));
    }
}

bool Physics2DCircleQuery::overlaps_circle(Vec2 centre, float radius, std::uint32_t mask) const {
    return !world_->system<Physics2D>().overlap_circle(centre, radius, mask, false).empty();
}

bool Space2DCircleQuery::overlaps_circle(Vec2 centre, float radius, std::uint32_t mask) const {
    return !space_->overlap_circle(centre, radius, mask, false).empty();
}

} // namespace platform
