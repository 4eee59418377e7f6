// The survivor hub's uncalled helpers: one monster at a point, and the nearest-first list of
// colliders in sight of a point (through the dungeon hub's wall-ray test).
#include <algorithm>

#include "data/Geometry.h"
#include "data/PhysicsRayQuery.h"
#include "data/SlotAccess.h"
#include "data/jingtougenzong.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"

namespace data {

// Places a copy of monster prefab 0, unturned. A copy without a unit component stays in the world
// with no further setup.
void zhuizong::shengcheng_guai(platform::Vec3 vector3) {
    platform::Object& made = world().instantiate(slot_at(guaiyuzhiti, 0, "zhuizong", "guaiyuzhiti"),
                                                 vector3, platform::Quat::identity());
    survivor::diren_shuxing* unit = made.get_component<survivor::diren_shuxing>();
    if (unit == nullptr) return;
    unit->guai_npc_shuxing = 0;
    // Without a player the target is left as the copy came.
    if (const survivor::diren_shuxing* p = play.get()) unit->mubiao_tra = p->col;
}

// Throws without the dungeon hub, even for an empty list. The result holds each accepted collider
// once, with its distance and object.
std::vector<survivor::juligame>
zhuizong::geshandaniu_game(const std::vector<platform::Collider2D*>& phy,
                           platform::Vec3 weizhi) const {
    if (!jingtougenzong::jing)
        throw platform::SlotError("jingtougenzong.jing: the wall-ray test needs the dungeon hub");
    PhysicsRayQuery rays(world());
    std::vector<survivor::juligame> found;
    std::vector<const platform::Collider2D*> seen;
    // Walks the list from its end, so equally distant colliders come out in reverse input order.
    for (auto it = phy.rbegin(); it != phy.rend(); ++it) {
        platform::Collider2D* c = *it;
        if (c == nullptr || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        // Noted before the wall test, so a repeated collider is tested once even if it fails.
        seen.push_back(c);
        // Both the sight test and the distance use the centre of the bounds, not the object's
        // position.
        const platform::Vec3 centre = c->bounds().center;
        if (!shexian_zhuangqiang(rays, centre, weizhi)) continue;
        found.push_back({c, (centre - weizhi).length(), &c->object()});
    }
    // Nearest first; equal distances keep their order.
    std::stable_sort(
        found.begin(), found.end(),
        [](const survivor::juligame& a, const survivor::juligame& b) { return a.juli < b.juli; });
    return found;
}

} // namespace data
