/*
 * Runs a survival level: it sets up the player and the monster templates, then releases batches of
 * rising tier on a timer. start must come first, because it picks the one template per tier that
 * chuguai_shuju looks up. From then on update raises the tier each period and starts routines that
 * keep spawning until yanchi_guanbi stops them two periods later, so batches overlap. All running
 * batches read the same period clock through jiezou. spawn_one raises the count of living monsters
 * and guai_siwangshu_ lowers it.
 */
#include "survivor/guanka_kaishi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "data/Extensions.h"
#include "data/SlotAccess.h"
#include "data/input_shuxing.h"
#include "data/zhuizong.h"
#include "dungeon/xunlu.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SlotList.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/diren_shuxing.h"
#include "survivor/uimianban.h"

namespace survivor {

platform::Handle<guanka_kaishi> guanka_kaishi::jing;

namespace {

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

data::shezhi_cundang& settings() {
    data::zhuizong& h = hub();
    if (!h.shezhi_cundang)
        throw platform::SlotError("zhuizong.shezhi_cundang: no survivor settings record");
    return *h.shezhi_cundang;
}

// Unit-table columns of a monster row.
constexpr int kTierColumn = 28, kSpawnKind = 29, kAttackMode = 30, kGroupInterval = 31,
              kUnusedColumn = 33, kGroupSize = 38, kInnerInterval = 39;
// Talent entries of the revive and reroll charges.
constexpr int kReviveTalent = 23, kRerollTalent = 24;
// The kill counter's shake on each kill, and the scale it rests at.
constexpr float kKillShake = 0.4f;
const platform::Vec3 kUnitScale{1, 1, 1};

} // namespace

void guanka_kaishi::reflect(platform::Visitor& v) {
    platform::visit(v, "jingtoufanwei", jingtoufanwei);
    platform::visit(v, "chuguaibianyuan", chuguaibianyuan);
    platform::visit(v, "chusheng_dian", chusheng_dian);
    platform::visit(v, "guai_pici_time", guai_pici_time);
    platform::visit(v, "guai_pici_time0", guai_pici_time0);
    platform::visit(v, "guanka_wancheng", guanka_wancheng);
    platform::visit(v, "group", group);
}

// The first instance claims jing; a later one destroys its whole object, not just this component.
void guanka_kaishi::on_created() {
    if (!jing)
        jing = this;
    else
        world().destroy(object());
}

// Valid levels are 0 to 5; any other number returns a default-built entry instead of throwing.
guanka_kaishi::guanka_shezhi guanka_kaishi::guankashezhi(std::int32_t num) {
    static const guanka_shezhi kLevels[6] = {
        {600, 890, {304}, 1.0f},
        {600, 891, {305}, 1.2f},
        {600, 892, {307}, 1.3f},
        {600, 893, {308}, 1.6f},
        {600, 894, {304, 305, 307, 308}, 1.8f},
        {600, 895, {304, 305, 307, 308}, 2.0f},
    };
    if (num >= 0 && num < 6) return kLevels[num];
    return {};
}

// Multiplier for spawn waits, smaller for higher tiers and as the period passes. Tier 2 starts at
// 0.5 / 2 / 0.3 = 0.83 and ends at 0.5 / 2 / 1.3 = 0.19, where the min holds it. Tiers above 10
// count from 1 again, so 12 paces like 2. dengji must be at least 1, since it is a divisor.
float guanka_kaishi::jiezou(std::int32_t dengji, float clock, float period) {
    float divisor = static_cast<float>(dengji > 10 ? dengji - 10 : dengji);
    return 0.5f / divisor / (std::min(clock / period, 1.0f) + 0.3f);
}

void guanka_kaishi::start() {
    data::zhuizong& h = hub();
    data::shezhi_cundang& record = settings();
    uimianban* screens = uimianban::jing.get();
    if (screens != nullptr) screens->text(uimianban::kKillText).set_text("0");
    // Thresholds rise in steps of 200: 200, 400, 600 and so on.
    for (int k = 0; k < kThresholds; ++k) jingyanzhi_paixu.push_back(200LL * (k + 1));
    guai.assign(kTiers, {});
    for (const auto& entry : h.guaiyuzhiti) {
        platform::Object* t = entry.get();
        if (t == nullptr) throw platform::SlotError("zhuizong.guaiyuzhiti: an empty entry");
        const diren_shuxing* unit = t->get_component<diren_shuxing>();
        if (unit == nullptr)
            throw platform::SlotError("zhuizong.guaiyuzhiti '" + t->name() + "': no unit");
        // The tier comes from the monster's row in the unit table, not from its place in
        // guaiyuzhiti; a row with a tier outside the range stops the start.
        std::int16_t tier = h.tables.guai_shuxing_str.int16_at(unit->guai_leixing, kTierColumn);
        if (tier < 0 || tier >= kTiers)
            h.tables.guai_shuxing_str.fail(unit->guai_leixing, kTierColumn,
                                           "a tier outside 0 to 24");
        guai[static_cast<std::size_t>(tier)].push_back(entry);
    }
    for (int t = 0; t < kTiers; ++t) {
        const auto& tier = guai[static_cast<std::size_t>(t)];
        // One template is drawn per tier for the whole level. A tier without monsters borrows from
        // tier 1, so xiaoguai has an entry for every tier and can be indexed by it.
        xiaoguai.push_back(data::Extensions::Random(tier.empty() ? guai[1] : tier));
    }
    platform::Vec3 at = chusheng_dian ? chusheng_dian->position() : object().position();
    chuangjian_juese(at);
    platform::Object& level_unit =
        world().instantiate(data::slot_at(h.yibanyuzhiti, kLevelUnit, "zhuizong", "yibanyuzhiti"),
                            object().position(), platform::Quat::identity());
    if (auto* sprite = level_unit.get_component<platform::SpriteRenderer>())
        sprite->set_enabled(false);
    // The level's own unit stays in the scene with its sprite and unit component switched off;
    // direnziji is empty if the template has no unit.
    direnziji = level_unit.get_component<diren_shuxing>();
    if (direnziji) direnziji->set_enabled(false);
    level_unit.set_layer(data::zhuizong::lay_int_default);
    if (screens != nullptr) screens->rouge_shengcheng();
    // Hands this level's bounds to the camera confiner, which sits on the same object as the
    // impulse source.
    if (platform::ImpulseSource* impulse = h.zhendong_source.get())
        if (auto* confiner = impulse->object().get_component<platform::CameraConfiner>())
            confiner->volume_2d = jingtoufanwei.get();
    for (const std::string& entry : record.xixuegui_tianfu) {
        TalentEntry talent = TalentEntry::parse(entry);
        // A talent of level 3 adds three copies of its record, so its effect scales by repetition;
        // level 0 adds none.
        for (int i = 0; i < talent.level; ++i)
            mofashuju.push_back(h.mofa_fuzhi_num(talent.id, {}, {}));
    }
    // Both charges start full at the talent's level. They must be set before chushihua, which
    // prints them.
    fuhuojihui = TalentEntry::level_at(record.xixuegui_tianfu, kReviveTalent);
    shuaxinjihui = TalentEntry::level_at(record.xixuegui_tianfu, kRerollTalent);
    // chushihua throws without screens, so a level without them skips this step.
    if (screens != nullptr) {
        chushihua();
        screens->jingyan_huoqu(0);
    }
    std::int32_t level = record.guanka_int;
    // True when there is nothing left to unlock: level 5 has no successor here, and otherwise the
    // next level may already be open. update then never calls guanka_jiesuo_.
    guanka_jiesuo_int = level >= 5 || LevelEntry::open_at(record.guanka_shezhi, level + 1);
    guankashezhi_shuxing = guankashezhi(level);
    guaishuju = h.mofa_fuzhi_num(guankashezhi_shuxing.buff, {}, h.play);
}

// Replaces a player that already exists, then points the virtual camera at the new one, which
// would otherwise still follow the old object.
platform::Object& guanka_kaishi::chuangjian_juese(platform::Vec3 weizhi) {
    data::zhuizong& h = hub();
    if (diren_shuxing* old = h.play.get()) world().destroy(old->object());
    platform::Object& player = world().instantiate(h.npc_xunzhao(settings().juese_leixing), weizhi,
                                                   platform::Quat::identity());
    if (dungeon::xunlu* paths = dungeon::xunlu::jing.get())
        if (platform::VirtualCamera* cine = paths->cine.get()) cine->follow = &player;
    return player;
}

void guanka_kaishi::update() {
    float dt = world().clock().delta();
    // Both timers run even while guankakaishi is false, so a full period may already have passed
    // when it turns true and the first batch then starts at once.
    guai_pici_time0 += dt;
    guanka_wancheng0 += dt;
    if (guanka_wancheng0 > guanka_wancheng && !guanka_jiesuo_int) guanka_jiesuo_();
    if (!guankakaishi || guai_pici_time0 <= guai_pici_time) return;
    // Stops rising at kBatches, after which the same top tiers start again every period.
    if (guai_dengji < kBatches) ++guai_dengji;
    std::int32_t tier = guai_dengji;
    // Each batch start fails on its own; the level goes on without it.
    auto begin = [this](std::int32_t t) {
        try {
            chuguai_shuju(t);
        } catch (const std::exception& e) {
            platform::log_error("guanka_kaishi: batch of tier " + std::to_string(t) +
                                " not started: " + e.what());
        }
    };
    begin(tier);
    // From tier 2 on a second batch runs alongside: tier 2 brings 11, tier 3 brings 12. These are
    // the tiers above 9 that get the extra routine in spawn_one.
    if (tier >= 2) begin(tier + 9);
    // Batches still running from the last period read this clock too, so their waits lengthen
    // again after the reset.
    guai_pici_time0 = 0;
}

// Looks up the template and its table row before any routine starts, so a bad tier or row throws
// to update's handler and no half-started batch is left behind.
void guanka_kaishi::chuguai_shuju(std::int32_t dengji) {
    if (dengji < 0 || dengji >= static_cast<std::int32_t>(xiaoguai.size()))
        throw platform::SlotError("guanka_kaishi.xiaoguai[" + std::to_string(dengji) +
                                  "]: no tier template");
    platform::Object& g = data::slot_at(xiaoguai, dengji, "guanka_kaishi", "xiaoguai");
    const diren_shuxing* unit = g.get_component<diren_shuxing>();
    if (unit == nullptr) throw platform::SlotError("monster template '" + g.name() + "': no unit");
    const data::Table& t = hub().tables.guai_shuxing_str;
    int row = unit->guai_leixing;
    std::int32_t spawn_kind = t.int16_at(row, kSpawnKind);
    std::int32_t attack_mode = t.int16_at(row, kAttackMode);
    float group_interval = t.real_at(row, kGroupInterval);
    (void)t.int16_at(row, kUnusedColumn);
    std::int32_t group_size = t.int16_at(row, kGroupSize);
    float inner_interval = t.real_at(row, kInnerInterval);
    platform::RoutineHandle batch = start_routine(guai_yuzhiti_yanchi(
        dengji, &g, spawn_kind, attack_mode, group_size, group_interval, inner_interval));
    // The batch loop has no end of its own; this second routine holds its handle and stops it.
    start_routine(yanchi_guanbi(batch));
    pici_jilu.push_back(dengji);
}

// Spawns groups in an endless loop. The template is held as a handle and checked before every
// spawn, because it could disappear during a wait. With cd = 6 in tier 2, the wait before a group
// falls from about 5 seconds early in the period to about 1.2 at its end.
platform::Routine
guanka_kaishi::guai_yuzhiti_yanchi(std::int32_t dengji, platform::Handle<platform::Object> guai,
                                   std::int32_t chusheng_weizhi, std::int32_t gongji_dian,
                                   std::int32_t shu_liang, float cd, float tuanti_jiange) {
    for (;;) {
        co_await platform::WaitSeconds{cd * jiezou(dengji, guai_pici_time0, guai_pici_time)};
        // Only offsets are drawn for the group; spawn_one adds the centre at each spawn, so a
        // group spread over time follows a moving centre.
        std::vector<platform::Vec3> offsets =
            hub().shengcheng_guai_weizhi(shu_liang, chusheng_weizhi);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            platform::Object* g = guai.get();
            if (g == nullptr)
                throw platform::SlotError("guanka_kaishi: the batch template is gone");
            spawn_one(*g, dengji, gongji_dian, {offsets[i].x, offsets[i].y});
            // No inner wait after the last member, since the group wait at the top of the loop
            // follows directly.
            if (i + 1 < offsets.size())
                co_await platform::WaitSeconds{tuanti_jiange *
                                               jiezou(dengji, guai_pici_time0, guai_pici_time)};
        }
    }
}

