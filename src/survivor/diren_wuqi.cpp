/*
 * Turns trigger contacts into touch damage: chufa filters the contact, hits the target through
 * beida, and has the owner run the routine for the struck collider.
 */
#include "survivor/diren_wuqi.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"

namespace survivor {

namespace {

constexpr float kStill = 0.00001f;

} // namespace

void diren_wuqi::reflect(platform::Visitor& v) {
    platform::visit(v, "ziji", ziji);
}

void diren_wuqi::on_trigger_enter_2d(const platform::Contact& c) {
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.other_collider.get()))
        chufa(*collider);
}

void diren_wuqi::chufa(platform::Collider2D& c) {
    diren_shuxing* owner = ziji.get();
    if (owner == nullptr || owner->siwang_bool || !c.object().compare_tag("Player")) return;
    platform::Handle<platform::Collider2D> struck = &c;
    const auto& listed = owner->beigongji_mubiao;
    // The list belongs to the owner, so a collider in it is skipped whichever weapon of that owner
    // touches it.
    if (std::find(listed.begin(), listed.end(), struck) != listed.end()) return;
    diren_shuxing* target = c.object().get_component<diren_shuxing>();
    if (target == nullptr || !owner->col || target->siwang_bool) return;
    platform::Vec2 from = owner->zhongxin();
    platform::Vec3 b = c.bounds().center;
    platform::Vec2 d{b.x - from.x, b.y - from.y};
    float len = std::hypot(d.x, d.y);
    d = len <= kStill ? platform::Vec2{} : platform::Vec2{d.x / len, d.y / len};
    // beida may end the owner as well, so the routine starts through a handle that is checked
    // again after the hit.
    platform::Handle<diren_shuxing> keep = owner;
    target->beida(owner->yuansu_shanghai, owner, d);
    if (diren_shuxing* o = keep.get()) o->start_routine(o->beigongji_mubiao_yanchi(struck));
}

} // namespace survivor
