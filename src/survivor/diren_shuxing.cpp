/*
 * Runs one fighting unit, whose kind in guai_npc_shuxing decides its part in each step: 0 walks by
 * path agent, 1 is the player, 2 and 3 follow and strike, 4 and 5 strike without moving here.
 * start() loads the table row, then sets up components and the parts a kind needs. Per frame,
 * update() heals and works out the stop factor, chooses attacks and hands followers their places,
 * then moves; the regular target search comes last, so its finds serve the next frame. Clock
 * stamps, mubiao_tra and keyi_yidong_bool tie these steps together.
 */
#include "survivor/diren_shuxing.h"

#include <algorithm>
#include <cmath>

#include "data/Extensions.h"
#include "data/SlotAccess.h"
#include "data/input_shuxing.h"
#include "data/xuetiao_shuxing.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_wuqi.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/mofa_shuxing.h"

namespace survivor {

namespace {

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

constexpr float kFloor = 0.2f;        // least speed and attack-speed factor
constexpr float kStill = 0.00001f;    // a direction this short counts as none
constexpr float kMoving = 0.2f;       // a velocity component above this counts as moving
constexpr float kClose = 0.1f;        // "there" allowance of followers and ghosts
constexpr float kFade = 0.15f;        // clip cross-fade, seconds
constexpr float kOrbitSpeed = 60;     // degrees per second
constexpr float kGhostRing = 4;       // ghost ring radius
constexpr float kBarRaise = 0.3f;     // health bar above the collider
constexpr int kHealthBar = 15;        // general template of the health bar
constexpr float kRunAcrossDelay = 5;  // seconds before a run-across monster chases
constexpr float kAltarSearchCd = 1;   // search interval of altar bodies
constexpr float kOutlineDelay = 0.8f; // an elite's outline appears this late

} // namespace

// The strings are the keys handed to the visitor, separate from the C++ names, so renaming a field
// must leave its string alone. Stats that peibiao() reads from the table are not visited here,
// except guai_npc_shuxing, which a non-zero guai_leixing overwrites.
void diren_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "idle", idle);
    visit(v, "run", run);
    visit(v, "attack", attack);
    visit(v, "die", die);
    visit(v, "guai_npc_shuxing", guai_npc_shuxing);
    visit(v, "guai_leixing", guai_leixing);
    visit(v, "tupian_fanzhuan", tupian_fanzhuan);
    visit(v, "xiaojian", xiaojian);
    visit(v, "xuetiao_", xuetiao_);
    visit(v, "zhiliao_", zhiliao_);
    visit(v, "baoji_", baoji_);
    visit(v, "shiqufanwei_", shiqufanwei_);
    visit(v, "wuqigongji_weizhi", wuqigongji_weizhi);
    visit(v, "wuqi", wuqi);
}

// The point that distances, trail points and the health bar are measured from: the centre of the
// collider, or the object's own position while `col` is empty, as it is before start() fills it.
platform::Vec2 diren_shuxing::zhongxin() const {
    if (const platform::Collider2D* c = col.get()) {
        platform::Vec3 b = c->bounds().center;
        return {b.x, b.y};
    }
    platform::Vec3 p = object().position();
    return {p.x, p.y};
}