void guanka_kaishi::spawn_one(const platform::Object& g, std::int32_t dengji,
                              std::int32_t gongji_dian, platform::Vec2 o) {
    data::zhuizong& h = hub();
    platform::Vec3 centre = h.shijie_zhongxin();
    platform::Vec2 truncated{std::trunc(centre.x), std::trunc(centre.y)};
    // Dropping dead handles first means the front of the list is the oldest living monster, which
    // is why it is used below without a null check.
    guai_yuzhiti_zongshu.erase(std::remove_if(guai_yuzhiti_zongshu.begin(),
                                              guai_yuzhiti_zongshu.end(),
                                              [](const auto& u) { return !u; }),
                               guai_yuzhiti_zongshu.end());
    // Counted before the limit test, so the total compared with kMaxAlive includes the monster
    // about to be made.
    ++guai_zongshu_;
    if (uimianban* screens = uimianban::jing.get())
        screens->text(uimianban::kAliveText).set_text(std::to_string(guai_zongshu_));
    platform::Vec2 q = truncated + o;
    if (guai_zongshu_ > kMaxAlive && !guai_yuzhiti_zongshu.empty()) {
        // Make room: the oldest listed monster goes without a crystal or a kill.
        diren_shuxing* oldest = guai_yuzhiti_zongshu.front().get();
        // The newcomer takes the place of the one it displaces, so the position is read before
        // manyuan_zibaoren is called.
        if (const auto* c = oldest->object().get_component<platform::Collider2D>()) {
            platform::Vec3 b = c->bounds().center;
            q = {b.x, b.y};
        } else {
            platform::Vec3 p = oldest->object().position();
            q = {p.x, p.y};
        }
        oldest->manyuan_zibaoren();
    }
    platform::BoxCollider2D* edge = chuguaibianyuan.get();
    if (edge == nullptr) throw platform::SlotError("guanka_kaishi.chuguaibianyuan: no box");
    // Pulls the spawn point to the box: a point outside it moves to the nearest point on its edge.
    platform::Vec2 s = edge->closest_point(q);
    platform::Object& made = world().instantiate(g, {s.x, s.y, 0}, platform::Quat::identity());
    diren_shuxing* unit = made.get_component<diren_shuxing>();
    if (unit == nullptr) return;
    guai_yuzhiti_zongshu.push_back(unit);
    // Passes the tier less 10, so 10 gives 0 and 12 gives 2.
    if (dengji > 9) unit->start_routine(unit->baoxiang_jibie_yanchi(dengji - 10));
    if (gongji_dian == 1) {
        // The goal lies on the far side of the centre at five times the offset: centre (10, 3)
        // with o = (4, 0) gives (-10, 3), so the monster's path leads across the middle. Mode 0
        // takes the player's collider as target instead, and other modes set neither.
        unit->gongjiweizhi = {truncated.x - 5 * o.x, truncated.y - 5 * o.y};
        unit->start_routine(unit->yanchi_zibaoren());
    } else if (gongji_dian == 0) {
        if (diren_shuxing* player = h.play.get())
            unit->mubiao_tra = player->object().get_component<platform::Collider2D>();
    }
}

