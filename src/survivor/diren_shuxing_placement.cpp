// Where a unit's spells start and aim: origin and aim modes, the per-slot counters that spread
// repeated casts over a ring, the slot circle, the orbit points of orbiting spells, ghost ring
// points and the random-target point.
#include <algorithm>
#include <cmath>

#include "data/Extensions.h"
#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuxing.h"

namespace survivor {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlotAttr = 14, kAimAttr = 15, kOriginAttr = 16;
// A direction shorter than this counts as zero, so normalising never divides by a length of about
// 0.
constexpr float kStill = 0.00001f;
constexpr float kChainReach = 6; // beam-chain aim length per factor

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

// Record attributes are floats; cutting toward zero turns 2.9 into mode or slot 2.
int attr(const mofa_shuju& r, int i) {
    return static_cast<int>(std::trunc(r.at(i)));
}

// Positions on the ring of slot s.
float ring_count(int s) {
    // Works out to s + 4: slot 0 has 4 positions, slot 1 has 5, slot 4 has 8.
    return (static_cast<float>(s) * 0.25f + 1) * 4;
}

// The angle of counter value k on a ring of n positions: 0, -step, +step, -2 step, ...
float ring_angle(int k, float n) {
    // With n = 4 the step is 90 degrees, so k = 0, 1, 2, 3 gives 0, -90, 90, -180. A k of -1 also
    // gives 0, which covers chusheng_weizhi_yuanxing while its counter is still 0.
    float a = 360 / n * std::ceil(static_cast<float>(k) / 2);
    return k % 2 != 0 ? -a : a;
}

platform::Vec2 centre_of(const platform::Collider2D& c) {
    platform::Vec3 b = c.bounds().center;
    return {b.x, b.y};
}

} // namespace

// The added 90 degrees put angle 0 straight up (+y) from the unit's centre; positive angles turn
// counter-clockwise.
platform::Vec2 diren_shuxing::ring_point(float angle, float distance) const {
    platform::Vec2 c = zhongxin();
    float rad = (90 + angle) * kPi / 180;
    return {c.x + distance * std::cos(rad), c.y + distance * std::sin(rad)};
}

// Returns a reference so baifang_weizhi_yunshi can advance the counter in place.
std::int32_t& diren_shuxing::slot_counter(int s) {
    if (s < 0 || s >= static_cast<int>(baifang_weizhi_yunshi_int.size()))
        throw platform::SlotError("diren_shuxing.baifang_weizhi_yunshi_int[" + std::to_string(s) +
                                  "]: no placement slot");
    return baifang_weizhi_yunshi_int[static_cast<std::size_t>(s)];
}

float diren_shuxing::baifang_shuliang(std::int32_t n) {
    return ring_count(n);
}

// Leaves the drawn target in mubiao_tra, so a call changes the unit as well as returning a point.
// An empty list or a dead drawn target falls back to the unit's own centre.
platform::Vec2 diren_shuxing::xunzhaomubiao_suiji() {
    if (!xunzhaomubiao.empty()) {
        mubiao_tra = data::Extensions::Random(xunzhaomubiao);
        if (const platform::Collider2D* t = mubiao_tra.get()) return centre_of(*t);
    }
    return zhongxin();
}

// Returns the origin first and the aim second, both with z = 0. It reads the slot's counter
// without moving it on; baifang_weizhi_yunshi does that.
std::vector<platform::Vec3> diren_shuxing::mofa_chusheng_weizhi(const mofa_shuju& r) {
    data::zhuizong& h = hub();
    platform::Bounds box = data::slot_at(h.jingtouquyu, 0, "zhuizong", "jingtouquyu").bounds();
    platform::Vec2 C{box.center.x, box.center.y};
    float ex = box.extents.x, ey = box.extents.y;
    int s = attr(r, kSlotAttr);
    int k = slot_counter(s);
    // Height relative to the view centre: 2 above the bottom edge, then 2 more per count. With ey
    // = 5, k = 0, 1, 2, 3 gives -3, -1, 1, 3.
    float row = 2 - ey + 2 * static_cast<float>(k);
    const diren_shuxing* player = h.play.get();
    platform::Vec2 p = player != nullptr ? player->zhongxin() : zhongxin();
    int origin_mode = attr(r, kOriginAttr);
    platform::Vec2 origin = C, chain_aim = C;
    switch (origin_mode) {
    case 0:
        if (const platform::Object* point = wuqigongji_weizhi.get()) {
            origin = {point->position().x, point->position().y};
        } else {
            platform::Vec2 c = zhongxin();
            platform::Vec3 right = object().right();
            origin = {c.x + right.x, c.y + right.y};
        }
        break;
    case 1:
        origin = {k % 2 == 0 ? C.x + ex : C.x - ex, C.y + ey};
        break;
    case 2:
        origin = {C.x - ex - 2, C.y + row};
        break;
    case 5:
        // This draw is separate from the one in aim mode 0, so a record using both can start at
        // one target and aim at another.
        origin = xunzhaomubiao_suiji();
        break;
    case 6:
        origin = zhongxin();
        break;
    case 7: {
        guanka_kaishi* level = guanka_kaishi::jing.get();
        if (level == nullptr || level->gensui_jiguang.empty() || !level->gensui_jiguang.front())
            throw platform::SlotError("guanka_kaishi.gensui_jiguang: no beam-chain altar");
        const auto& chain = level->gensui_jiguang;
        platform::Vec2 first = chain.front()->zhongxin();
        platform::Vec2 d{p.x - first.x, p.y - first.y};
        float len = std::hypot(d.x, d.y);
        // With both factors at 1 the beam reaches (1 + 1 - 1) * 6 = 6 units from the first altar
        // toward the player.
        float reach = (feishesudu_baifenbi + chixushijian_baifenbi - 1) * kChainReach;
        d = len <= kStill ? platform::Vec2{} : platform::Vec2{d.x / len, d.y / len};
        origin = first;
        chain_aim = {first.x + d.x * reach, first.y + d.y * reach};
        for (std::size_t i = 1; i < chain.size(); ++i) {
            // A unit further down the chain draws the link to its live predecessor instead: for a
            // = (0, 0) and b = (4, 2) the origin is the midpoint (2, 1) and the aim is b.
            if (chain[i].get() != this || !chain[i - 1]) continue;
            platform::Vec2 a = chain[i - 1]->zhongxin(), b = zhongxin();
            origin = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            chain_aim = b;
        }
        break;
    }
    default:
        break;
    }
    // Aim modes without a case below keep this value, the chain's end for origin mode 7 and the
    // view centre otherwise.
    platform::Vec2 aim = origin_mode == 7 ? chain_aim : C;
    switch (attr(r, kAimAttr)) {
    case 0:
        aim = xunzhaomubiao_suiji();
        break;
    case 2:
        // Uses the same row as origin mode 2, so the two modes together give a level shot from
        // left to right across the view.
        aim = {C.x + ex, C.y + row};
        break;
    case 3:
        aim = origin;
        break;
    case 4: {
        platform::Vec3 q = chusheng_weizhi_yuanxing(s);
        aim = {q.x, q.y};
        break;
    }
    case 5:
        aim = p;
        break;
    case 6:
        if (player != nullptr)
            aim = {p.x - player->yuanshi_jiasudu_ding.x, p.y - player->yuanshi_jiasudu_ding.y};
        else
            aim = p;
        break;
    default:
        break;
    }
    return {{origin.x, origin.y, 0}, {aim.x, aim.y, 0}};
}

