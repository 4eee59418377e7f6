// The survivor hub's lookup and spawn-point services.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"

namespace data {

namespace {

// View box whose centre is the view centre and whose bounds frame the spawn ring.
constexpr int kSpawnRing = 5;
// Refused candidates in a row, per point asked for, before the search gives up.
constexpr int kRefusalsPerPoint = 50;

} // namespace

// Returns the first prefab in list order whose unit component carries this type number, so of two
// prefabs with the same number the later one is not reached. Empty entries and prefabs without the
// component are passed over. An unknown number is not reported: the caller gets the prefab in slot
// 0.
platform::Object& zhuizong::npc_xunzhao(std::int32_t num) const {
    for (const auto& entry : playeryuzhiti) {
        const platform::Object* t = entry.get();
        const survivor::diren_shuxing* unit =
            t != nullptr ? t->get_component<survivor::diren_shuxing>() : nullptr;
        if (unit != nullptr && unit->guai_leixing == num) return *entry.get();
    }
    return slot_at(playeryuzhiti, 0, "zhuizong", "playeryuzhiti");
}

platform::Vec3 zhuizong::shijie_zhongxin() const {
    return slot_at(jingtouquyu, kSpawnRing, "zhuizong", "jingtouquyu").bounds().center;
}

platform::Vec2 zhuizong::weizhi_guai(std::int32_t leixing) const {
    platform::Bounds ring = slot_at(jingtouquyu, kSpawnRing, "zhuizong", "jingtouquyu").bounds();
    if (leixing != 1 && leixing != 2) return {std::trunc(ring.center.x), std::trunc(ring.center.y)};
    platform::Random& random = platform::Random::shared();
    float ex = ring.extents.x, ey = ring.extents.y;
    int ix = static_cast<int>(ex), iy = static_cast<int>(ey);
    platform::Vec2 p;
    auto sign = [&random]() { return random.range(0, 2) == 0 ? 1.0f : -1.0f; };
    // One draw picks the pair of edges. One coordinate runs along the edge within the whole part
    // of its extent, the other starts at the full extent and goes a few whole units further. With
    // ey 7.5 and a draw of 2, y is 9.5, or -9.5 after the sign.
    if (random.range(0, 2) == 0) {
        p.x = static_cast<float>(random.range(-ix, ix));
        p.y = (ey + static_cast<float>(random.range(0, 3)));
        p.y *= sign();
    } else {
        p.x = (ex + static_cast<float>(random.range(0, 3)));
        p.x *= sign();
        p.y = static_cast<float>(random.range(-iy, iy));
    }
    // Type 2 keeps the direction at a quarter of the distance: (8, 9.5) becomes (2, 2.375).
    if (leixing == 2) p = {p.x * 0.25f, p.y * 0.25f};
    return p;
}

// Draws candidates from weizhi_guai and keeps those inside the level's spawn-edge box that are not
// in the list yet. The result can be shorter than `num`, so callers must go by its size. A `num`
// of zero or less returns before the level is looked at, so it needs no box.
std::vector<platform::Vec3> zhuizong::shengcheng_guai_weizhi(std::int32_t num,
                                                             std::int32_t leixing) const {
    std::vector<platform::Vec3> out;
    if (num <= 0) return out;
    survivor::guanka_kaishi* level = survivor::guanka_kaishi::jing.get();
    const platform::BoxCollider2D* edge = level != nullptr ? level->chuguaibianyuan.get() : nullptr;
    if (edge == nullptr)
        throw platform::SlotError("guanka_kaishi.chuguaibianyuan: no spawn-edge box");
    platform::Bounds box = edge->bounds();
    int refused = 0;
    // The allowance grows with the request: 4 points allow 200 refusals in a row.
    while (static_cast<std::int32_t>(out.size()) < num && refused < kRefusalsPerPoint * num) {
        platform::Vec2 c = weizhi_guai(leixing);
        platform::Vec3 p{c.x, c.y, 0};
        // A point exactly on the box's border counts as inside.
        bool inside =
            c.x >= box.min().x && c.x <= box.max().x && c.y >= box.min().y && c.y <= box.max().y;
        bool repeat = std::find(out.begin(), out.end(), p) != out.end();
        if (!inside || repeat) {
            ++refused;
            continue;
        }
        // Each accepted point renews the whole allowance, so only an unbroken run of refusals ends
        // the search.
        refused = 0;
        out.push_back(p);
    }
    return out;
}

} // namespace data
