/*
 * Scans the mesh and the grid, at once or stage by stage, and sends each path or move request to
 * one of them. A ScanSequence owns the half-built mesh and points back to its Pathfinder; each
 * pull runs one stage, the mesh stages first and the grid last. Path queries pick their graph
 * through choose_graph, whereas move is told the graph by its caller.
 */
#include "platform/nav/Pathfinder.h"

namespace platform {

std::optional<ScanReport> ScanSequence::next() {
    if (done()) return std::nullopt;
    const int mesh_stages = NavMeshGraph::build_stage_count();
    ScanReport report;
    if (stage_ < mesh_stages) {
        report.description = pathfinder_->mesh_.run_build_stage(*mesh_build_, stage_);
        // The mesh build is finished with after its last stage, so it is freed before the grid
        // stage.
        if (stage_ + 1 == mesh_stages) mesh_build_.reset();
    } else {
        pathfinder_->grid_.scan(pathfinder_->circles_);
        report.description = "Grid graph " + pathfinder_->grid_.settings().name + ": testing nodes";
    }
    ++stage_;
    report.progress =
        stage_ == total_ ? 1.0f : static_cast<float>(stage_) / static_cast<float>(total_);
    return report;
}

void ScanSequence::release() {
    mesh_build_.reset();
    pathfinder_ = nullptr;
}

void Pathfinder::scan() {
    mesh_.scan(geometry_);
    grid_.scan(circles_);
}

ScanSequence Pathfinder::scan_async() {
    ScanSequence seq;
    seq.pathfinder_ = this;
    // Held weakly, so done() notices a destroyed Pathfinder before the raw pointer is used.
    seq.alive_ = alive_;
    seq.total_ = NavMeshGraph::build_stage_count() + 1;
    seq.mesh_build_ = mesh_.begin_build(geometry_);
    return seq;
}

void Pathfinder::update_within(const NavBox& box) {
    mesh_.update_within(box, geometry_);
    grid_.update_within(box, circles_);
}

int Pathfinder::find_graph(std::string_view name) const {
    if (mesh_.settings().name == name) return kMeshGraph;
    if (grid_.settings().name == name) return kGridGraph;
    return -1;
}

int Pathfinder::choose_graph(Vec3 from, std::uint32_t graph_mask) const {
    (void)from; // the choice depends on which graphs hold data, not on where the start is
    if ((graph_mask & 1u) && mesh_.has_mesh()) return kMeshGraph;
    int i, j;
    // The start is only a probe here: i and j are discarded, and what counts is that some walkable
    // node was found.
    if ((graph_mask & 2u) && grid_.scanned() && grid_.nearest_walkable(from, i, j))
        return kGridGraph;
    return -1;
}

NavPath Pathfinder::find_path(Vec3 from, Vec3 to, std::uint32_t graph_mask) const {
    switch (choose_graph(from, graph_mask)) {
    case kMeshGraph:
        return mesh_.find_path(from, to);
    case kGridGraph:
        return grid_.find_path(from, to);
    default:
        break;
    }
    NavPath straight;
    // The graph index stays -1, for which move() returns the target unchanged.
    if (straight_line_) {
        straight.points = {from, to};
        straight.complete = true;
        straight.plane = straight_plane_;
    }
    return straight;
}

Vec3 Pathfinder::move(int graph, Vec3 from, Vec3 to) const {
    if (graph == kMeshGraph) {
        // Only x and z follow the mesh: the height stays the agent's own (flat floors; the mesh
        // surface lies up to one cell height above the real floor).
        Vec3 moved = mesh_.move_along_surface(from, to);
        moved.y = to.y;
        return moved;
    }
    if (graph != kGridGraph) return to;
    auto allowed = [&](Vec3 p) {
        int i, j;
        return !grid_.node_at(p, i, j) || grid_.walkable(i, j);
    };
    // Tries the whole step, then x alone, then y alone. From (0,0) to (1,1) with the target node
    // blocked, the result is (1,0) if that is free, even when (0,1) is free too.
    if (allowed(to)) return to;
    Vec3 along_x{to.x, from.y, to.z}, along_y{from.x, to.y, to.z};
    if (allowed(along_x)) return along_x;
    if (allowed(along_y)) return along_y;
    return from;
}

} // namespace platform
