/*
 * Keeps a list of timed spell records and folds each one into the fields of a single unit.
 * buff_zhixing lists and applies a record, update ticks it by buff_time1 and expires it by
 * buff_time0, and buff_haiyuan undoes it. Applying and reverting share change_stats with opposite
 * signs, so the stat attributes of a record must not change while it is listed. Damage goes
 * through beida, which can end the unit and empty the list, so the steps after it check the handle
 * or the list again.
 */
#include "survivor/guai_gongji_buff.h"

#include <algorithm>
#include <cmath>

#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"

namespace survivor {

namespace {

// Record attributes the holder reads.
constexpr int kDeathArea = 17;
constexpr int kDuration = 40;
// Attributes 41, 49 and 50 deal damage on arrival, 50 and 51 on each tick; 50 therefore does both.
constexpr int kOnce = 41, kOnceToo = 49, kOnceAndTick = 50, kTick = 51;
// Compared after truncation, so 1 keeps the record for good while 0.5 still lets it expire.
constexpr int kNeverEnds = 55;
constexpr int kTemplate = 59;
constexpr int kPickUp = 66;
constexpr int kKnockBack = 77;
constexpr int kFirstHitArea = 78, kVanishArea = 80;
constexpr float kKnockBackSpeed = 5; // units per second of a knock-back tween
constexpr float kRingScale = 6;      // aura ring start size per aura factor
constexpr float kStill = 0.00001f;

// Stat attributes that add to a real field.
struct RealStat {
    int index;
    float diren_shuxing::*field;
};
constexpr RealStat kRealStats[] = {
    {43, &diren_shuxing::yidongsudu_baifenbi},
    {44, &diren_shuxing::gongjisudu_baifenbi},
    {45, &diren_shuxing::yuansu_shanghai},
    {46, &diren_shuxing::shanghai_baifenbi},
    {48, &diren_shuxing::yi_shang},
    {52, &diren_shuxing::baojishanghai},
    {53, &diren_shuxing::baojigailv},
    {56, &diren_shuxing::shengming_baifenbi},
    {57, &diren_shuxing::shengminghuifu},
    {58, &diren_shuxing::shanbi_lv},
    {61, &diren_shuxing::chixushijian_baifenbi},
    {62, &diren_shuxing::gongjifanwei_baifenbi},
    {63, &diren_shuxing::cd_baifenbi},
    {65, &diren_shuxing::feishesudu_baifenbi},
    {67, &diren_shuxing::xingyun},
    {68, &diren_shuxing::jingyan_baifenbi},
    {69, &diren_shuxing::zhaohuanwu_shanghai},
    {70, &diren_shuxing::wuli_shanghai},
    {79, &diren_shuxing::mozhidanwei_fanwei},
    {81, &diren_shuxing::gongjicishu_fanwei},
    {82, &diren_shuxing::zengshang},
};
// Stat attributes that add their value truncated to an integer field.
struct IntStat {
    int index;
    std::int32_t diren_shuxing::*field;
};
constexpr IntStat kIntStats[] = {
    {54, &diren_shuxing::hujia},
    {64, &diren_shuxing::fasheshuliang},
    {71, &diren_shuxing::guanchuan},
    {72, &diren_shuxing::fantan_shuliang},
};
// Square-root areas: applying v gives sqrt(a^2 + v^2), reverting sqrt(max(a^2 - v^2, 0)).
struct AreaStat {
    int index;
    float diren_shuxing::*field;
};
constexpr AreaStat kAreaStats[] = {
    {kFirstHitArea, &diren_shuxing::diyigedanwei_fanwei},
    {kVanishArea, &diren_shuxing::xiaoshi_fanwei},
};
// The damage-falloff stat: a real field that takes its value truncated.
constexpr int kFalloff = 83;

platform::Vec2 centre_of(const diren_shuxing& u) {
    return u.zhongxin();
}

} // namespace

void guai_gongji_buff::start() {
    if (!gshuxing) gshuxing = object().get_component<diren_shuxing>();
}

// The record is listed before it is applied, so a death caused by its instant damage already finds
// it in buffshuju. There is no duplicate check: the same record passed twice changes the stats
// twice, and both listings share one buff_time0.
void guai_gongji_buff::buff_zhixing(const std::shared_ptr<mofa_shuju>& r) {
    if (!r) return;
    buffshuju.push_back(r);
    buff_fadong_yicixing_buchong(*r);
}

void guai_gongji_buff::size_ring() {
    diren_shuxing* u = gshuxing.get();
    platform::Object* ring = u != nullptr ? u->quanquan.get() : nullptr;
    if (ring == nullptr) return;
    if (platform::ParticleSystem* ps = platform::main_particle_system(*ring)) {
        // An aura factor of 1.5 gives a start size of 9.
        ps->main().start_size = u->gongjifanwei_baifenbi_zengjia() * kRingScale;
        ps->play();
    }
}

void guai_gongji_buff::buff_fadong_yicixing_buchong(mofa_shuju& r) {
    // Starts the duration. buff_time1 stays as the record brought it, so the first tick may come
    // as early as the next update.
    r.buff_time0 = world().clock().now();
    diren_shuxing* u = gshuxing.get();
    if (u == nullptr) return;
    // Each beida below can end the unit, so the handle is tested before every hit and again before
    // the stats are touched.
    platform::Handle<diren_shuxing> unit = u;
    size_ring();
    for (int i : {kOnce, kOnceToo, kOnceAndTick}) {
        float amount = r.at(i);
        if (amount != 0 && unit) unit->beida(amount, r.dirensshuxing.get(), {});
    }
    if (!unit) return;
    change_stats(r, 1);
    // The attribute is the distance to push, directly away from the player. With the player at (0,
    // 0), the unit's centre at (3, 4) and v = 5, the direction is (0.6, 0.8) and the shift (3, 4),
    // taking 5 / 5 = 1 second.
    if (float v = r.at(kKnockBack); v != 0) {
        platform::Vec2 from{};
        if (const data::zhuizong* h = data::zhuizong::jing.get())
            if (const diren_shuxing* p = h->play.get()) from = centre_of(*p);
        platform::Vec2 c = centre_of(*unit);
        platform::Vec2 d{c.x - from.x, c.y - from.y};
        float len = std::hypot(d.x, d.y);
        d = len <= kStill ? platform::Vec2{} : platform::Vec2{d.x / len, d.y / len};
        platform::Vec3 to = object().position() + platform::Vec3{d.x * v, d.y * v, 0};
        platform::tween_move(world().system<platform::TweenSystem>().tweens(), unit->object(), to,
                             v / kKnockBackSpeed);
    }
    // Runs again because the stat changes may have altered the aura factor.
    size_ring();
}

// Adds the record's stats for sign 1 and takes them away for sign -1. It dereferences gshuxing
// unchecked, so callers must make sure the unit is alive.
void guai_gongji_buff::change_stats(const mofa_shuju& r, float sign) {
    diren_shuxing& u = *gshuxing.get();
    for (const RealStat& s : kRealStats)
        if (float v = r.at(s.index); v != 0) u.*s.field += sign * v;
    for (const IntStat& s : kIntStats)
        if (float v = r.at(s.index); v != 0)
            u.*s.field += static_cast<std::int32_t>(sign) * static_cast<std::int32_t>(v);
    if (float v = r.at(kPickUp); v != 0) u.shiqu_fanwei(sign * v);
    for (const AreaStat& s : kAreaStats) {
        float v = r.at(s.index);
        if (v == 0) continue;
        float a = u.*s.field;
        // Areas combine by their squares: 3 with v = 4 becomes 5, and reverting gives sqrt(25 -
        // 16) = 3 again.
        u.*s.field = std::sqrt(std::max(a * a + sign * v * v, 0.0f));
    }
    if (float v = r.at(kFalloff); v != 0) u.shuaibian += sign * std::trunc(v);
}

void guai_gongji_buff::buff_chixu(mofa_shuju& r) {
    for (int i : {kTick, kOnceAndTick}) {
        // Fetched anew for each attribute, because the first hit may end the unit.
        diren_shuxing* u = gshuxing.get();
        if (u == nullptr) return;
        if (float amount = r.at(i); amount != 0) u->beida(amount, r.dirensshuxing.get(), {});
    }
}

void guai_gongji_buff::update() {
    float now = world().clock().now();
    // Runs backwards because an expired record is erased on the way.
    for (std::size_t i = buffshuju.size(); i-- > 0;) {
        if (i >= buffshuju.size()) {
            // A tick's damage ended the unit's life and its death emptied the list.
            if (buffshuju.empty()) return;
            i = buffshuju.size() - 1;
        }
        // A copy of the pointer keeps the record alive when its own tick empties the list.
        std::shared_ptr<mofa_shuju> r = buffshuju[i];
        // The tick time is set to now, not advanced by buff_time, so a gap of 3 seconds yields one
        // tick, not three.
        if (now - r->buff_time1 > buff_time) {
            r->buff_time1 = now;
            buff_chixu(*r);
            if (buffshuju.empty()) return;
            // The tick changed the list and another record now stands at i, so the expiry test for
            // r is skipped.
            if (i >= buffshuju.size() || buffshuju[i] != r) continue;
        }
        if (static_cast<int>(std::trunc(r->at(kNeverEnds))) == 0 &&
            now - r->buff_time0 > r->at(kDuration))
            buff_haiyuan(r);
    }
}

// Stats are reverted without looking in the list first, so call this once per application.
// buff_jieshu passes a reference to the list's own last element, so r must not be used after the
// erase.
void guai_gongji_buff::buff_haiyuan(const std::shared_ptr<mofa_shuju>& r) {
    if (!r) return;
    if (gshuxing) change_stats(*r, -1);
    auto it = std::find(buffshuju.begin(), buffshuju.end(), r);
    if (it != buffshuju.end()) buffshuju.erase(it);
}

void guai_gongji_buff::buff_jieshu() {
    while (!buffshuju.empty()) buff_haiyuan(buffshuju.back());
}

void guai_gongji_buff::quanti_haiyuan() {
    buff_jieshu();
}

void guai_gongji_buff::siwang_mofa() {
    // Works on a copy, so casting an area cannot disturb the loop if it changes buffshuju. The
    // records are reverted only after all areas are cast.
    std::vector<std::shared_ptr<mofa_shuju>> records = buffshuju;
    for (std::size_t i = records.size(); i-- > 0;) {
        const mofa_shuju& r = *records[i];
        float area = r.at(kDeathArea);
        if (area <= 0) continue;
        data::zhuizong* h = data::zhuizong::jing.get();
        if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
        fanwei_shanghai(h->mofa_fuzhi_num(static_cast<std::int32_t>(area), {}, r.dirensshuxing));
    }
    buff_jieshu();
}

void guai_gongji_buff::fanwei_shanghai(const std::shared_ptr<mofa_shuju>& a) {
    if (!a) return;
    // The attribute is an index into fanwei_yuzhiti; 0 or less means the record has no area to
    // cast.
    int i = static_cast<int>(std::trunc(a->at(kTemplate)));
    if (i <= 0) return;
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    const diren_shuxing* u = gshuxing.get();
    platform::Vec2 c =
        u != nullptr ? centre_of(*u) : platform::Vec2{object().position().x, object().position().y};
    platform::Vec3 at{c.x, c.y, 0};
    // The area goes on the weapon layer of the holder's side: monster weapons for a unit on the
    // monster layer, player weapons for any other.
    std::int32_t layer = object().layer() == data::zhuizong::lay_int_guai
                             ? data::zhuizong::lay_int_guai_wuqi
                             : data::zhuizong::lay_int_play_wuqi;
    platform::Object& area = data::slot_at(h->fanwei_yuzhiti, i, "zhuizong", "fanwei_yuzhiti");
    h->mofa_zhizao(area, at, layer, a->dirensshuxing.get(), nullptr, at, a);
}

} // namespace survivor