// guai_leixing is the table row; row 0 means no table, and the fields keep the values they already
// have. Column 12 replaces guai_npc_shuxing, so the snapshot test further down sees the kind from
// the table.
void diren_shuxing::peibiao() {
    if (guai_leixing == 0) return;
    const data::Table& t = hub().tables.guai_shuxing_str;
    const int r = guai_leixing;
    yuansu_shanghai = t.real_at(r, 1);
    yuanshi_shengming = t.real_at(r, 2);
    gongji_jiange = t.real_at(r, 3);
    yidong_sudu = t.real_at(r, 4);
    shanbi_lv = t.real_at(r, 5);
    yi_shang = t.real_at(r, 6);
    shanghai_baifenbi = t.real_at(r, 7);
    gongjisudu_baifenbi = t.real_at(r, 8);
    shengming_baifenbi = t.real_at(r, 9);
    yidongsudu_baifenbi = t.real_at(r, 10);
    shengminghuifu = t.real_at(r, 11);
    guai_npc_shuxing = t.int16_at(r, 12);
    chixushijian_baifenbi = t.real_at(r, 13);
    baojigailv = t.real_at(r, 14);
    baojishanghai = t.real_at(r, 15);
    gongjifanwei_baifenbi = t.real_at(r, 16);
    cd_baifenbi = t.real_at(r, 17);
    fasheshuliang = t.int16_at(r, 18);
    feishesudu_baifenbi = t.real_at(r, 19);
    shiqufanwei_baifenbi = t.real_at(r, 20);
    xingyun = t.int16_at(r, 21);
    jingyan_baifenbi = t.real_at(r, 22);
    xunzhaomubiao_float = t.real_at(r, 23);
    zhaohuanwu_shanghai = t.real_at(r, 24);
    wuli_shanghai = t.real_at(r, 25);
    xiaojian_jineng_shuxing = t.int16_at(r, 26);
    guai_dengji = t.int16_at(r, 28);
    guai_siwangchufa = t.int16_at(r, 33);
    yuansu_shanghai_bili = t.real_at(r, 34);
    wuli_shanghai_bili = t.real_at(r, 35);
    zhaohuanwu_shanghai_bili = t.real_at(r, 36);
    hujia = t.int16_at(r, 37);
    jitan_duixiang = t.int16_at(r, 43);
    // Without a player the table values stand. The attack interval, base speed, search radius and
    // jitan_duixiang are not in the copy, so a summon keeps its own row's values for these while
    // the percentages come from the player.
    const diren_shuxing* p = player_.get();
    if (guai_npc_shuxing < 2 || guai_npc_shuxing > 6 || p == nullptr) return;
    // Summons take a snapshot of their player's stats when they start.
    zhaohuanwu_shanghai = p->zhaohuanwu_shanghai;
    yuansu_shanghai = p->yuansu_shanghai;
    wuli_shanghai = p->wuli_shanghai;
    yuanshi_shengming = p->yuanshi_shengming;
    yidongsudu_baifenbi = p->yidongsudu_baifenbi;
    shanghai_baifenbi = p->shanghai_baifenbi;
    gongjisudu_baifenbi = p->gongjisudu_baifenbi;
    shengming_baifenbi = p->shengming_baifenbi;
    shengminghuifu = p->shengminghuifu;
    chixushijian_baifenbi = p->chixushijian_baifenbi;
    shanbi_lv = p->shanbi_lv;
    yi_shang = p->yi_shang;
    baojigailv = p->baojigailv;
    baojishanghai = p->baojishanghai;
    gongjifanwei_baifenbi = p->gongjifanwei_baifenbi;
    cd_baifenbi = p->cd_baifenbi;
    fasheshuliang = p->fasheshuliang;
    feishesudu_baifenbi = p->feishesudu_baifenbi;
    shiqufanwei_baifenbi = p->shiqufanwei_baifenbi;
    xingyun = p->xingyun;
    jingyan_baifenbi = p->jingyan_baifenbi;
    guai_siwangchufa = p->guai_siwangchufa;
    hujia = p->hujia;
    guai_dengji = p->guai_dengji;
    yuansu_shanghai_bili = p->yuansu_shanghai_bili;
    zhaohuanwu_shanghai_bili = p->zhaohuanwu_shanghai_bili;
    wuli_shanghai_bili = p->wuli_shanghai_bili;
    diyigedanwei_fanwei = p->diyigedanwei_fanwei;
}

