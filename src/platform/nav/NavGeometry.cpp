/*
 * Supplies shapes to the mesh build: a fixed list filtered by layer, and a helper that turns a
 * posed box into triangles.
 */
#include "platform/nav/NavGeometry.h"

namespace platform {

void NavGeometryList::collect(const NavBox& bounds, std::uint32_t layer_mask,
                              NavGeometry& out) const {
    (void)bounds; // the build clips to its bounds
    for (const NavBoxShape& b : geometry.boxes)
        if (layer_mask & (1u << (b.layer & 31))) out.boxes.push_back(b);
    for (const NavTriangleMesh& m : geometry.meshes)
        if (layer_mask & (1u << (m.layer & 31))) out.meshes.push_back(m);
}

void triangulate_box(const NavBoxShape& box, std::vector<Vec3>& vertices,
                     std::vector<std::int32_t>& indices) {
    // The arrays may already hold other shapes, so the new indices are offset by the vertices
    // present before.
    const auto base = static_cast<std::int32_t>(vertices.size());
    const Vec3 h = box.half_extents;
    for (int k = 0; k < 8; ++k) {
        Vec3 local{(k & 1) ? h.x : -h.x, (k & 2) ? h.y : -h.y, (k & 4) ? h.z : -h.z};
        vertices.push_back(box.centre + box.rotation * local);
    }
    // The six faces as corner quads (bit 0 = +x, bit 1 = +y, bit 2 = +z).
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        const int tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : tris) {
            Vec3 a = vertices[base + t[0]], b = vertices[base + t[1]], c = vertices[base + t[2]];
            // The line from the box centre to the triangle's middle points out of the box. A
            // negative dot product means the winding faces inwards, and swapping the last two
            // corners turns it; the face table therefore needs its corners in ring order but in no
            // set direction.
            Vec3 outward = (a + b + c) * (1.0f / 3.0f) - box.centre;
            bool flip = dot(cross(b - a, c - a), outward) < 0;
            indices.push_back(base + t[0]);
            indices.push_back(base + (flip ? t[2] : t[1]));
            indices.push_back(base + (flip ? t[1] : t[2]));
        }
    }
}

} // namespace platform
