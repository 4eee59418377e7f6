/*
 * Builds a walkable mesh from collected shapes with Recast, loads it into Detour and answers
 * point, path, slide and wall queries on it. A separate build object carries the settings,
 * triangles and half-finished Recast data through five stages that must run in order. A stage that
 * fails sets a flag that the later ones check, and the last stage then installs an empty graph.
 * Until that last stage the graph goes on answering from its old mesh. Queries first snap the
 * given point to a polygon in a small box around it, and have a fallback when there is none.
 */
#include "platform/nav/NavMeshGraph.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Caps both the polygons and the corner points of one path. A longer route is cut off before its
// end polygon and so comes out incomplete.
constexpr int kMaxPolys = 512;
// At a cell size of 0.25 this allows bounds up to 512 units wide.
constexpr double kMaxCells = 2048; // per axis of one build
// Nodes one search may use; when they run out, Detour returns a partial route towards the goal.
constexpr int kQueryNodes = 4096;
// Reach to each side of the point: 2 units along x and z, 4 up and down.
constexpr float kSearchExtents[3] = {2, 4, 2};

// Recast and Detour objects come from the libraries' own allocators and must go back through the
// matching free functions, not through delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

void to_array(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 from_array(const float* a) {
    return {a[0], a[1], a[2]};
}

} // namespace

/// A loaded Detour mesh and its query object.
struct NavMeshGraph::Impl {
    // Declared before the query so that it is destroyed after it: the query keeps a raw pointer to
    // the mesh.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    // Left at Detour's defaults, which accept polygons with at least one flag bit set;
    // stage_polygons sets that bit.
    dtQueryFilter filter;
    int polygons = 0;
};

struct NavMeshBuild {
    NavMeshSettings settings;
    // Not owned. Stage 0 alone reads it, so it must live until that stage has run; null gives no
    // geometry and ends in an empty graph.
    const NavGeometrySource* source = nullptr;
    rcContext context{false};
    rcConfig config{};
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid;
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact;
    std::unique_ptr<rcContourSet, ContourDeleter> contours;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
    bool failed = false; // no walkable surface: the result is an empty graph
};

namespace {

bool kind_allowed(const NavMeshSettings& s, NavInputKind kind) {
    switch (kind) {
    case NavInputKind::Collider:
        return s.rasterize_colliders;
    case NavInputKind::RenderMesh:
        return s.rasterize_meshes;
    case NavInputKind::Terrain:
        return s.rasterize_terrain;
    }
    // Reached just by a value outside the enum.
    return false;
}

// Appends one shape to the build's flat arrays. The base is taken before the vertices go in: after
// one box it is 8, so index 2 of the next shape becomes 10. One or two spare indices at the end
// form no triangle and are ignored.
void append_mesh(NavMeshBuild& b, const std::vector<Vec3>& verts,
                 const std::vector<std::int32_t>& idx) {
    const int base = static_cast<int>(b.vertices.size() / 3);
    for (Vec3 v : verts) {
        b.vertices.push_back(v.x);
        b.vertices.push_back(v.y);
        b.vertices.push_back(v.z);
    }
    const auto nv = static_cast<std::int32_t>(verts.size());
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
        if (idx[k] < 0 || idx[k + 1] < 0 || idx[k + 2] < 0 || idx[k] >= nv || idx[k + 1] >= nv ||
            idx[k + 2] >= nv)
            continue; // a bad index drops that triangle only
        for (int c = 0; c < 3; ++c) b.triangles.push_back(base + idx[k + c]);
    }
}