void diren_shuxing::start() {
    // Must come first: it settles guai_npc_shuxing, which the branches below test, and the base
    // health that the next line copies.
    peibiao();
    dangqian_shengmingzhi = yuanshi_shengming;
    for (auto* s : object().get_components_in_children<platform::SpriteRenderer>(false)) {
        sprite.push_back(s);
        materials.push_back(s->material());
    }
    col = object().get_component<platform::Collider2D>();
    aipath = object().get_component<platform::PathAgent>();
    bofangqi = object().get_component<platform::ClipPlayer>();
    capp = object().get_component<platform::CapsuleCollider2D>();
    place_pickups();
    platform::Vec3 p = object().position();
    // Start time and position together tell apart units that start in the same frame at different
    // places.
    weiyima = platform::shortest_text(world().clock().now()) + platform::vector_text(p);
    data::zhuizong& h = hub();
    if (guai_npc_shuxing == 1) {
        h.play = this;
        take_level_buffs();
        fangzhi_jitan();
        rouge_zhixing_time.assign(kSpellIds, -99999.0f);
        platform::Object& bar_template =
            data::slot_at(h.yibanyuzhiti, kHealthBar, "zhuizong", "yibanyuzhiti");
        platform::Vec2 c = zhongxin();
        float raise = col ? col->bounds().size().y + kBarRaise : kBarRaise;
        platform::Object& bar =
            world().instantiate(bar_template, {c.x, c.y + raise, 0}, platform::Quat::identity());
        shengming_xuetiao = bar.get_component<data::xuetiao_shuxing>();
    } else {
        xunzhaomubiao_cd = kAltarSearchCd;
        if (platform::PathAgent* agent = aipath.get(); agent != nullptr && capp) {
            agent->settings().radius = capp->size.x / 2;
            agent->settings().height = capp->size.y / 2;
        }
        // These two kinds search every 0.3 s instead of every second, and their weapon's collider
        // starts switched off.
        if (guai_npc_shuxing == 2 || guai_npc_shuxing == 3) {
            xunzhaomubiao_cd = 0.3f;
            if (diren_wuqi* w = wuqi.get())
                if (auto* c = w->object().get_component<platform::Collider2D>())
                    c->set_enabled(false);
        }
        if (guai_npc_shuxing == 0) {
            take_level_buffs();
            if (platform::PathAgent* agent = aipath.get()) {
                agent->settings().max_speed = xunlu_sudu;
                yidong_zhuangtai();
                yuanshi_jiasudu = agent->velocity();
            }
        }
    }
    ziji_mofa.assign(kSlots, {});
    baifang_weizhi_yunshi_int.assign(kSlots, 0);
    wuqi_lay = object().layer() == data::zhuizong::lay_int_guai ? data::zhuizong::lay_int_guai_wuqi
                                                                : data::zhuizong::lay_int_play_wuqi;
    arm_weapon();
    platform::Vec2 c = zhongxin();
    chusheng_gongjiweizhi.assign(2, {c.x, c.y, 0});
    yidong_donghua(donghua_cli(1));
    sortingorder_();
    // Kinds 4 to 6 lose their sprite and collider, but the `col` handle stays set, so the `!col`
    // test in update() does not stop them. Kind 6 gets no circle, and update() gives it neither
    // attack, movement nor search.
    if (guai_npc_shuxing >= 4 && guai_npc_shuxing <= 6) {
        if (auto* s = object().get_component<platform::SpriteRenderer>()) s->set_enabled(false);
        if (platform::Collider2D* own = col.get()) own->set_enabled(false);
        if (guai_npc_shuxing != 6) {
            platform::Vec2 at = zhongxin();
            quanquan = &h.quanquan_yuzhiti({at.x, at.y, 0}, gongjifanwei_baifenbi_zengjia() * 6);
        }
    }
}

float diren_shuxing::yidong_shuaxin() const {
    return std::max(kFloor, yidongsudu_baifenbi);
}

// Seconds between attacks. The floor keeps the divisor above zero: an interval of 2 with a factor
// of 0.1 is divided by 0.2 and gives 10 s, while a factor of 2 gives 1 s.
float diren_shuxing::gongsu_shuaxin() const {
    return gongji_jiange / std::max(kFloor, gongjisudu_baifenbi);
}

float diren_shuxing::gongjifanwei_baifenbi_zengjia() const {
    return chixushijian_baifenbi + yidongsudu_baifenbi - 1;
}

// A smaller y gives a larger order, so units lower down sort above those behind them. The cast
// drops the fraction: y = 12.7 gives -12 and y = -3.9 gives 3. It has to be repeated after
// movement, as yidong_zhuangtai() does.
void diren_shuxing::sortingorder_() {
    auto order = -static_cast<std::int32_t>(object().position().y);
    for (const auto& s : sprite)
        if (platform::SpriteRenderer* r = s.get()) r->sorting_order = order;
}

// 0 is idle, 1 run, 2 attack, 3 die. Other numbers, and 3 with an empty die list, fall back to
// idle. The result is null when the chosen list is empty, and callers must allow for that.
const platform::ClipEntry* diren_shuxing::donghua_cli(int n) const {
    const std::vector<platform::ClipEntry>* list = &idle;
    if (n == 1) list = &run;
    if (n == 2) list = &attack;
    if (n == 3 && !die.empty()) list = &die;
    return list->empty() ? nullptr : &list->front();
}

