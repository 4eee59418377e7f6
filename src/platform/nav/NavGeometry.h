#pragma once
// The input of the navigation-mesh build: box colliders with their world pose and triangle
// meshes, each on a layer. The mesh graph asks a NavGeometrySource for the shapes inside its
// bounds; the 3D physics serves one over its colliders, tests fill a NavGeometryList by hand.
//
// Triangle winding: the front face of triangle (a, b, c) faces along cross(b - a, c - a), so a
// floor triangle whose front faces up can be walked on. Boxes are triangulated here with their
// faces turned outwards.

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/nav/NavTypes.h"

namespace platform {

/// Where a triangle mesh comes from; the mesh graph's settings choose which kinds it uses.
enum class NavInputKind { Collider, RenderMesh, Terrain };

/// A solid box collider in world space.
struct NavBoxShape {
    Vec3 centre;
    Vec3 half_extents;
    Quat rotation;
    std::int32_t layer = 0;
};

/// A triangle mesh in world space: three vertex indices per triangle.
struct NavTriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::int32_t> indices;
    std::int32_t layer = 0;
    NavInputKind kind = NavInputKind::Collider;
};

/// Everything a build rasterises. Boxes count as colliders.
struct NavGeometry {
    std::vector<NavBoxShape> boxes;
    std::vector<NavTriangleMesh> meshes;
    void clear() {
        boxes.clear();
        meshes.clear();
    }
};

/// Gives the shapes that may touch `bounds` on the layers of `layer_mask`. A source may give
/// more; the build filters by layer and kind again and clips to the bounds.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual void collect(const NavBox& bounds, std::uint32_t layer_mask,
                         NavGeometry& out) const = 0;
};

/// A fixed list of shapes: the simplest source, for tests, tools and hand-made rooms.
class NavGeometryList : public NavGeometrySource {
public:
    NavGeometry geometry;
    void add_box(Vec3 centre, Vec3 size, std::int32_t layer, Quat rotation = Quat::identity()) {
        geometry.boxes.push_back({centre, size * 0.5f, rotation, layer});
    }
    void collect(const NavBox& bounds, std::uint32_t layer_mask, NavGeometry& out) const override;
};

/// The world-space triangles of a box, faces outwards: 8 vertices and 36 indices appended.
void triangulate_box(const NavBoxShape& box, std::vector<Vec3>& vertices,
                     std::vector<std::int32_t>& indices);

} // namespace platform