// Gathers the triangles and turns the settings from world units into Recast's cell counts. The
// configuration must be complete here, as the later stages read it without checking it again.
void stage_collect(NavMeshBuild& b) {
    const NavMeshSettings& s = b.settings;
    NavGeometry geometry;
    const auto mask = static_cast<std::uint32_t>(s.layer_mask);
    if (b.source) b.source->collect(s.bounds(), mask, geometry);
    for (const NavBoxShape& box : geometry.boxes) {
        if (!s.rasterize_colliders || !(mask & (1u << (box.layer & 31)))) continue;
        std::vector<Vec3> verts;
        std::vector<std::int32_t> idx;
        triangulate_box(box, verts, idx);
        append_mesh(b, verts, idx);
    }
    for (const NavTriangleMesh& m : geometry.meshes) {
        if (!kind_allowed(s, m.kind) || !(mask & (1u << (m.layer & 31)))) continue;
        append_mesh(b, m.vertices, m.indices);
    }

    rcConfig& c = b.config;
    // A size that is zero, negative or NaN fails the comparison and gets the default.
    c.cs = s.cell_size > 0 ? s.cell_size : 0.25f;
    c.ch = s.cell_height > 0 ? s.cell_height : 0.1f;
    to_array(s.bounds().min(), c.bmin);
    to_array(s.bounds().max(), c.bmax);
    // Refuse settings that would make no grid or a huge one (bad scene data), before any
    // float-to-int conversion can overflow.
    const double cells_x = (static_cast<double>(c.bmax[0]) - c.bmin[0]) / c.cs;
    const double cells_z = (static_cast<double>(c.bmax[2]) - c.bmin[2]) / c.cs;
    const double cells_y = (static_cast<double>(c.bmax[1]) - c.bmin[1]) / c.ch;
    const bool finite = c.cs >= 1e-3f && c.ch >= 1e-3f && std::isfinite(c.cs) &&
                        std::isfinite(c.ch) && std::isfinite(cells_x) && std::isfinite(cells_z) &&
                        std::isfinite(cells_y) && std::isfinite(s.character_radius) &&
                        std::isfinite(s.walkable_height) && std::isfinite(s.max_climb) &&
                        std::isfinite(s.max_slope);
    // Bounds 600 units wide with cells of 0.25 would need 2400 cells and are refused. Zero-sized
    // bounds pass here and fail the size test of the next stage.
    if (!finite || cells_x > kMaxCells || cells_z > kMaxCells || cells_y > kMaxCells ||
        s.character_radius / c.cs > kMaxCells || s.walkable_height / c.ch > kMaxCells ||
        s.max_climb / c.ch > kMaxCells) {
        log_warning("navigation mesh '" + s.name +
                    "': bounds or cell sizes out of range; the graph is left empty");
        b.failed = true;
        c.width = c.height = 0;
        return;
    }
    c.walkableSlopeAngle = s.max_slope;
    // Each rounding goes to the strict side: with cells 0.25 wide and 0.1 high, a height of 1.95
    // becomes 20 cells, a climb of 0.45 becomes 4 and a radius of 0.4 becomes 2. Recast requires a
    // walkable height of at least 3.
    c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.walkable_height / c.ch)));
    c.walkableClimb = std::max(0, static_cast<int>(std::floor(s.max_climb / c.ch)));
    c.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.character_radius / c.cs)));
    // Long border edges are split at 12 units, which is 48 cells of 0.25.
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Both areas count cells. With cells of 0.25, isolated regions under 64 cells (4 square units)
    // are dropped, and regions under 400 cells (25 square units) are merged into neighbours where
    // possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon.
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    // Width counts cells along x and height counts them along z, not upwards.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
}

void stage_rasterise(NavMeshBuild& b) {
    if (b.failed) return;
    rcConfig& c = b.config;
    b.solid.reset(rcAllocHeightfield());
    // Having no triangles at all is treated like a failed allocation: the build goes on to an
    // empty graph.
    if (c.width <= 0 || c.height <= 0 || !(c.bmax[1] > c.bmin[1]) || b.triangles.empty() ||
        !rcCreateHeightfield(&b.context, *b.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        b.failed = true;
        return;
    }
    const int nv = static_cast<int>(b.vertices.size() / 3);
    const int nt = static_cast<int>(b.triangles.size() / 3);
    // Areas start as unwalkable, and the call below marks just the triangles whose front faces up
    // within the slope limit. The others are still rasterised, so walls and steep faces block the
    // way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&b.context, c.walkableSlopeAngle, b.vertices.data(), nv,
                            b.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&b.context, b.vertices.data(), nv, b.triangles.data(), areas.data(),
                              nt, *b.solid, c.walkableClimb)) {
        b.failed = true;
        return;
    }
    // Must come before the other two filters: it makes low steps above walkable ground walkable,
    // and run later it could restore spans that the ledge and head-room filters had removed.
    rcFilterLowHangingWalkableObstacles(&b.context, c.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&b.context, c.walkableHeight, c.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&b.context, c.walkableHeight, *b.solid);
}