// Starts a movement clip unless an attack holds the unit: while keyi_yidong_bool is false the
// attack clip would otherwise be faded out by the next moving frame. The is_playing test keeps the
// per-frame calls from restarting the same clip.
void diren_shuxing::yidong_donghua(const platform::ClipEntry* clip) {
    platform::ClipPlayer* player = bofangqi.get();
    if (clip == nullptr || player == nullptr || guai_npc_shuxing == 2 || !keyi_yidong_bool) return;
    if (player->is_playing(0, *clip)) return;
    player->play(*clip, 0, platform::Fade::seconds(kFade));
}

void diren_shuxing::keyi_yidong() {
    keyi_yidong_bool = true;
}

// xunzhao_mubiao() passes the result on as a layer mask, so these constants are not
// interchangeable with the lay_int_ ones that start() compares with an object's layer.
std::int32_t diren_shuxing::wanjia_guai_zidan_lay(std::int32_t n) {
    if (n == 0) return data::zhuizong::lay_guai;
    if (n == 1) return data::zhuizong::lay_play;
    if (n == 2) return data::zhuizong::lay_playwuqi;
    return data::zhuizong::lay_guaiwuqi;
}

void diren_shuxing::xunzhao_mubiao() {
    xunzhaomubiao.clear();
    auto& physics = world().system<platform::Physics2D>();
    for (platform::Collider2D* c :
         physics.overlap_circle(zhongxin(), xunzhaomubiao_float,
                                static_cast<unsigned>(wanjia_guai_zidan_lay(jitan_duixiang))))
        xunzhaomubiao.push_back(c);
}

// Refreshes the candidate list when the interval has run out. A unit other than the player that
// still has a target skips the search without moving the time stamp, so once the target is gone
// the next call can search straight away.
void diren_shuxing::xunzhaomubiao_zhixing() {
    float now = world().clock().now();
    if (now - xunzhaomubiao_cd0 <= xunzhaomubiao_cd) return;
    if (mubiao_tra && guai_npc_shuxing != 1) return;
    xunzhaomubiao.erase(std::remove_if(xunzhaomubiao.begin(), xunzhaomubiao.end(),
                                       [](const auto& c) { return !c; }),
                        xunzhaomubiao.end());
    xunzhao_mubiao();
    xunzhaomubiao_cd0 = now;
}

// The order matters: shengminghuifu_fangfa() sets the stop factor that movement multiplies by, and
// for a dead unit the 0 written here must come after it. leixing_fenpei() runs before movement so
// that new follower places and a fresh attack lock count in the same frame.
void diren_shuxing::update() {
    shengminghuifu_fangfa();
    if (siwang_bool || !col) {
        tingzhi_yidong = 0;
        return;
    }
    fanwei_shuxing();
    leixing_fenpei();
    if (guai_npc_shuxing >= 0 && guai_npc_shuxing <= 3) yidong_zhuangtai();
    if (guai_npc_shuxing >= 1 && guai_npc_shuxing <= 5) xunzhaomubiao_zhixing();
}

void diren_shuxing::shengminghuifu_fangfa() {
    float now = world().clock().now();
    if (data::xuetiao_shuxing* bar = shengming_xuetiao.get()) {
        platform::Vec2 c = zhongxin();
        // Measured from the centre, with the full collider height added: a collider 2 tall puts
        // the bar 2.3 above its centre.
        float raise = col ? col->bounds().size().y + kBarRaise : kBarRaise;
        bar->object().set_position({c.x, c.y + raise, 0});
    }
    // Heals in steps, once more than `miaoshu` seconds have passed since the last one. The cap is
    // base health times its factor: 100 with a factor of 1.5 stops at 150.
    if (now - miaoshu0 > miaoshu) {
        miaoshu0 = now;
        dangqian_shengmingzhi = std::min(dangqian_shengmingzhi + shengminghuifu,
                                         yuanshi_shengming * shengming_baifenbi);
    }
    // 0 while the delay begun at zhanli_yanchi0 is running, 1 afterwards. Movement speed is
    // multiplied by it, so 0 holds the unit in place without touching its speed stats.
    tingzhi_yidong = now - zhanli_yanchi0 < zhanli_yanchi ? 0.0f : 1.0f;
}

// Applies the same cap as the timed healing, so the two must change together; a surplus is lost.
void diren_shuxing::shengming_huifu(float amount) {
    dangqian_shengmingzhi =
        std::min(dangqian_shengmingzhi + amount, yuanshi_shengming * shengming_baifenbi);
}