// Takes the current ring position and moves the slot's counter on. The wrap is tested before use,
// so the counter may rest at its limit between calls.
platform::Vec2 diren_shuxing::baifang_weizhi_yunshi(const mofa_shuju& r) {
    int s = attr(r, kSlotAttr);
    std::int32_t& k = slot_counter(s);
    float n = ring_count(s);
    if (attr(r, kOriginAttr) == 2) {
        const platform::Bounds box =
            data::slot_at(hub().jingtouquyu, 0, "zhuizong", "jingtouquyu").bounds();
        // Keeps the rows of origin mode 2 below the top edge: with extents.y = 5 the counter runs
        // 0 to 3, since k = 4 would put the row at 5, the edge itself.
        if (static_cast<float>(k) >= box.extents.y - 1) k = 0;
    } else if (k >= static_cast<std::int32_t>(n)) {
        k = 0;
    }
    int taken = k;
    k = taken + 1;
    return ring_point(ring_angle(taken, n), static_cast<float>(s) + 2);
}

platform::Vec3 diren_shuxing::chusheng_weizhi_yuanxing(std::int32_t s) {
    int k = slot_counter(s);
    float distance = s == 0 ? 5.0f : static_cast<float>(s) + 1;
    // Uses k - 1 because baifang_weizhi_yunshi leaves the counter one past the position it took.
    // For slot 0 at counter 2 this is angle -90 at distance 5.
    platform::Vec2 q = ring_point(ring_angle(k - 1, ring_count(s)), distance);
    return {q.x, q.y, 0};
}

platform::Vec2 diren_shuxing::baifang_weizhi(const mofa_shuju& r, mofa_shuxing& m, bool no_orbit) {
    int s = attr(r, kSlotAttr);
    if (s < 0 || s >= static_cast<int>(ziji_mofa.size()))
        throw platform::SlotError("diren_shuxing.ziji_mofa[" + std::to_string(s) +
                                  "]: no placement slot");
    auto& q = ziji_mofa[static_cast<std::size_t>(s)];
    platform::Handle<mofa_shuxing> spell = &m;
    int j = -1;
    if (std::find(q.begin(), q.end(), spell) != q.end()) {
        // Walks from the back, so erasing a dead handle shifts only entries already visited.
        for (int i = static_cast<int>(q.size()) - 1; i >= 0; --i) {
            if (!q[static_cast<std::size_t>(i)]) {
                q.erase(q.begin() + i);
                continue;
            }
            if (q[static_cast<std::size_t>(i)] == spell) j = i;
        }
    } else {
        q.push_back(spell);
        j = static_cast<int>(q.size()) - 1;
    }
    float orbit = no_orbit ? 0.0f : mofa_xuanzhuan;
    // Even slots turn with mofa_xuanzhuan and odd slots against it, so neighbouring rings
    // counter-rotate.
    float angle = ring_angle(j, ring_count(s)) + (s % 2 == 0 ? orbit : -orbit);
    return ring_point(angle, static_cast<float>(s) + 2);
}

// Changes no counter: the caller passes index j, and yongbing_int shifts it round the ring.
platform::Vec3 diren_shuxing::chusheng_yuanxing(std::int32_t c, std::int32_t j) const {
    int k = j + yongbing_int;
    float distance = c == 0 ? 2.0f : static_cast<float>(c) * 0.5f;
    platform::Vec2 q = ring_point(ring_angle(k, ring_count(c)), distance);
    return {q.x, q.y, 0};
}

} // namespace survivor