void stage_regions(NavMeshBuild& b) {
    if (b.failed) return;
    rcConfig& c = b.config;
    b.compact.reset(rcAllocCompactHeightfield());
    // The calls build on each other. The walkable area is shrunk by the character's radius, so
    // that its centre may follow the mesh edge, before distances are measured, and the regions
    // grow from that distance field. The border size is 0 because the mesh is a single tile.
    if (!rcBuildCompactHeightfield(&b.context, c.walkableHeight, c.walkableClimb, *b.solid,
                                   *b.compact) ||
        !rcErodeWalkableArea(&b.context, c.walkableRadius, *b.compact) ||
        !rcBuildDistanceField(&b.context, *b.compact) ||
        !rcBuildRegions(&b.context, *b.compact, 0, c.minRegionArea, c.mergeRegionArea)) {
        b.failed = true;
        return;
    }
    b.solid.reset(); // no longer needed
}

void stage_polygons(NavMeshBuild& b) {
    if (b.failed) return;
    rcConfig& c = b.config;
    b.contours.reset(rcAllocContourSet());
    b.polys.reset(rcAllocPolyMesh());
    b.detail.reset(rcAllocPolyMeshDetail());
    // The detail mesh samples its heights from the compact heightfield, so that has to stay alive
    // through this stage.
    if (!rcBuildContours(&b.context, *b.compact, c.maxSimplificationError, c.maxEdgeLen,
                         *b.contours) ||
        !rcBuildPolyMesh(&b.context, *b.contours, c.maxVertsPerPoly, *b.polys) ||
        !rcBuildPolyMeshDetail(&b.context, *b.polys, *b.compact, c.detailSampleDist,
                               c.detailSampleMaxError, *b.detail) ||
        b.polys->npolys == 0) {
        b.failed = true;
        return;
    }
    // Recast leaves the flags for the caller to fill. With a flag of 0 the default filter rejects
    // a polygon, and queries would find nothing.
    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
}

/// Detour's creation parameters for the finished Recast polygons of a build.
dtNavMeshCreateParams create_params(const NavMeshBuild& b) {
    const rcPolyMesh& pm = *b.polys;
    const rcPolyMeshDetail& dm = *b.detail;
    dtNavMeshCreateParams p;
    // Zeroing leaves the fields not set below, such as the off-mesh connections, empty. The
    // pointers set below borrow the build's arrays, so the result may be used just while the build
    // lives.
    std::memset(&p, 0, sizeof(p));
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    // Detour takes these three in world units, unlike the cell counts in the Recast configuration.
    p.walkableHeight = b.settings.walkable_height;
    p.walkableRadius = b.settings.character_radius;
    p.walkableClimb = b.settings.max_climb;
    std::copy(pm.bmin, pm.bmin + 3, p.bmin);
    std::copy(pm.bmax, pm.bmax + 3, p.bmax);
    p.cs = b.config.cs;
    p.ch = b.config.ch;
    // The tree speeds up the box lookup behind findNearestPoly.
    p.buildBvTree = true;
    return p;
}

} // namespace

NavMeshGraph::NavMeshGraph() : impl_(std::make_unique<Impl>()) {}
// The destructor and the moves are defined here because Impl is a complete type only in this file.
NavMeshGraph::~NavMeshGraph() = default;
NavMeshGraph::NavMeshGraph(NavMeshGraph&&) noexcept = default;
NavMeshGraph& NavMeshGraph::operator=(NavMeshGraph&&) noexcept = default;

int NavMeshGraph::build_stage_count() {
    return 5;
}