// A chance of 1.3 comes out as 0.9. The stored stat keeps its full value, so later reductions are
// taken from 1.3.
float diren_shuxing::baojigailv_quzhi() const {
    return std::min(baojigailv, 0.9f);
}

void diren_shuxing::xuanyun(float t) {
    if (xuanyun_bool) return;
    float now = world().clock().now();
    if (t > zhanli_yanchi && now - zhanli_yanchi0 < zhanli_yanchi) zhanli_yanchi = t;
    zhanli_yanchi0 = now;
}

// Clears the death flag, which lets update() run its full course again, and resets the sprite tint
// to plain white. Health is not touched here.
void diren_shuxing::fuhuo() {
    siwang_bool = false;
    for (const auto& s : sprite)
        if (platform::SpriteRenderer* r = s.get()) r->color = {1, 1, 1, 1};
}

// Fans the ghosts out from straight up, in steps of 30 degrees, odd places to the right and even
// ones to the left: k = 0 gives 90 degrees, 1 gives 60, 2 gives 120, 3 gives 30 and 4 gives 150.
// yongbing_int shifts the starting place.
platform::Vec2 diren_shuxing::youling_weizhi(int j, platform::Vec2 centre) const {
    int k = j + yongbing_int;
    float s = k % 2 == 1 ? -1.0f : 1.0f;
    float a = 90 + s * 30 * std::ceil(static_cast<float>(k) / 2);
    float rad = a * 3.14159265358979f / 180;
    return {centre.x + kGhostRing * std::cos(rad), centre.y + kGhostRing * std::sin(rad)};
}

void diren_shuxing::leixing_fenpei() {
    float dt = world().clock().delta();
    if (guai_npc_shuxing >= 2 && guai_npc_shuxing <= 5) {
        gongsu_shuaxin0 += dt;
        // A random candidate from the last search is kept as the target until it is gone or found
        // out of range, so the unit does not switch on each frame.
        if (!mubiao_tra) mubiao_tra = data::Extensions::Random(xunzhaomubiao);
        platform::Collider2D* target = mubiao_tra.get();
        // The timer goes back to 0 after an attack, not after a failed range check, so a unit that
        // has to change target can strike as soon as the new one is in range.
        if (gongsu_shuaxin0 > gongsu_shuaxin() && target != nullptr) {
            platform::Vec3 b = target->bounds().center;
            platform::Vec2 c = zhongxin();
            float d = std::hypot(b.x - c.x, b.y - c.y);
            kegongji_juli0 = d;
            if (d < xunzhaomubiao_float) {
                if (guai_npc_shuxing <= 3) {
                    const platform::ClipEntry* clip = donghua_cli(2);
                    platform::ClipPlayer* player = bofangqi.get();
                    if (clip != nullptr && player != nullptr) {
                        float speed = 1 / std::max(kFloor, gongjisudu_baifenbi);
                        platform::Handle<platform::ClipState> state =
                            player->play(*clip, 0, platform::Fade::seconds(kFade));
                        if (platform::ClipState* s = state.get()) s->speed = speed;
                        // Holds movement and movement clips until attack_lock() has waited out the
                        // clip at the speed just set. A clip of 1 s with both speeds at 1 locks
                        // the unit for 1 s.
                        keyi_yidong_bool = false;
                        start_routine(attack_lock(clip->length() / (clip->speed * speed)));
                    }
                } else {
                    jitan_gongji();
                }
                gongsu_shuaxin0 = 0;
            } else {
                // The target must be cleared before the call, or xunzhaomubiao_zhixing() would
                // return early because one is still held. The new list is drawn from on the next
                // frame.
                mubiao_tra = nullptr;
                xunzhaomubiao_cd0 = -1e30f; // search at once
                xunzhaomubiao_zhixing();
            }
        }
        return;
    }
    if (guai_npc_shuxing != 1) return;
    jineng_xunhuan();
    mofa_xuanzhuan += kOrbitSpeed * dt;
    if (mofa_xuanzhuan > 360) mofa_xuanzhuan = 0;
    // Runs from the back so that erasing an entry does not shift those still to be visited.
    // Followers behind a removed one get their new index, and with it their new place, on the next
    // frame.
    for (int i = static_cast<int>(gensui_wuqi.size()) - 1; i >= 0; --i) {
        diren_shuxing* f = gensui_wuqi[static_cast<std::size_t>(i)].get();
        if (f == nullptr) {
            gensui_wuqi.erase(gensui_wuqi.begin() + i);
            continue;
        }
        // The trail has its oldest point at index 0, and followers stand four samples apart. With
        // three followers and 13 points they take points 0, 4 and 8, so the last one is nearest
        // the player. A trail still too short leaves the follower's old place standing.
        std::size_t point = static_cast<std::size_t>(4 * i);
        if (point < xunlu_guiji.size()) f->gongjiweizhi = xunlu_guiji[point];
    }
    platform::Vec2 centre = zhongxin();
    for (int j = static_cast<int>(gensui_youling.size()) - 1; j >= 0; --j) {
        diren_shuxing* g = gensui_youling[static_cast<std::size_t>(j)].get();
        if (g == nullptr) {
            gensui_youling.erase(gensui_youling.begin() + j);
            continue;
        }
        g->gongjiweizhi = youling_weizhi(j, centre);
    }
}

