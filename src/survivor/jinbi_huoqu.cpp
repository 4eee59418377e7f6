/*
 * Gathers plain crystals through the trigger callback and moves them towards the owner's centre on
 * each update. The two methods share only the list: the callback adds to it, and update drops
 * entries whose object is gone. Leaving the trigger does not remove a crystal, so once caught it
 * keeps being pulled.
 */
#include "survivor/jinbi_huoqu.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"
#include "survivor/jinbi_shuxing.h"

namespace survivor {

namespace {

constexpr float kPull = 2.5f; // pull speed per unit of the owner's base speed
constexpr float kStill = 0.00001f;

} // namespace

void jinbi_huoqu::on_trigger_stay_2d(const platform::Contact& c) {
    platform::Object* o = c.other_object.get();
    if (o == nullptr || !o->compare_tag("shuijing")) return;
    platform::Handle<platform::Object> crystal = o;
    // The stay callback repeats for the same crystal, and a second entry would move it twice per
    // frame.
    if (std::find(list.begin(), list.end(), crystal) != list.end()) return;
    const jinbi_shuxing* j = o->get_component<jinbi_shuxing>();
    if (j == nullptr || j->jinbi_leixing_ > jinbi_shuxing::kPlainTypes) return;
    list.push_back(crystal);
}

void jinbi_huoqu::update() {
    const diren_shuxing* owner = diren.get();
    if (owner == nullptr || !owner->col) return;
    platform::Vec2 to = owner->zhongxin();
    float step = owner->yidong_sudu * kPull * world().clock().delta();
    // Walking backwards lets erase shift only entries already visited.
    for (std::size_t i = list.size(); i-- > 0;) {
        platform::Object* o = list[i].get();
        if (o == nullptr) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        platform::Vec3 p = o->position();
        platform::Vec2 d{to.x - p.x, to.y - p.y};
        float len = std::hypot(d.x, d.y);
        // Also keeps the division below away from a zero length.
        if (len < kStill) continue;
        o->set_position({p.x + d.x / len * step, p.y + d.y / len * step, p.z});
    }
}

} // namespace survivor
