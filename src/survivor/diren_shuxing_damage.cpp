// Damage, healing and death of the survivor unit: dodge, critical hits, the attacker's factors
// and vulnerability, armour, the floating number, the hit flash, the camera shake, the health
// bar, the sounds, and the death by kind with its crystal, its kill count and its death spell.
//
// Decisions:
// - Armour absorbs a hit but never heals: after armour the damage is at least 0 (a hit of 0
//   shows no number and still plays the hit sound).
// - The sound object may be missing (a world without sound): then nothing plays.
#include <algorithm>
#include <cmath>

#include "data/SlotAccess.h"
#include "data/xuetiao_shuxing.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/jinbi_shuxing.h"
#include "survivor/shengyin_kongzhi.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

constexpr float kDodgeCap = 70;      // percent
constexpr float kShakeBias = 0.3f;   // added to the player's shake strength
constexpr float kDeathDelay = 0.7f;  // seconds from death to the object's end
constexpr float kFadedAlpha = 0.3f;  // a dead altar body's alpha
constexpr int kCrystal = 11;         // general template of a crystal (tiers up to 9)
constexpr int kEliteCrystal = 17;    // general template of an elite crystal (tiers 10 up)
constexpr int kEliteTier = 10;       // first tier that drops the elite crystal
constexpr int kNoDropRow = 289;      // the unit row whose monsters never drop
constexpr int kMissMarker = 14;      // general template of the dodge marker
constexpr float kMissRaise = 1.5f;   // marker height above the collider
constexpr int kFirstDeathSpell = 80; // death trigger 1 casts spell 80, 2 spell 81, 3 spell 82
constexpr int kSpellTemplate = 59;   // record attribute: spell template index
constexpr float kFlash = 0.75f;      // hit-flash strength
constexpr float kFlashTime = 0.4f;   // seconds the flash fades over
constexpr float kDissolveTime = 1;   // seconds of the death dissolve

// Floating-number styles: [monster][kind], kind 0 normal, 1 critical, 2 heal.
constexpr int kStyles[2][3] = {{4, 2, 7}, {5, 1, 6}};

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

int roll() {
    return platform::Random::shared().range(1, 101);
}

void play_sound(platform::Vec2 at, int clip) {
    if (shengyin_kongzhi* s = shengyin_kongzhi::jing.get())
        s->zidankaishi_shengyin_kongjian({at.x, at.y, 0}, clip, 1);
}

} // namespace

void diren_shuxing::shiqu_fanwei(float delta) {
    shiqufanwei_baifenbi += delta;
    if (platform::CircleCollider2D* circle = shiqufanwei_.get())
        circle->radius = std::sqrt(shiqufanwei_baifenbi * shiqufanwei * shiqufanwei);
}

void diren_shuxing::sprite_hit() {
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    for (const auto& m : materials) {
        if (!m) continue;
        tweens.kill(m.get());
        m->set_float("_StrongTintFade", kFlash);
        platform::tween_float(tweens, m, "_StrongTintFade", 0, kFlashTime);
    }
}

void diren_shuxing::sprite_siwang() {
    platform::Tweener& tweens = world().system<platform::TweenSystem>().tweens();
    for (const auto& m : materials) {
        if (!m) continue;
        tweens.kill(m.get());
        m->set_float("_FullGlowDissolveFade", 1);
        platform::tween_float(tweens, m, "_FullGlowDissolveFade", 0, kDissolveTime);
        m->set_float("_FullDistortionFade", 1);
        platform::tween_float(tweens, m, "_FullDistortionFade", 0.5f, kDissolveTime);
        m->set_float("_StrongTintFade", 0);
    }
}

void diren_shuxing::siwang_donghua() {
    if (platform::PathAgent* agent = aipath.get()) agent->stop();
    sprite_siwang();
}

