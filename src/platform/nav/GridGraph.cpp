/*
 * Holds one walkable flag per node of an x-y grid and searches the nodes with A*. Applying
 * settings resets the flags, a scan or box update refills them through the circle query, and each
 * of these raises the revision so that holders of older paths can notice. A path request snaps
 * both ends to walkable nodes, searches over row-major indices and turns the parent chain back
 * into world points. Search state lives in local arrays sized to the grid, so a request leaves the
 * graph unchanged but allocates on each call.
 */
#include "platform/nav/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Step costs in thousandths of a node: whole numbers keep ties exact, so the tie-breaks below
// steer the search straight at the goal on open ground instead of flooding equal-cost nodes.
constexpr int kMaxSide = 4096;
constexpr std::int64_t kStraight = 1000;
constexpr std::int64_t kDiagonal = 1414;

/// An open-list entry; the heap pops the lowest f, then the lowest h, then the lowest index.
struct OpenEntry {
    std::int64_t f;
    std::int64_t h;
    int index;
    // std::greater calls this, which makes the priority queue pop its smallest entry. Ending on
    // the index leaves no ties between different nodes, so the result does not hang on the heap's
    // inner order.
    bool operator>(const OpenEntry& o) const {
        if (f != o.f) return f > o.f;
        if (h != o.h) return h > o.h;
        return index > o.index;
    }
};

// Cost over open ground: diagonals cover the shorter offset and straight steps the rest. For di =
// 3, dj = -5 that is 2 * 1000 + 3 * 1414 = 6242. It uses the search's own step costs and obstacles
// can only lengthen a way, so it never overestimates; changing one without the other would break
// that.
std::int64_t octile(int di, int dj) {
    int a = std::abs(di), b = std::abs(dj);
    int lo = std::min(a, b), hi = std::max(a, b);
    return kStraight * (hi - lo) + kDiagonal * lo;
}

float planar_distance_sq(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

GridGraph::GridGraph() {
    // Passing the defaults through the setter sizes the flag array, 80 x 160 = 12800 nodes.
    set_settings(settings_);
}

void GridGraph::set_settings(const GridGraphSettings& settings) {
    settings_ = settings;
    if (settings_.width > kMaxSide || settings_.depth > kMaxSide)
        log_warning("grid graph '" + settings_.name + "': " + std::to_string(settings_.width) +
                    " x " + std::to_string(settings_.depth) +
                    " nodes is too large; each side is cut to " + std::to_string(kMaxSide));
    settings_.width = std::clamp(settings_.width, 0, kMaxSide);
    settings_.depth = std::clamp(settings_.depth, 0, kMaxSide);
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    if (!(settings_.node_size > 0) || !std::isfinite(settings_.node_size)) settings_.node_size = 1;
    if (!(settings_.collision_diameter >= 0) || !std::isfinite(settings_.collision_diameter))
        settings_.collision_diameter = 0;
    Vec3& c = settings_.centre;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) c = {};
    // Earlier scan results are dropped, even if the shape is unchanged. With both sides capped at
    // 4096 there are at most 16,777,216 nodes, so an int can hold every index.
    walkable_.assign(
        static_cast<std::size_t>(settings_.width) * static_cast<std::size_t>(settings_.depth), 1);
    scanned_ = false;
    ++revision_;
}

void GridGraph::set_centre(Vec3 centre) {
    // Works on a copy and takes the full setter, so even a move to the same centre discards the
    // scan.
    GridGraphSettings s = settings_;
    s.centre = centre;
    set_settings(s);
}

bool GridGraph::test_node(int i, int j, const CircleOverlapQuery* query) const {
    if (!query) return true;
    Vec3 p = node_position(i, j);
    // The diameter is in node sizes: 1.5 with nodes of 2 units gives a radius of 1.5 units.
    float radius = settings_.collision_diameter * settings_.node_size * 0.5f;
    return !query->overlaps_circle({p.x, p.y}, radius,
                                   static_cast<std::uint32_t>(settings_.collision_mask));
}

void GridGraph::scan(const CircleOverlapQuery* query) {
    for (int j = 0; j < settings_.depth; ++j)
        for (int i = 0; i < settings_.width; ++i)
            walkable_[index(i, j)] = test_node(i, j, query) ? 1 : 0;
    scanned_ = true;
    ++revision_;
}