std::unique_ptr<NavMeshBuild, void (*)(NavMeshBuild*)>
NavMeshGraph::begin_build(const NavGeometrySource* source) const {
    // The deleter is a plain function made here, so a caller can own and destroy a build without
    // seeing its definition.
    std::unique_ptr<NavMeshBuild, void (*)(NavMeshBuild*)> b(new NavMeshBuild,
                                                             [](NavMeshBuild* p) { delete p; });
    // A copy, so settings changed between stages do not reach a running build.
    b->settings = settings_;
    b->source = source;
    return b;
}

std::unique_ptr<NavMeshGraph::Impl> NavMeshGraph::make_detour_mesh(NavMeshBuild& b) {
    auto fresh = std::make_unique<Impl>();
    // An Impl without a query counts as no mesh, so each early return gives an empty graph rather
    // than null.
    if (b.failed) return fresh;
    dtNavMeshCreateParams p = create_params(b);
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return fresh;
    fresh->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; on failure it still
    // belongs to this function and is freed here.
    if (dtStatusFailed(fresh->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        fresh->mesh.reset();
        return fresh;
    }
    fresh->query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(fresh->query->init(fresh->mesh.get(), kQueryNodes))) {
        fresh->query.reset();
        fresh->mesh.reset();
        return fresh;
    }
    fresh->polygons = b.polys->npolys;
    return fresh;
}

// Runs one stage and returns a text naming it. Call it with 0 to 4 in order on the same build, as
// each stage uses what the one before left; stages may be spread over several calls.
std::string NavMeshGraph::run_build_stage(NavMeshBuild& b, int stage) {
    const std::string prefix = "Navigation mesh " + b.settings.name + ": ";
    switch (stage) {
    case 0:
        stage_collect(b);
        return prefix + "collecting geometry";
    case 1:
        stage_rasterise(b);
        return prefix + "rasterising colliders";
    case 2:
        stage_regions(b);
        return prefix + "building regions";
    case 3:
        stage_polygons(b);
        return prefix + "building polygons";
    default:
        break;
    }
    // The old mesh is swapped out here, also when the build failed, and the revision rises either
    // way so that agents drop paths over it.
    impl_ = make_detour_mesh(b);
    ++revision_;
    return prefix + "creating the navigation mesh";
}

void NavMeshGraph::scan(const NavGeometrySource* source) {
    auto build = begin_build(source);
    for (int s = 0; s < build_stage_count(); ++s) run_build_stage(*build, s);
}

bool NavMeshGraph::update_within(const NavBox& box, const NavGeometrySource* source) {
    // The mesh is one tile, so a touching box of whatever size rebuilds all of it. A box outside
    // the bounds changes nothing, not even the revision.
    if (!box.overlaps(settings_.bounds())) return false;
    scan(source);
    return true;
}

bool NavMeshGraph::has_mesh() const {
    return impl_->query && impl_->polygons > 0;
}
int NavMeshGraph::polygon_count() const {
    return impl_->query ? impl_->polygons : 0;
}

bool NavMeshGraph::nearest_point(Vec3 p, Vec3& out) const {
    if (!has_mesh()) return false;
    float pos[3], nearest[3];
    to_array(p, pos);
    dtPolyRef ref = 0;
    // Detour reports success with a zero reference when no polygon is in reach, so both are
    // tested. On false `out` is left untouched.
    if (dtStatusFailed(
            impl_->query->findNearestPoly(pos, kSearchExtents, &impl_->filter, &ref, nearest)) ||
        !ref)
        return false;
    out = from_array(nearest);
    return true;
}

