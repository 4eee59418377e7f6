#pragma once
// The navigation facility: the graph list (graph 0 the navigation mesh, graph 1 the 2D grid),
// full and asynchronous scans, updates within a box, lookups by name and path queries under a
// graph mask. One lives in the world's NavSystem, so it survives scene loads.
//
// Settled decisions:
// - The asynchronous scan runs on the main thread: each pull of the report sequence runs one
//   build stage (five for the mesh, one for the grid) and returns its report, so a caller that
//   reads one report per frame spreads the build over frames. Progress is stages done / stages
//   in all; the last report is exactly 1. Each graph takes its new data at its own last stage;
//   a sequence released early leaves a graph whose last stage has not run as it was.
// - A sequence whose facility is gone reads as done (it runs nothing more).
// - A graph mask names graphs by bit (1 mesh, 2 grid, 3 both). A graph serves only when it
//   holds data (a mesh with polygons; a grid scanned or updated since its last settings change
//   with a walkable node). With both bits the mesh serves whenever it holds data (the dungeon
//   builds one per room), else the grid (the survivor mode never builds a mesh). The graph
//   nearest to the start is not used: the graphs lie in different planes (x-z and x-y), so a
//   dungeon agent that stepped off the room's mesh would be handed a path in the upright x-y
//   plane. A start off the chosen graph's mesh gives no path; the agent waits.
// - Lookup by name searches graph 0, then graph 1, and gives -1 when neither has that name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nav/GridGraph.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshGraph.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class Pathfinder;

/// A pull sequence of scan progress reports (see Pathfinder::scan_async).
class ScanSequence {
public:
    ScanSequence() = default;
    ScanSequence(ScanSequence&&) noexcept = default;
    ScanSequence& operator=(ScanSequence&&) noexcept = default;
    /// Runs the next build stage and reports it; empty once all stages ran or after release.
    std::optional<ScanReport> next();
    /// Stops early: no further stage runs and the partial build is dropped.
    void release();
    /// True when no stage is left (all ran, or released).
    bool done() const { return !pathfinder_ || alive_.expired() || stage_ >= total_; }

private:
    friend class Pathfinder;
    Pathfinder* pathfinder_ = nullptr;
    std::weak_ptr<int> alive_; // expires with the facility
    int stage_ = 0;
    int total_ = 0;
    std::unique_ptr<NavMeshBuild, void (*)(NavMeshBuild*)> mesh_build_{nullptr,
                                                                       [](NavMeshBuild*) {}};
};

/// The two graphs and the inputs they are scanned from.
class Pathfinder {
public:
    static constexpr int kMeshGraph = 0;
    static constexpr int kGridGraph = 1;
    static constexpr std::uint32_t kAllGraphs = 3;

    Pathfinder() = default;
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    NavMeshGraph& mesh() { return mesh_; }
    const NavMeshGraph& mesh() const { return mesh_; }
    GridGraph& grid() { return grid_; }
    const GridGraph& grid() const { return grid_; }

    /// Where the mesh takes its colliders (3D physics, or a list); null gives empty meshes.
    void set_geometry_source(const NavGeometrySource* source) { geometry_ = source; }
    const NavGeometrySource* geometry_source() const { return geometry_; }
    /// What the grid tests its nodes against (2D physics); null leaves every node walkable.
    void set_circle_query(const CircleOverlapQuery* query) { circles_ = query; }
    const CircleOverlapQuery* circle_query() const { return circles_; }

    /// Scans every graph now.
    void scan();
    /// Starts an asynchronous scan of every graph with the current settings.
    ScanSequence scan_async();
    /// Updates every graph within `box`.
    void update_within(const NavBox& box);
    /// Index of the graph with that name, or -1.
    int find_graph(std::string_view name) const;
    /// Changes whenever a graph's data changes.
    std::uint64_t revision() const {
        return (std::uint64_t{mesh_.revision()} << 32) | grid_.revision();
    }

    /// The graph a path from `from` uses under `graph_mask`, or -1 when none holds data.
    int choose_graph(Vec3 from, std::uint32_t graph_mask) const;
    /// A path on the chosen graph; empty (graph -1) when none can serve.
    NavPath find_path(Vec3 from, Vec3 to, std::uint32_t graph_mask) const;
    /// The test double of a straight-line agent: when on, a path that no graph can serve is the
    /// straight line from start to destination in `plane` (graph -1, complete), and agents walk it
    /// freely. Off by default (such agents then stand still).
    void set_straight_line_fallback(bool on, NavPlane plane = NavPlane::GroundXZ) {
        straight_line_ = on;
        straight_plane_ = plane;
    }
    /// Moves from `from` towards `to` on `graph`: along the mesh (x and z slide along its edges,
    /// the height stays to.y), or on the grid refusing blocked nodes (sliding along one axis when
    /// the other is blocked; free off the grid).
    Vec3 move(int graph, Vec3 from, Vec3 to) const;

private:
    friend class ScanSequence;
    NavMeshGraph mesh_;
    GridGraph grid_;
    const NavGeometrySource* geometry_ = nullptr;
    const CircleOverlapQuery* circles_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool straight_line_ = false;
    NavPlane straight_plane_ = NavPlane::GroundXZ;
};

} // namespace platform