// Visits the whole grid whatever the size of the box. Nodes outside it keep their flags, and the
// revision rises even when no centre lies inside, so agents repath after each call.
int GridGraph::update_within(const NavBox& box, const CircleOverlapQuery* query) {
    Vec3 lo = box.min(), hi = box.max();
    int count = 0;
    for (int j = 0; j < settings_.depth; ++j) {
        for (int i = 0; i < settings_.width; ++i) {
            Vec3 p = node_position(i, j);
            if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
            walkable_[index(i, j)] = test_node(i, j, query) ? 1 : 0;
            ++count;
        }
    }
    scanned_ = true;
    ++revision_;
    return count;
}

bool GridGraph::walkable(int i, int j) const {
    // The range test must come before the lookup: with width 80, node (-1, 1) would otherwise read
    // index 79, the far end of the row before.
    if (i < 0 || j < 0 || i >= settings_.width || j >= settings_.depth) return false;
    return walkable_[index(i, j)] != 0;
}

Vec3 GridGraph::node_position(int i, int j) const {
    float n = settings_.node_size;
    // The half-node offset centres the grid: 4 nodes of size 1 sit at -1.5, -0.5, 0.5 and 1.5 from
    // the centre.
    return {settings_.centre.x +
                (static_cast<float>(i) + 0.5f - static_cast<float>(settings_.width) * 0.5f) * n,
            settings_.centre.y +
                (static_cast<float>(j) + 0.5f - static_cast<float>(settings_.depth) * 0.5f) * n,
            settings_.centre.z};
}

bool GridGraph::node_at(Vec3 p, int& i, int& j) const {
    float n = settings_.node_size;
    // Inverse of node_position, counted in nodes from the grid's low edge: with 4 nodes of size 1,
    // an offset of -1.5 gives 0.5, which floors to node 0.
    float fx = (p.x - settings_.centre.x) / n + static_cast<float>(settings_.width) * 0.5f;
    float fy = (p.y - settings_.centre.y) / n + static_cast<float>(settings_.depth) * 0.5f;
    if (!(fx >= 0 && fy >= 0 && fx <= static_cast<float>(settings_.width) &&
          fy <= static_cast<float>(settings_.depth)))
        return false;
    i = static_cast<int>(std::floor(fx));
    j = static_cast<int>(std::floor(fy));
    // A point on the far edge belongs to the last node.
    if (i == settings_.width && fx == static_cast<float>(settings_.width)) --i;
    if (j == settings_.depth && fy == static_cast<float>(settings_.depth)) --j;
    // Still needed for a grid with a zero side, where the far-edge step above brings the index to
    // -1.
    return i >= 0 && j >= 0 && i < settings_.width && j < settings_.depth;
}

bool GridGraph::nearest_walkable(Vec3 p, int& out_i, int& out_j) const {
    if (settings_.width == 0 || settings_.depth == 0) return false;
    float n = settings_.node_size;
    // Start from the node under p, clamped onto the grid, and search outwards in square rings.
    float fx = (p.x - settings_.centre.x) / n + static_cast<float>(settings_.width) * 0.5f;
    float fy = (p.y - settings_.centre.y) / n + static_cast<float>(settings_.depth) * 0.5f;
    if (!std::isfinite(fx) || !std::isfinite(fy)) return false;
    // Clamping to the last index, not to the width, makes the floor below land on an existing
    // node.
    fx = std::clamp(fx, 0.0f, static_cast<float>(settings_.width - 1));
    fy = std::clamp(fy, 0.0f, static_cast<float>(settings_.depth - 1));
    int ci = static_cast<int>(std::floor(fx));
    int cj = static_cast<int>(std::floor(fy));
    // A walkable node that holds p is the answer at once. For p off the grid node_at fails, and
    // the rings are searched from the clamped node.
    if (walkable(ci, cj) && node_at(p, out_i, out_j)) return true;
    float best = std::numeric_limits<float>::infinity();
    int best_index = -1;
    int max_ring = std::max(settings_.width, settings_.depth);
    for (int r = 0; r <= max_ring; ++r) {
        // Nodes of ring r are at least (r - 1) node sizes from p, so once that exceeds the best
        // distance no later ring can win. With nodes of size 1 and a best of 1.2, ring 2 is still
        // searched and ring 3 is not.
        if (best_index >= 0 && static_cast<float>(r - 1) * n > std::sqrt(best)) break;
        for (int j = cj - r; j <= cj + r; ++j) {
            for (int i = ci - r; i <= ci + r; ++i) {
                // Keeps just the border of the square, since its inside was covered by smaller
                // rings.
                if (std::max(std::abs(i - ci), std::abs(j - cj)) != r || !walkable(i, j)) continue;
                float d = planar_distance_sq(node_position(i, j), p);
                int idx = index(i, j);
                if (d < best || (d == best && idx < best_index)) {
                    best = d;
                    best_index = idx;
                }
            }
        }
    }
    if (best_index < 0) return false;
    // Undoes the row-major index: 165 with width 80 is node (5, 2).
    out_i = best_index % settings_.width;
    out_j = best_index / settings_.width;
    return true;
}

