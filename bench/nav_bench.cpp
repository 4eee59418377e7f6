// Navigation benchmarks: building the mesh of a 40 x 40 room (floor, walls and a scatter of
// obstacles), a path across it, grid A* searches over the survivor's 80 x 160 grid, and one
// fixed step of 50 avoiding agents.

#include <benchmark/benchmark.h>

#include "platform/nav/AgentMover.h"
#include "platform/nav/GridGraph.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshGraph.h"
#include "platform/nav/Pathfinder.h"

using namespace platform;

namespace {

constexpr int kGround = 9, kWall = 11, kDecoration = 6;

/// A 40 x 40 room: floor, four walls and 16 pillars in a 4 x 4 pattern.
NavGeometryList room40() {
    NavGeometryList g;
    const float size = 40, h = size / 2;
    g.add_box({0, -0.5f, 0}, {size, 1, size}, kGround);
    g.add_box({-h - 0.5f, 1.5f, 0}, {1, 4, size + 2}, kWall);
    g.add_box({h + 0.5f, 1.5f, 0}, {1, 4, size + 2}, kWall);
    g.add_box({0, 1.5f, -h - 0.5f}, {size + 2, 4, 1}, kWall);
    g.add_box({0, 1.5f, h + 0.5f}, {size + 2, 4, 1}, kWall);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            g.add_box(
                {-15.0f + 10.0f * static_cast<float>(i), 1, -15.0f + 10.0f * static_cast<float>(j)},
                {2, 2, 2}, kDecoration, Quat::euler(0, 20.0f * static_cast<float>(i + j), 0));
    return g;
}

NavMeshSettings room40_settings() {
    NavMeshSettings s;
    s.name = "bench";
    s.bounds_centre = {0, 1, 0};
    s.bounds_size = {42, 4, 42};
    s.layer_mask = (1 << kGround) | (1 << kWall) | (1 << kDecoration);
    return s;
}

void BM_BuildMesh40x40(benchmark::State& state) {
    NavGeometryList room = room40();
    NavMeshGraph g;
    g.set_settings(room40_settings());
    for (auto _ : state) {
        g.scan(&room);
        benchmark::DoNotOptimize(g.polygon_count());
    }
    state.counters["polygons"] = g.polygon_count();
}
BENCHMARK(BM_BuildMesh40x40)->Unit(benchmark::kMillisecond);

void BM_MeshPathAcross40x40(benchmark::State& state) {
    NavGeometryList room = room40();
    NavMeshGraph g;
    g.set_settings(room40_settings());
    g.scan(&room);
    for (auto _ : state) {
        NavPath p = g.find_path({-18, 0, -18}, {18, 0, 18});
        benchmark::DoNotOptimize(p.points.size());
    }
}
BENCHMARK(BM_MeshPathAcross40x40)->Unit(benchmark::kMicrosecond);

/// The survivor grid (80 x 160) with a wall of blocked nodes to walk around.
struct WallQuery : CircleOverlapQuery {
    bool overlaps_circle(Vec2 c, float, std::uint32_t) const override {
        return c.x > -1 && c.x < 1 && c.y < 60;
    }
};

void BM_GridAStar80x160(benchmark::State& state) {
    WallQuery walls;
    GridGraph g;
    GridGraphSettings s;
    s.centre = {0, 0, 0};
    s.collision_mask = 1 << 9;
    g.set_settings(s);
    g.scan(&walls);
    for (auto _ : state) {
        NavPath p = g.find_path({-30, -70, 0}, {30, -70, 0});
        benchmark::DoNotOptimize(p.points.size());
    }
}
BENCHMARK(BM_GridAStar80x160)->Unit(benchmark::kMicrosecond);

void BM_GridAStarOpen80x160(benchmark::State& state) {
    GridGraph g;
    g.scan(nullptr); // every node walkable
    for (auto _ : state) {
        NavPath p = g.find_path({-30, -70, 0}, {30, 70, 0});
        benchmark::DoNotOptimize(p.points.size());
    }
}
BENCHMARK(BM_GridAStarOpen80x160)->Unit(benchmark::kMicrosecond);

/// 50 avoiding agents crossing the 40 x 40 room and back: one fixed step of all of them.
void BM_AgentStep50(benchmark::State& state) {
    NavGeometryList room = room40();
    Pathfinder pf;
    pf.mesh().set_settings(room40_settings());
    pf.set_geometry_source(&room);
    pf.scan();
    std::vector<AgentMotion> agents(50);
    std::vector<AgentMotion*> ptrs;
    for (int k = 0; k < 50; ++k) {
        AgentMotion& a = agents[static_cast<std::size_t>(k)];
        float z = -18.0f + 0.7f * static_cast<float>(k);
        a.position = {k % 2 ? 18.0f : -18.0f, 0, z};
        a.destination = {k % 2 ? -18.0f : 18.0f, 0, -z};
        a.has_destination = true;
        a.settings.max_speed = 3;
        a.graph_mask = 1;
        a.avoidance = true;
        a.layer = 1;
        a.avoid_mask = 1u << 1;
        ptrs.push_back(&a);
    }
    AgentMover mover;
    for (auto _ : state) {
        mover.step(ptrs, pf, 0.02f);
        // An agent that arrived heads back to its start (the destination mirrored), so a long run
        // keeps timing agents crossing the room rather than standing at their ends.
        for (AgentMotion* a : ptrs)
            if (a->reached_end) a->destination = -a->destination;
    }
}
BENCHMARK(BM_AgentStep50)->Unit(benchmark::kMicrosecond);

} // namespace