NavPath NavMeshGraph::find_path(Vec3 from, Vec3 to) const {
    NavPath path;
    path.graph = 0;
    if (!has_mesh()) return path;
    const dtNavMeshQuery& q = *impl_->query;
    float a[3], b[3], sa[3], sb[3];
    to_array(from, a);
    to_array(to, b);
    dtPolyRef start = 0, end = 0;
    q.findNearestPoly(a, kSearchExtents, &impl_->filter, &start, sa);
    q.findNearestPoly(b, kSearchExtents, &impl_->filter, &end, sb);
    // A start away from the mesh gives an empty path; unlike the destination, it gets no wider
    // search.
    if (!start) return path;
    // Remembered before the wide search fills `end`: a destination 10 units off the mesh still
    // gets a route to the nearest mesh point, but one marked incomplete.
    const bool end_near = end != 0;
    if (!end) {
        // The destination is far from the mesh: aim at the mesh point below or nearest to it
        // within a wide search, else give up.
        const float wide[3] = {50, 50, 50};
        q.findNearestPoly(b, wide, &impl_->filter, &end, sb);
        if (!end) return path;
    }
    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    dtStatus st = q.findPath(start, end, sa, sb, &impl_->filter, polys, &npolys, kMaxPolys);
    if (dtStatusFailed(st) || npolys == 0) return path;
    float target[3];
    std::copy(sb, sb + 3, target);
    // A partial result, or a corridor cut at the polygon limit, does not end in the destination's
    // polygon.
    bool reached = end_near && polys[npolys - 1] == end && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    // The corner search needs a target inside the corridor, so the aim is pulled to the nearest
    // point of the last polygon reached.
    if (!reached) q.closestPointOnPoly(polys[npolys - 1], sb, target, nullptr);
    float corners[kMaxPolys * 3];
    unsigned char flags[kMaxPolys];
    dtPolyRef refs[kMaxPolys];
    int ncorners = 0;
    // Pulls the polygon corridor tight into corner points. The first and last are the snapped
    // positions, not the exact `from` and `to`.
    q.findStraightPath(sa, target, polys, npolys, corners, flags, refs, &ncorners, kMaxPolys);
    for (int i = 0; i < ncorners; ++i) path.points.push_back(from_array(&corners[i * 3]));
    // Snapping within the search extents counts as reaching the destination.
    path.complete = reached && path.found();
    return path;
}

// Slides along the mesh from `from` towards `to`, stopping at its borders. With no mesh, or none
// near `from`, the move is passed through unhindered; if the slide itself fails, the point stays
// where it was.
Vec3 NavMeshGraph::move_along_surface(Vec3 from, Vec3 to) const {
    if (!has_mesh()) return to;
    const dtNavMeshQuery& q = *impl_->query;
    float a[3], b[3], sa[3], result[3];
    to_array(from, a);
    to_array(to, b);
    dtPolyRef start = 0;
    q.findNearestPoly(a, kSearchExtents, &impl_->filter, &start, sa);
    if (!start) return to;
    dtPolyRef visited[16];
    int nvisited = 0;
    if (dtStatusFailed(
            q.moveAlongSurface(start, sa, b, &impl_->filter, result, visited, &nvisited, 16)) ||
        nvisited == 0)
        return from;
    // The slide works in x and z and does not follow the surface height, so the height is read
    // from the last polygon visited. If that fails, the slide's own value stays.
    float h = result[1];
    if (dtStatusSucceed(q.getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
    return from_array(result);
}

// Lists the mesh borders around p as pairs of end points, empty when p is not near the mesh.
// Detour's boundary holds a small fixed number of segments and keeps the nearest, so a crowded
// place may have more walls than are returned.
std::vector<std::pair<Vec3, Vec3>> NavMeshGraph::wall_segments(Vec3 p, float range) const {
    std::vector<std::pair<Vec3, Vec3>> out;
    if (!has_mesh()) return out;
    float pos[3], nearest[3];
    to_array(p, pos);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(pos, kSearchExtents, &impl_->filter, &ref, nearest);
    if (!ref) return out;
    dtLocalBoundary boundary;
    boundary.update(ref, nearest, range, impl_->query.get(), &impl_->filter);
    for (int i = 0; i < boundary.getSegmentCount(); ++i) {
        // A segment is six floats, one end point and then the other, hence the offset of 3.
        const float* s = boundary.getSegment(i);
        out.emplace_back(from_array(s), from_array(s + 3));
    }
    return out;
}

} // namespace platform
