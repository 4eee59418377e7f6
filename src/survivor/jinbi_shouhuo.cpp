/*
 * Consumes a touched crystal: it pays out the reward, shows an effect where the crystal was and
 * destroys it. The trigger callback hands the collider to chufa, which gets the effect from
 * xianshi_duixiang. That pool reuses hidden effects, and the xianshi routine returns each one to
 * it by hiding it again. Without survivor screens the crystal is still consumed, but no reward is
 * given.
 */
#include "survivor/jinbi_shouhuo.h"

#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/jinbi_shuxing.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

constexpr int kEffect = 10;   // general template of the pick-up effect
constexpr float kShown = 1;   // seconds an effect shows
constexpr int kItemTypes = 6; // first crystal type that opens the new-item offer

} // namespace

void jinbi_shouhuo::start() {
    col = object().get_component<platform::Collider2D>();
}

void jinbi_shouhuo::on_trigger_enter_2d(const platform::Contact& c) {
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.other_collider.get()))
        chufa(*collider);
}

void jinbi_shouhuo::chufa(platform::Collider2D& c) {
    platform::Object& crystal = c.object();
    if (!crystal.compare_tag("shuijing")) return;
    jinbi_shuxing* j = crystal.get_component<jinbi_shuxing>();
    // A tagged crystal without the component counts as type 0, which is worth no coins and 10
    // experience.
    std::int32_t t = j != nullptr ? j->jinbi_leixing_ : 0;
    // Coins and experience (types 0 to 5) go to the survivor screens' counters; higher types
    // play their clip and open the new-item offer.
    uimianban* screens = uimianban::jing.get();
    if (t < kItemTypes) {
        const guanka_kaishi* level = guanka_kaishi::jing.get();
        float factor = level != nullptr ? level->guankashezhi_shuxing.jinbi_zengfu : 1.0f;
        if (screens != nullptr) {
            // The amount is negated because this call takes coins away, so a negative value adds
            // them. Type 3 at factor 1.5 passes -4.5, and the next call gives 40 experience.
            screens->jinbi_jianshao(-(factor * static_cast<float>(t)));
            screens->jingyan_huoqu(t * 10 + 10);
        }
    } else {
        if (j != nullptr) j->donghua_leixing(t);
        if (screens != nullptr) screens->chuangjian_xinwupin(t);
    }
    // The position is read while the crystal still exists, since it is destroyed at the end.
    platform::Vec3 b = c.bounds().center;
    xianshi_duixiang(b);
    world().destroy(crystal);
}

platform::Object& jinbi_shouhuo::xianshi_duixiang(platform::Vec3 p) {
    platform::Vec3 centre = p;
    // The effect is turned along the line from the collector's centre to the crystal. With no own
    // collider both points are the same.
    if (const platform::Collider2D* own = col.get()) centre = own->bounds().center;
    platform::Quat facing = data::zhuizong::lookrotation_2d(centre, p);
    platform::Object* shown = nullptr;
    for (std::size_t i = gameObjects.size(); i-- > 0;) {
        platform::Object* o = gameObjects[i].get();
        // An active entry is still showing, so only hidden ones are reused. The pool therefore
        // grows only when no living effect is free.
        if (o != nullptr && !o->active_self()) {
            shown = o;
            o->set_active(true);
            o->set_position(p);
            o->set_rotation(facing);
            break;
        }
    }
    if (shown == nullptr) {
        data::zhuizong* h = data::zhuizong::jing.get();
        if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
        shown = &world().instantiate(
            data::slot_at(h->yibanyuzhiti, kEffect, "zhuizong", "yibanyuzhiti"), p, facing);
        gameObjects.emplace_back(shown);
    }
    if (platform::ParticleSystem* ps = platform::main_particle_system(*shown)) ps->play();
    start_routine(xianshi(shown));
    return *shown;
}

platform::Routine jinbi_shouhuo::xianshi(platform::Handle<platform::Object> o) {
    co_await platform::WaitSeconds{kShown};
    // The handle is resolved again after the wait because the effect may have been destroyed
    // meanwhile.
    if (platform::Object* obj = o.get()) obj->set_active(false);
}

} // namespace survivor