platform::Routine diren_shuxing::attack_lock(float seconds) {
    co_await platform::WaitSeconds{seconds};
    keyi_yidong();
}

// Takes one straight step towards the point. The length check avoids dividing by zero when the
// unit is already there. The velocity is left in yuanshi_jiasudu, from which yidong_zhuangtai()
// picks the facing and the clip.
void diren_shuxing::head_for(platform::Vec2 point, float dt) {
    platform::Vec2 c = zhongxin();
    platform::Vec2 d{point.x - c.x, point.y - c.y};
    float len = std::hypot(d.x, d.y);
    if (len <= kStill) return;
    yuanshi_jiasudu = {d.x / len * xunlu_sudu, d.y / len * xunlu_sudu, 0};
    object().set_position(object().position() + yuanshi_jiasudu * dt);
}

// Velocity is cleared first, so a unit that takes no step this frame neither flips nor starts its
// run clip. Speed has the same floor as yidong_shuaxin(): a base of 5 with a factor of 0.1 gives
// 1, and the stop factor can still bring it to 0.
void diren_shuxing::yidong_zhuangtai() {
    float dt = world().clock().delta();
    yuanshi_jiasudu = {};
    xunlu_sudu = tingzhi_yidong * yidong_sudu * std::max(kFloor, yidongsudu_baifenbi);
    platform::Vec2 c = zhongxin();
    auto near = [&c](platform::Vec2 p) {
        return std::abs(p.x - c.x) < kClose && std::abs(p.y - c.y) < kClose;
    };
    switch (guai_npc_shuxing) {
    case 0:
        // The agent does the walking; its velocity is read back just for facing and animation.
        // Without a target the unit heads for gongjiweizhi.
        if (platform::PathAgent* agent = aipath.get()) {
            agent->settings().max_speed = xunlu_sudu;
            if (platform::Collider2D* t = mubiao_tra.get())
                agent->set_destination(t->bounds().center);
            else
                agent->set_destination({gongjiweizhi.x, gongjiweizhi.y, 0});
            yuanshi_jiasudu = agent->velocity();
        }
        break;
    case 1: {
        platform::Vec2 in;
        if (data::input_shuxing* input = data::input_shuxing::jing.get()) in = input->fangxiang;
        // Input is reduced to a direction, so its strength does not matter: (0.3, 0.4) has length
        // 0.5 and becomes (0.6, 0.8), at full speed.
        float len = std::hypot(in.x, in.y);
        platform::Vec2 dir =
            len <= kStill ? platform::Vec2{} : platform::Vec2{in.x / len, in.y / len};
        yuanshi_jiasudu = {dir.x * xunlu_sudu, dir.y * xunlu_sudu, 0};
        object().set_position(object().position() + yuanshi_jiasudu * dt);
        // Keeps the last velocity after the input is released, when yuanshi_jiasudu itself falls
        // to zero.
        if (len > kStill) yuanshi_jiasudu_ding = yuanshi_jiasudu;
        break;
    }
    case 2:
        if (!near(gongjiweizhi) && keyi_yidong_bool) head_for(gongjiweizhi, dt);
        break;
    case 3:
        if (!keyi_yidong_bool) break;
        // A live target takes precedence over the place in the trail; kind 2 above follows its
        // place alone.
        if (platform::Collider2D* t = mubiao_tra.get()) {
            platform::Vec3 b = t->bounds().center;
            if (!near({b.x, b.y})) head_for({b.x, b.y}, dt);
        } else if (!near(gongjiweizhi)) {
            head_for(gongjiweizhi, dt);
        }
        break;
    default:
        return;
    }
    face(yuanshi_jiasudu);
    sortingorder_();
    bool moving = std::abs(yuanshi_jiasudu.x) > kMoving || std::abs(yuanshi_jiasudu.y) > kMoving;
    if (moving) {
        yidong_donghua(donghua_cli(1));
        shijiancuo0 += dt;
        // Points are sampled only while the player moves. Standing still therefore leaves the
        // trail as it is, and the followers stay strung out instead of gathering on one spot.
        if (guai_npc_shuxing == 1 && shijiancuo0 > shijiancuo) {
            shijiancuo0 = 0;
            xunlu_guiji.push_back(zhongxin());
            // Four points per follower and one more: three followers keep 13. The oldest are
            // dropped from the front, which moves the followers' fixed indices along the path.
            std::size_t most = 4 * gensui_wuqi.size() + 1;
            while (xunlu_guiji.size() > most) xunlu_guiji.erase(xunlu_guiji.begin());
        }
    } else if (guai_npc_shuxing == 1) {
        yidong_donghua(donghua_cli(0));
    }
}