platform::Routine guanka_kaishi::yanchi_guanbi(platform::RoutineHandle yanchi) {
    // Two periods, while update starts new batches every period, so a batch overlaps its
    // successor.
    co_await platform::WaitSeconds{2 * guai_pici_time};
    stop_routine(yanchi);
}

void guanka_kaishi::chushihua() {
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    const std::vector<std::string>& talents = settings().xixuegui_tianfu;
    // Shows charges left against the talent's level, such as 1/2 after one of two revives is used.
    screens->text(uimianban::kReviveText)
        .set_text(std::to_string(fuhuojihui) + "/" +
                  std::to_string(TalentEntry::level_at(talents, kReviveTalent)));
    screens->text(uimianban::kRerollText)
        .set_text(hub().fanyi_text(uimianban::kRerollText) + std::to_string(shuaxinjihui) + "/" +
                  std::to_string(TalentEntry::level_at(talents, kRerollTalent)));
    world().destroy_children(screens->slot(uimianban::kSpellIcons));
    world().destroy_children(screens->slot(uimianban::kPassiveIcons));
}

void guanka_kaishi::guai_siwangshu_() {
    uimianban* screens = uimianban::jing.get();
    platform::Label* kills = screens ? &screens->text(uimianban::kKillText) : nullptr;
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    if (kills) {
        // A kill during the last one's shake starts the shake again from the rest scale.
        tweens.kill(&kills->object());
        kills->object().set_local_scale(kUnitScale);
    }
    // The counters change even without screens; only the label and its shake depend on them.
    ++guai_siwangshu;
    --guai_zongshu_;
    if (!kills) return;
    kills->set_text(std::to_string(guai_siwangshu));
    // The label may be destroyed while it shakes, so the callback holds a handle and not a
    // pointer.
    platform::Handle<platform::Object> shaken = &kills->object();
    platform::tween_shake_scale(tweens, kills->object(), shake_random_, kKillShake, 1, 10, 90, true)
        .on_complete([shaken] {
            if (platform::Object* o = shaken.get()) o->set_local_scale(kUnitScale);
        });
}

void guanka_kaishi::fangxiang(platform::Vec2 weizhi) {
    if (data::input_shuxing* input = data::input_shuxing::jing.get()) input->fangxiang = weizhi;
}

void guanka_kaishi::guanka_jiesuo_() {
    data::shezhi_cundang& record = settings();
    std::int32_t next = record.guanka_int + 1;
    LevelEntry::kaiqi(record.guanka_shezhi, next);
    // Setting the flag keeps update from unlocking again on the next frame. The save comes last,
    // so it is made after the next level has been opened in the record.
    guanka_jiesuo_int = true;
    hub().shezhi_cundang_baocun();
}

} // namespace survivor
