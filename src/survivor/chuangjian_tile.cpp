/*
 * Grows the ground around a moving object and shifts the path grid along with it. Both ways in,
 * the overlap test in start() and the trigger hook, lead to jinru(), which records the entered
 * tile and makes the neighbours whose positions are not yet in col_weizhi. That list is the sole
 * memory of where ground stands, so a tile placed by other means is unknown here until it is
 * entered.
 */
#include "survivor/chuangjian_tile.h"

#include <algorithm>

#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/ui/SlotList.h"

namespace survivor {

namespace {

// The eight neighbours, on a grid 26 wide and 52 tall, of the entered centre + (-70, 4).
constexpr platform::Vec2 kNeighbours[8] = {{-70, 56}, {-70, -48}, {-44, 4},  {-96, 4},
                                           {-96, 56}, {-96, -48}, {-44, 56}, {-44, -48}};
// Index of the ground tile in the hub's general templates.
constexpr int kGroundTile = 8;

} // namespace

platform::Vec3 chuangjian_tile::chuangjian_weizhi(platform::Vec3 weizhi, int num) {
    if (num < 0 || num > 7) return weizhi;
    return {weizhi.x + kNeighbours[num].x, weizhi.y + kNeighbours[num].y, weizhi.z};
}

void chuangjian_tile::start() {
    const platform::Collider2D* own = object().get_component<platform::Collider2D>();
    if (own == nullptr) return;
    // The layers that meet the carrier's own layer.
    unsigned mask = 0;
    for (int l = 0; l < 32; ++l)
        if (world().layers().collides(object().layer(), l)) mask |= 1u << l;
    platform::Bounds b = own->bounds();
    // The circle takes the larger half side of the own bounds: half sides 1 and 3 give radius 3.
    // The return after the first match means one tile is entered here, even when several overlap.
    float radius = std::max(b.extents.x, b.extents.y);
    auto& physics = world().system<platform::Physics2D>();
    for (platform::Collider2D* c : physics.overlap_circle({b.center.x, b.center.y}, radius, mask))
        if (c != own && c->is_trigger) {
            jinru(*c);
            return;
        }
}

void chuangjian_tile::on_trigger_enter_2d(const platform::Contact& c) {
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.other_collider.get()))
        jinru(*collider);
}

bool chuangjian_tile::covered(platform::Vec3 p) const {
    return std::any_of(col_weizhi.begin(), col_weizhi.end(), [&](const platform::Vec3& q) {
        return q.x == p.x && q.y == p.y && q.z == p.z;
    });
}

void chuangjian_tile::jinru(platform::Collider2D& c) {
    platform::Bounds bounds = c.bounds();
    // Guards the grid move alone. Entering the same tile again still runs the neighbour pass
    // below, which then finds those positions covered.
    if (dangqian_col.get() != &c) {
        dangqian_col = &c;
        dungeon::xunlu* paths = dungeon::xunlu::jing.get();
        if (paths == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
        paths->chuangjian_tile(bounds);
    }
    if (!covered(bounds.center)) col_weizhi.push_back(bounds.center);
    // The entered tile stands at its own position: never make another tile there.
    platform::Vec3 own = c.object().position();
    if (!covered(own)) col_weizhi.push_back(own);
    data::zhuizong* hub = data::zhuizong::jing.get();
    if (hub == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    for (int k = 0; k < 8; ++k) {
        // The offsets lead from the collider's centre to an object position: a centre at (70, -4)
        // gives (0, 52) for k = 0.
        platform::Vec3 p = chuangjian_weizhi(bounds.center, k);
        if (covered(p)) continue;
        col_weizhi.push_back(p);
        platform::Object& tile =
            data::slot_at(hub->yibanyuzhiti, kGroundTile, "zhuizong", "yibanyuzhiti");
        world().instantiate(tile, p, platform::Quat::identity());
    }
}

} // namespace survivor
