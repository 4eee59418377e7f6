#pragma once
// The navigation-mesh graph (graph 0 of the navigation facility), built with Recast from the
// colliders on a layer mask inside forced bounds and searched with Detour. Used by the dungeon
// mode, one room at a time.
//
// Settled decisions:
// - The mesh is one Recast tile covering the forced bounds (centre and full size). Input outside
//   the bounds is clipped away; the bounds' y range is the height range that is voxelised.
// - Inputs: boxes and collider meshes when `rasterize_colliders` is set, render meshes when
//   `rasterize_meshes` is set, terrain meshes when `rasterize_terrain` is set; only shapes whose
//   layer is in `layer_mask`. Walls, decoration and ground all block or carry as they are shaped:
//   the top of a box is floor when it faces up and has head room `walkable_height` above it, so
//   the top of a low obstacle is an island of its own that agents on the floor cannot reach.
// - Agent size: `character_radius` erodes the walkable area (rounded up to whole cells), agents
//   need `walkable_height` of head room, climb steps up to `max_climb` and walk slopes up to
//   `max_slope` degrees. Islands under 64 cells are dropped.
// - An update within a box that touches the forced bounds rebuilds the whole mesh (a room mesh
//   of 40 x 40 builds in about 10 ms (see the benchmark)); a box that misses the bounds does nothing.
// - A build without any walkable surface leaves an empty graph (paths are not found); it is
//   not an error. Settings that would need more than 2048 cells along an axis, or that are not
//   finite, leave an empty graph too, with a warning naming the graph.
// - Endpoints are snapped to the nearest polygon within (2, 4, 2) of them. A destination that
//   cannot be reached gives the path to the closest reachable point, marked incomplete.
// - Staged builds (the asynchronous scan) work on their own data and replace the graph's mesh
//   only in the last stage, so a scan released early leaves the previous mesh in place.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTypes.h"

namespace platform {

/// The mesh graph's settings, as the path-graph manager sets them per room.
struct NavMeshSettings {
    std::string name = "navmesh";
    Vec3 bounds_centre;
    Vec3 bounds_size{40, 4, 40};
    float cell_size = 0.25f;
    float cell_height = 0.1f;
    float character_radius = 0.6f;
    float walkable_height = 2.0f;
    float max_climb = 0.4f;
    float max_slope = 45.0f;
    bool rasterize_colliders = true;
    bool rasterize_meshes = false;
    bool rasterize_terrain = false;
    std::int32_t layer_mask = -1;

    void reflect(Visitor& v) {
        visit(v, "name", name);
        visit(v, "bounds_centre", bounds_centre);
        visit(v, "bounds_size", bounds_size);
        visit(v, "cell_size", cell_size);
        visit(v, "cell_height", cell_height);
        visit(v, "character_radius", character_radius);
        visit(v, "walkable_height", walkable_height);
        visit(v, "max_climb", max_climb);
        visit(v, "max_slope", max_slope);
        visit(v, "rasterize_colliders", rasterize_colliders);
        visit(v, "rasterize_meshes", rasterize_meshes);
        visit(v, "rasterize_terrain", rasterize_terrain);
        visit(v, "layer_mask", layer_mask);
    }
    NavBox bounds() const { return {bounds_centre, bounds_size}; }
};

/// One staged build in progress (its data lives in the .cpp).
struct NavMeshBuild;

/// A Recast/Detour navigation mesh with path queries.
class NavMeshGraph {
public:
    NavMeshGraph();
    ~NavMeshGraph();
    NavMeshGraph(const NavMeshGraph&) = delete;
    NavMeshGraph& operator=(const NavMeshGraph&) = delete;
    NavMeshGraph(NavMeshGraph&&) noexcept;
    NavMeshGraph& operator=(NavMeshGraph&&) noexcept;

    const NavMeshSettings& settings() const { return settings_; }
    /// Applies new settings; the current mesh stays until the next build.
    void set_settings(const NavMeshSettings& settings) { settings_ = settings; }

    /// Builds the mesh now from `source` (null: no input, an empty graph).
    void scan(const NavGeometrySource* source);
    /// Rebuilds when `box` touches the forced bounds; returns whether it did.
    bool update_within(const NavBox& box, const NavGeometrySource* source);

    /// Number of build stages of a staged build.
    static int build_stage_count();
    /// Starts a staged build with the current settings.
    std::unique_ptr<NavMeshBuild, void (*)(NavMeshBuild*)>
    begin_build(const NavGeometrySource* source) const;
    /// Runs stage `stage` (0-based, in order) and returns its description; the last stage
    /// replaces the graph's mesh with the built one.
    std::string run_build_stage(NavMeshBuild& build, int stage);

    /// True when a mesh with at least one polygon is loaded.
    bool has_mesh() const;
    /// Number of polygons of the loaded mesh.
    int polygon_count() const;
    /// Counts every successful build; agents repath when it changes.
    std::uint32_t revision() const { return revision_; }

    /// Detour path from `from` to `to` (corner points, smoothed by nobody). Empty when either
    /// end is not near the mesh.
    NavPath find_path(Vec3 from, Vec3 to) const;
    /// The point of the mesh nearest to p within the search extents; false when none.
    bool nearest_point(Vec3 p, Vec3& out) const;
    /// Moves from `from` towards `to` along the mesh surface, sliding along its edges; the
    /// result stands on the mesh. An agent off the mesh moves freely to `to`.
    Vec3 move_along_surface(Vec3 from, Vec3 to) const;
    /// The mesh's boundary edges within `range` of p (for local avoidance).
    std::vector<std::pair<Vec3, Vec3>> wall_segments(Vec3 p, float range) const;

private:
    struct Impl;
    /// The Detour mesh and query made from a finished build (empty when the build failed).
    static std::unique_ptr<Impl> make_detour_mesh(NavMeshBuild& build);
    NavMeshSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::uint32_t revision_ = 0;
};

} // namespace platform