NavPath GridGraph::find_path(Vec3 from, Vec3 to) const {
    NavPath path;
    path.graph = 1;
    path.plane = NavPlane::PlaneXY;
    int si, sj, gi, gj;
    if (!nearest_walkable(from, si, sj) || !nearest_walkable(to, gi, gj)) return path;
    const int count = settings_.width * settings_.depth;
    const int start = index(si, sj), goal = index(gi, gj);
    std::vector<std::int64_t> g(static_cast<std::size_t>(count),
                                std::numeric_limits<std::int64_t>::max());
    std::vector<int> parent(static_cast<std::size_t>(count), -1);
    std::vector<std::uint8_t> closed(static_cast<std::size_t>(count), 0);
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> open;
    g[start] = 0;
    open.push({octile(si - gi, sj - gj), octile(si - gi, sj - gj), start});
    // The expanded node with the lowest heuristic so far. It becomes the goal when that is
    // reached, and otherwise is where the incomplete path ends.
    int best = start;
    std::int64_t best_h = octile(si - gi, sj - gj);
    // The four straight steps come first and the diagonals last; the k >= 4 test below relies on
    // this order.
    static const int kDi[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int kDj[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!open.empty()) {
        OpenEntry e = open.top();
        open.pop();
        // A node is pushed again whenever a cheaper way to it is found, and the old entry stays in
        // the heap. The cheapest pops first, so later ones are skipped here.
        if (closed[e.index]) continue;
        closed[e.index] = 1;
        if (e.h < best_h || (e.h == best_h && e.index < best)) {
            best_h = e.h;
            best = e.index;
        }
        if (e.index == goal) break;
        int i = e.index % settings_.width, j = e.index / settings_.width;
        for (int k = 0; k < 8; ++k) {
            int ni = i + kDi[k], nj = j + kDj[k];
            if (!walkable(ni, nj)) continue;
            bool diagonal = k >= 4;
            // Going from (2, 2) to (3, 3) needs both (3, 2) and (2, 3) open.
            if (diagonal && (!walkable(i + kDi[k], j) || !walkable(i, j + kDj[k]))) continue;
            int ni_index = index(ni, nj);
            if (closed[ni_index]) continue;
            std::int64_t cost = g[e.index] + (diagonal ? kDiagonal : kStraight);
            if (cost < g[ni_index]) {
                g[ni_index] = cost;
                parent[ni_index] = e.index;
                std::int64_t h = octile(ni - gi, nj - gj);
                open.push({cost + h, h, ni_index});
            }
        }
    }
    std::vector<int> nodes;
    // The start's parent is -1, which ends the walk back.
    for (int at = best; at >= 0; at = parent[at]) nodes.push_back(at);
    std::reverse(nodes.begin(), nodes.end());

    int fi, fj;
    bool from_on_start = node_at(from, fi, fj) && index(fi, fj) == start;
    path.points.push_back(from);
    // When `from` lies in the start node its centre is left out, so the agent is not sent back to
    // it first.
    for (std::size_t k = from_on_start ? 1 : 0; k < nodes.size(); ++k)
        path.points.push_back(
            node_position(nodes[k] % settings_.width, nodes[k] / settings_.width));
    int ti, tj;
    // Reaching the goal node is not enough: if `to` was snapped from a blocked node or from off
    // the grid, the path stays incomplete.
    path.complete = best == goal && node_at(to, ti, tj) && index(ti, tj) == goal;
    if (path.complete) {
        // The exact destination replaces the goal's centre. When start and goal are one node and
        // its centre was left out, the list holds just `from`, so `to` is appended rather than
        // overwriting it.
        if (nodes.size() > 1 || !from_on_start)
            path.points.back() = to;
        else
            path.points.push_back(to);
    }
    return path;
}

} // namespace platform
