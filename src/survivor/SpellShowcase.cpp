/*
 * Each update finds the hub and its player, hides the health bar, tops up the ring and, when the
 * clock has reached next_cast_, casts one spell. The handles in monsters_ carry the ring from
 * frame to frame, while next_cast_ and turn_ hold the rhythm and the place in the spell list.
 * Without a hub, a player or any spells the update returns first, so neither the timer nor the
 * turn moves.
 */
#include "survivor/SpellShowcase.h"

#include <cmath>
#include <cstdio>

#include "data/SlotAccess.h"
#include "data/xuetiao_shuxing.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"

namespace survivor {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSpellTemplate = 59; // record attribute: spell template index

} // namespace

void SpellShowcase::reflect(platform::Visitor& v) {
    platform::visit(v, "spells", spells);
    platform::visit(v, "interval", interval);
    platform::visit(v, "ring", ring);
    platform::visit(v, "radius", radius);
}

// Uses the hub and the player without testing them, so it must be called after update has found
// both.
void SpellShowcase::fill_ring() {
    data::zhuizong& h = *data::zhuizong::jing.get();
    diren_shuxing* player = h.play.get();
    monsters_.resize(static_cast<std::size_t>(ring));
    for (std::int32_t i = 0; i < ring; ++i) {
        auto& slot = monsters_[static_cast<std::size_t>(i)];
        if (slot) {
            // A living monster keeps its place, as does an object without this component. A dead
            // one, or an empty handle, is replaced at the same index.
            const diren_shuxing* u = slot->get_component<diren_shuxing>();
            if (u == nullptr || !u->siwang_bool) continue;
        }
        // The index fixes the angle: with ring 10, entry 5 gets half a turn and stands at radius
        // 4.5 to the left of the player's current centre.
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(ring);
        platform::Vec2 c = player->zhongxin();
        platform::Vec2 at{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
        platform::Object& m =
            world().instantiate(data::slot_at(h.guaiyuzhiti, 0, "zhuizong", "guaiyuzhiti"),
                                {at.x, at.y, 0}, platform::Quat::identity());
        if (auto* u = m.get_component<diren_shuxing>()) u->gongjiweizhi = at; // stands there
        slot = &m;
    }
}

void SpellShowcase::update() {
    data::zhuizong* h = data::zhuizong::jing.get();
    diren_shuxing* player = h != nullptr ? h->play.get() : nullptr;
    if (player == nullptr || spells.empty()) return;
    // The showcase is about the spells: the player's health bar stays out of the picture.
    if (data::xuetiao_shuxing* bar = player->shengming_xuetiao.get())
        bar->object().set_active(false);
    fill_ring();
    float now = world().clock().now();
    if (now < next_cast_) return;
    // Counted from now and not from the missed due time, so a late frame causes no burst of casts:
    // one at 0.52 s with interval 0.6 puts the next at 1.12 s.
    next_cast_ = now + interval;
    // The turn counter keeps growing and the remainder wraps it: with the seven default ids, turn
    // 7 casts spells[0] again.
    std::int32_t id = spells[turn_++ % spells.size()];
    auto record = h->mofa_fuzhi_num(id, {}, player);
    std::vector<platform::Vec3> points = player->mofa_chusheng_weizhi(*record);
    platform::Object& spell =
        data::slot_at(h->zidanyuzhiti, static_cast<int>(std::trunc(record->at(kSpellTemplate))),
                      "zhuizong", "zidanyuzhiti");
    auto made =
        h->mofa_zhizao(spell, points[0], player->wuqi_lay, player, nullptr, points[1], record);
    const guanka_kaishi* level = guanka_kaishi::jing.get();
    std::printf("t=%.2f cast spell %d: %zu made, %d killed so far\n", static_cast<double>(now), id,
                made.size(), level != nullptr ? level->guai_siwangshu : 0);
}

} // namespace survivor