void diren_shuxing::face(platform::Vec3 velocity) {
    if (guai_npc_shuxing == 2) {
        zhuanxiang(velocity); // follower weapons turn instead of flipping
        return;
    }
    if (guai_npc_shuxing == 0 && !keyi_yidong_bool) return;
    zhuanshen_time0 += world().clock().delta();
    if (velocity.x == 0) return;
    // Units other than the player must wait out zhuanshen_time between turns, which keeps them
    // from flickering when their x velocity changes sign quickly.
    if (zhuanshen_time0 <= zhuanshen_time && guai_npc_shuxing != 1) return;
    zhuanshen_time0 = 0;
    platform::Vec3 s = object().local_scale();
    // Built from the absolute scale, so repeated calls do not flip back and forth. With
    // tupian_fanzhuan set, a scale of 2 stays 2 when moving right and becomes -2 when moving left;
    // without it the signs are swapped.
    float right = tupian_fanzhuan ? std::abs(s.x) : -std::abs(s.x);
    s.x = velocity.x > 0 ? right : -right;
    object().set_local_scale(s);
}

// Keeps `c` in beigongji_mubiao for one attack interval, fixed when the wait begins. The entry is
// looked up again afterwards because the list may have changed meanwhile, which would make an
// iterator from before the wait invalid.
platform::Routine diren_shuxing::beigongji_mubiao_yanchi(platform::Handle<platform::Collider2D> c) {
    beigongji_mubiao.push_back(c);
    co_await platform::WaitSeconds{gongsu_shuaxin()};
    auto it = std::find(beigongji_mubiao.begin(), beigongji_mubiao.end(), c);
    if (it != beigongji_mubiao.end()) beigongji_mubiao.erase(it);
}

platform::Routine diren_shuxing::baoxiang_jibie_yanchi(std::int32_t n) {
    co_await platform::WaitSeconds{kOutlineDelay};
    baoxiang_jibie(n);
}

void diren_shuxing::baoxiang_jibie(std::int32_t n) {
    const std::vector<platform::Color>& colours = hub().colors;
    // Grades outside the range are pulled in: -3 counts as 0 and 9 as 6. A colour list too short
    // for the grade raises an error instead of being read past its end.
    std::size_t k = static_cast<std::size_t>(std::clamp(n, 0, 6));
    if (k >= colours.size())
        throw platform::SlotError("zhuizong.colors[" + std::to_string(k) +
                                  "]: no colour (the list holds " + std::to_string(colours.size()) +
                                  ")");
    // Works on the materials gathered in start(), so a call before that has no effect on the
    // outline.
    for (const auto& m : materials) {
        if (!m) continue;
        m->set_float("_OuterOutlineFade", 1);
        m->set_color("_OuterOutlineColor", colours[k]);
    }
}

// Until the delay ends, a kind 0 unit without a target runs to gongjiweizhi. Setting mubiao_tra to
// the player's collider turns that into a chase, since yidong_zhuangtai() reads the target afresh
// each frame. With no player the target is left as it was.
platform::Routine diren_shuxing::yanchi_zibaoren() {
    co_await platform::WaitSeconds{kRunAcrossDelay};
    guai_siwangchufa = 2;
    if (diren_shuxing* p = hub().play.get()) mubiao_tra = p->col;
}

} // namespace survivor
