/*
 * Makes the player and the listed shooters attack each other on timers, through the dungeon hub's
 * launch and area-damage calls. From the first frame on, while hub and player exist, update checks
 * two separate due times: one leads to launch, the other to area_hits. A running volley count
 * picks both the group of four numbers in `volleys` and the living shooter that takes part.
 */
#include "dungeon/DungeonAttackShow.h"

#include "combat/LaunchRequest.h"
#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"

namespace dungeon {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

void DungeonAttackShow::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "player", player);
    visit(v, "shooters", shooters);
    visit(v, "volleys", volleys);
    visit(v, "damage", damage);
    visit(v, "first_frame", first_frame);
    visit(v, "interval", interval);
    visit(v, "area_interval", area_interval);
    visit(v, "area_radius", area_radius);
    visit(v, "area_damage", area_damage);
}

void DungeonAttackShow::update() {
    if (world().clock().frame() < first_frame || !jingtougenzong::jing || !player) return;
    const float now = world().clock().now();
    // A negative due time means not started yet; both timers then fall due at once.
    if (next_volley_ < 0) next_volley_ = next_area_ = now;
    // Four numbers make a group; an incomplete last group is ignored, so 10 numbers give 2.
    const auto groups = static_cast<std::int32_t>(volleys.size() / 4);
    if (groups > 0 && now >= next_volley_) {
        launch(volley_ % groups);
        // Counts even when launch found nobody to fight, so the sequence moves on.
        ++volley_;
        next_volley_ = now + interval;
    }
    if (area_interval > 0 && now >= next_area_) {
        area_hits();
        next_area_ = now + area_interval;
    }
}

void DungeonAttackShow::launch(std::int32_t k) {
    std::vector<combat::guaishuxing*> live;
    for (const auto& s : shooters)
        if (s && !s->siwang_bool) live.push_back(s.get());
    if (live.empty() || player->siwang_bool) return;
    jingtougenzong& h = *jingtougenzong::jing;
    const auto at = static_cast<std::size_t>(4 * k);
    const bool by_player = volleys[at] == 1;
    // Indexes the living only: with 3 alive, volley 4 takes the second.
    combat::guaishuxing& monster = *live[static_cast<std::size_t>(volley_) % live.size()];
    combat::guaishuxing& from = by_player ? *player : monster;
    combat::guaishuxing& to = by_player ? monster : *player;
    combat::LaunchRequest r;
    r.yuzhiti = &h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", volleys[at + 1]);
    const Vec3 aim = to.object().position();
    Vec3 dir = aim - from.object().position();
    // Flattened before normalizing, so the shot starts a full 0.8 away along the ground; `aim`
    // keeps its height.
    dir.y = 0;
    r.chusheng_weizhi = from.object().position() + dir.normalized() * 0.8f;
    r.zidanshanghai = damage;
    r.layer = by_player ? jingtougenzong::lay_int_play_wuqi : jingtougenzong::lay_int_guai_wuqi;
    r.gongji_danwei = &from.object();
    r.beigongji_danwei = &to.object();
    r.beigongji_danwei_v3 = aim;
    // A zero fourth number means no buff.
    if (volleys[at + 3] != 0) r.buffshuju = {h.buff_fuzhi_num(volleys[at + 3], {})};
    r.zidan_leixing = h.buff_shuju_xiangjia({h.buff_fuzhi_num(volleys[at + 2], {})}, false);
    h.lizi_jiguang_zidan_shanghai(r);
}

void DungeonAttackShow::area_hits() {
    jingtougenzong& h = *jingtougenzong::jing;
    if (player->siwang_bool) return;
    const Vec3 p = player->object().position();
    h.fanwei_shanghai(area_radius, area_damage, {p.x, 0.1f, p.z}, 0, 20);
    combat::guaishuxing* nearest = nullptr;
    for (const auto& s : shooters) {
        if (!s || s->siwang_bool) continue;
        if (!nearest ||
            (s->object().position() - p).length() < (nearest->object().position() - p).length())
            nearest = s.get();
    }
    // With no living shooter the strike at the player has still been made.
    if (!nearest) return;
    const Vec3 m = nearest->object().position();
    h.fanwei_shanghai(area_radius, area_damage, {m.x, 0.1f, m.z}, 1, 20);
}

} // namespace dungeon