void diren_shuxing::beida(float amount, diren_shuxing* attacker, platform::Vec2 direction) {
    if (amount == 0 || siwang_bool) return;
    data::zhuizong& h = hub();
    const float cap = yuanshi_shengming * shengming_baifenbi;
    const int side = guai_npc_shuxing == 0 ? 1 : 0;
    platform::Vec2 centre = zhongxin();
    if (amount > 0) {
        float dodge = std::min(shanbi_lv * 100, kDodgeCap);
        if (dodge > static_cast<float>(roll())) {
            miss_buff_ins();
            return;
        }
        sprite_hit();
        bool critical = false;
        float d = 0;
        if (attacker != nullptr) {
            critical = attacker->baojigailv * 100 > static_cast<float>(roll());
            d = amount * attacker->shanghai_baifenbi * (critical ? attacker->baojishanghai : 1.0f) *
                    data::zhuizong::yishang(attacker->yi_shang) -
                static_cast<float>(hujia);
        } else {
            d = amount - static_cast<float>(hujia);
        }
        d = std::max(d, 0.0f);
        dangqian_shengmingzhi -= d;
        h.piaoxue(&object(), centre, std::trunc(d), critical ? baoji_.get() : xuetiao_.get(),
                  weiyima, kStyles[side][critical ? 1 : 0], direction);
        if (guai_npc_shuxing == 1)
            h.jingtou_zhendong({direction.x, direction.y, 0}, d / cap + kShakeBias);
    } else {
        dangqian_shengmingzhi -= amount;
        if (dangqian_shengmingzhi > cap)
            dangqian_shengmingzhi = cap;
        else
            h.piaoxue(&object(), centre, std::trunc(amount), zhiliao_.get(), weiyima,
                      kStyles[side][2], direction);
    }
    if (data::xuetiao_shuxing* bar = shengming_xuetiao.get())
        bar->xianshi(true, dangqian_shengmingzhi, cap);
    if (dangqian_shengmingzhi <= 0 && !siwang_bool) {
        play_sound(centre, shengyin_kongzhi::kDeath);
        guai_siwang(nullptr, {}, 0);
    } else {
        play_sound(centre, shengyin_kongzhi::kHit);
    }
}

void diren_shuxing::miss_buff_ins() {
    if (!miss_buff) {
        platform::Object& t =
            data::slot_at(hub().yibanyuzhiti, kMissMarker, "zhuizong", "yibanyuzhiti");
        platform::Object& marker = world().instantiate(t, object());
        platform::Vec2 c = zhongxin();
        platform::Vec3 half = col ? col->bounds().extents : platform::Vec3{};
        marker.set_position({c.x, c.y + half.y + kMissRaise, 0});
        marker.set_local_scale(marker.local_scale() * half.x);
        miss_buff = &marker;
    }
    data::zhuizong::lizi_xunhuan_quxiao(miss_buff.get(), true);
}

void diren_shuxing::guai_siwang(platform::Object* object_, platform::Vec3 point,
                                std::int32_t fangzhi_guoduo) {
    (void)object_;
    (void)point;
    if (siwang_bool) return;
    siwang_bool = true;
    if (guai_gongji_buff* holder = gongji_buff.get()) {
        holder->siwang_mofa();
        if (guai_gongji_buff* still = gongji_buff.get()) still->jieshu();
    }
    if (guai_npc_shuxing >= 4 && guai_npc_shuxing <= 6) {
        for (const auto& s : sprite)
            if (platform::SpriteRenderer* r = s.get()) r->color = {1, 1, 1, kFadedAlpha};
    } else if (guai_npc_shuxing == 1) {
        // A revive charge, or the game over.
        if (uimianban* screens = uimianban::jing.get()) screens->fuhuo();
    } else if (guai_npc_shuxing != 0) {
        siwang_donghua();
        world().destroy(object(), kDeathDelay);
    } else {
        guanka_kaishi* level = guanka_kaishi::jing.get();
        if (fangzhi_guoduo == 0 && guai_leixing != kNoDropRow) {
            data::zhuizong& h = hub();
            int index = guai_dengji < kEliteTier ? kCrystal : kEliteCrystal;
            platform::Object& crystal = world().instantiate(
                data::slot_at(h.yibanyuzhiti, index, "zhuizong", "yibanyuzhiti"),
                object().position(), platform::Quat::identity());
            if (jinbi_shuxing* c = crystal.get_component<jinbi_shuxing>())
                c->jinbi_leixing(guai_dengji);
            if (level != nullptr) level->guai_siwangshu_();
        } else if (level != nullptr) {
            --level->guai_zongshu_;
        }
        siwang_donghua();
        world().destroy(object(), kDeathDelay);
        if (level != nullptr) {
            auto& live = level->guai_yuzhiti_zongshu;
            platform::Handle<diren_shuxing> self = this;
            live.erase(std::remove(live.begin(), live.end(), self), live.end());
        }
    }
    int trigger = guai_siwangchufa;
    if (trigger < 1 || trigger > 3) return;
    data::zhuizong& h = hub();
    auto record = h.mofa_fuzhi_num(kFirstDeathSpell + trigger - 1, {}, this);
    std::vector<platform::Vec3> points = mofa_chusheng_weizhi(*record);
    platform::Object& spell =
        data::slot_at(h.zidanyuzhiti, static_cast<int>(std::trunc(record->at(kSpellTemplate))),
                      "zhuizong", "zidanyuzhiti");
    h.mofa_zhizao(spell, points[0], wuqi_lay, this, nullptr, points[1], record);
}

void diren_shuxing::manyuan_zibaoren() {
    guai_siwangchufa = 2;
    guai_siwang(nullptr, {}, 1);
}

} // namespace survivor
