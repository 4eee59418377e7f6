#pragma once
// Our own 2D grid graph (graph 1 of the navigation facility), used by the survivor mode.
//
// Settled decisions:
// - The grid lies in the x-y plane (its "2D mode"): node (i, j) sits at
//   centre + ((i + 0.5 - width / 2) * node_size, (j + 0.5 - depth / 2) * node_size, 0);
//   width counts nodes along x, depth along y, z is the centre's z.
// - A node is tested by a circle of diameter `collision_diameter` node sizes at its centre,
//   against colliders on `collision_mask`, through a CircleOverlapQuery. A node that overlaps
//   something is BLOCKED, one that overlaps nothing is walkable (the survivor scene keeps its
//   ground tiles off the mask and puts only obstacles on it).
// - Settings from outside are made safe: each side is cut to 4096 nodes (with a warning), a node
//   size that is not positive counts as 1, a negative collision diameter as 0, a centre that is
//   not finite as the origin; points that are not finite are on no node.
// - Changing the settings (moving the centre, resizing) reshapes the grid at once and leaves
//   every node walkable and untested until the next scan or update within a box covers it.
// - An update within a box retests exactly the nodes whose centre lies in the box, compared
//   on x and y only (the grid is flat); the box's z extent is ignored.
// - A* moves to the 8 neighbours; a diagonal step needs both orthogonal neighbours walkable (no
//   corner cutting). Costs are whole numbers, 1000 straight and 1414 diagonal (per node), with
//   the octile distance in the same units as the heuristic; ties go to the lower h, then the
//   lower node index, so searches are deterministic and go straight on open ground.
// - A path starts with the exact start point. It ends with the exact destination when that lies
//   on a walkable node reachable from the start; otherwise it ends at the centre of the
//   reachable node nearest to the destination and is marked incomplete. A start on a blocked
//   node or off the grid begins from the nearest walkable node.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/nav/NavTypes.h"

namespace platform {

/// Answers whether a circle in the 2D physics plane touches a collider on a layer mask.
/// The 2D physics serves it; tests use a fake.
class CircleOverlapQuery {
public:
    virtual ~CircleOverlapQuery() = default;
    /// True when a collider on one of the layers of `mask` overlaps the circle.
    virtual bool overlaps_circle(Vec2 centre, float radius, std::uint32_t mask) const = 0;
};

/// The grid's settings, as a scene or the path-graph manager sets them.
struct GridGraphSettings {
    std::string name = "grid";
    std::int32_t width = 80;  // nodes along x
    std::int32_t depth = 160; // nodes along y
    float node_size = 1;
    Vec3 centre;
    float collision_diameter = 1;    // in node sizes
    std::int32_t collision_mask = 0; // layers whose colliders block nodes

    void reflect(Visitor& v) {
        visit(v, "name", name);
        visit(v, "width", width);
        visit(v, "depth", depth);
        visit(v, "node_size", node_size);
        visit(v, "centre", centre);
        visit(v, "collision_diameter", collision_diameter);
        visit(v, "collision_mask", collision_mask);
    }
};

/// A rectangular grid of walkable or blocked nodes with A* search.
class GridGraph {
public:
    GridGraph();

    const GridGraphSettings& settings() const { return settings_; }
    /// Applies new settings; negative sizes count as 0. Nodes become walkable and untested.
    void set_settings(const GridGraphSettings& settings);
    /// Moves the grid (same as set_settings with only the centre changed).
    void set_centre(Vec3 centre);

    /// Tests every node against `query` (null: every node walkable).
    void scan(const CircleOverlapQuery* query);
    /// Retests the nodes whose centre lies in `box` (x and y only); returns how many.
    int update_within(const NavBox& box, const CircleOverlapQuery* query);
    /// True once a scan or an update within a box has run since the last settings change; only
    /// then does the grid take part in path choices between graphs.
    bool scanned() const { return scanned_; }
    /// Counts every change of the nodes (settings, scans, updates); agents repath on a change.
    std::uint32_t revision() const { return revision_; }

    int width() const { return settings_.width; }
    int depth() const { return settings_.depth; }
    /// Walkable flag of node (i, j); false off the grid.
    bool walkable(int i, int j) const;
    /// World position of node (i, j)'s centre.
    Vec3 node_position(int i, int j) const;
    /// The node containing p (x and y); false when p is off the grid.
    bool node_at(Vec3 p, int& i, int& j) const;
    /// The walkable node nearest to p (by distance between p and node centres, lower index on
    /// ties); false when no node is walkable.
    bool nearest_walkable(Vec3 p, int& i, int& j) const;
    /// A* from `from` to `to`; see the decisions above. Empty when no node is walkable.
    NavPath find_path(Vec3 from, Vec3 to) const;

private:
    int index(int i, int j) const { return j * settings_.width + i; }
    bool test_node(int i, int j, const CircleOverlapQuery* query) const;

    GridGraphSettings settings_;
    std::vector<std::uint8_t> walkable_;
    bool scanned_ = false;
    std::uint32_t revision_ = 0;
};

} // namespace platform
