/*
 * Retargets the navigation graphs and schedules their rebuilding. Entering a room rewrites the
 * mesh settings and starts a scan routine spread over frames; reaching a ground tile recentres the
 * grid at once and updates that area after a delay. Settings are put in place before the routine
 * starts, because it works on the graphs as they then stand. shengcheng_dangqian is shared by
 * daor_xunlubiao and xunlu_tu, and a room stored by either makes both return early for it.
 */
#include "dungeon/xunlu.h"

#include <optional>
#include <string>

#include "data/Singleton.h"
#include "data/jingtougenzong.h"
#include "data/zhuizong.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics2d/Collider2D.h"

namespace dungeon {

platform::Handle<xunlu> xunlu::jing;

void xunlu::reflect(platform::Visitor& v) {
    platform::visit(v, "camera_fu", camera_fu);
    platform::visit(v, "box", box);
    platform::visit(v, "box_game", box_game);
    platform::visit(v, "cine", cine);
    platform::visit(v, "cine_fu", cine_fu);
    platform::visit(v, "shengcheng_dangqian", shengcheng_dangqian);
}

void xunlu::on_created() {
    data::become_singleton(*this, jing, true);
}

void xunlu::daor_xunlubiao(const platform::Collider3D& bounds, shengcheng_guai& shengcheng) {
    if (shengcheng_dangqian.get() == &shengcheng) return;
    // Stored before the scan starts, so repeated calls for the same room while it runs do not
    // start another.
    shengcheng_dangqian = &shengcheng;
    platform::NavMeshGraph& mesh = platform::navigation(world()).pathfinder().mesh();
    const platform::Bounds b = bounds.bounds();
    // Starts from the current settings, so fields not assigned below keep their values.
    platform::NavMeshSettings s = mesh.settings();
    s.name = std::to_string(shengcheng.fangjian_int);
    s.bounds_centre = {b.center.x, kRoomBoundsHeight, b.center.z};
    // Extents are half sizes: extents of (5, 1, 8) give a box of (10, 2, 16).
    s.bounds_size = b.extents * 2.0f;
    s.cell_size = kRoomCellSize;
    s.character_radius = kRoomCharacterRadius;
    // The mesh is built from colliders in the layer mask alone; render meshes and terrain are
    // switched off as sources.
    s.rasterize_colliders = true;
    s.rasterize_meshes = false;
    s.rasterize_terrain = false;
    s.layer_mask = data::jingtougenzong::lay_weiqiang_zhuangshi_plan;
    mesh.set_settings(s);
    xunlu_kaishi();
}

namespace {

void set_tile_grid(platform::GridGraph& gg, platform::Vec3 centre) {
    platform::GridGraphSettings s = gg.settings();
    s.width = xunlu::kTileGridWidth;
    s.depth = xunlu::kTileGridDepth;
    s.node_size = xunlu::kTileNodeSize;
    s.centre = centre;
    s.collision_diameter = 1;
    s.collision_mask = data::zhuizong::lay_plan;
    gg.set_settings(s);
}

} // namespace

void xunlu::chuangjian_tile(const platform::Bounds& bounds) {
    set_tile_grid(platform::navigation(world()).pathfinder().grid(), bounds.center);
    // Spans the whole grid, since nodes are 1 unit in size: a tile centred at x 0, y 160 covers x
    // from -40 to 40 and y from 80 to 240.
    const platform::Vec3 size{static_cast<float>(kTileGridWidth),
                              static_cast<float>(kTileGridDepth), 1};
    start_routine(shijian_2d_bou({bounds.center, size}));
}

platform::GridGraph& xunlu::gridGraph_(platform::GridGraph& gg,
                                       const platform::Collider2D& collider2D) {
    set_tile_grid(gg, collider2D.bounds().center);
    return gg;
}

void xunlu::xunlu_tu(shengcheng_guai& shengcheng) {
    if (shengcheng_dangqian.get() == &shengcheng) return;
    shengcheng_dangqian = &shengcheng;
    (void)platform::navigation(world()).pathfinder().find_graph(
        std::to_string(shengcheng.fangjian_int));
}

void xunlu::xunlu_kaishi() {
    start_routine(shijian());
}

platform::Routine xunlu::shijian() {
    platform::Pathfinder& facility = platform::navigation(world()).pathfinder();
    platform::ScanSequence reports = facility.scan_async();
    platform::ScanReport last;
    while (std::optional<platform::ScanReport> report = reports.next()) {
        last = *report;
        platform::log(platform::scan_log_line(last));
        co_await platform::NextFrame{};
        // Tested after the frame wait, so the finishing report also gets its frame; the loop ends
        // here or when the sequence runs out of reports.
        if (last.progress >= 1) break;
    }
    // The staged sequence is let go before the full scan starts, so the two do not overlap.
    reports.release();
    facility.scan();
}

platform::Routine xunlu::shijian_2d(platform::NavBox bous) {
    co_await platform::WaitSeconds{kUpdateDelay};
    platform::navigation(world()).pathfinder().update_within(bous);
}

// Takes the box by value because the caller passes a temporary, which is gone by the time the wait
// ends.
platform::Routine xunlu::shijian_2d_bou(platform::NavBox bous) {
    co_await platform::WaitSeconds{kTileUpdateDelay};
    platform::navigation(world()).pathfinder().update_within(bous);
}

} // namespace dungeon
