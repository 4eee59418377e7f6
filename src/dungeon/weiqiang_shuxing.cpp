/*
 * Furnishes a room wall once its room handle is set: chushihua reads the room's type, scatters
 * spike traps over the markers found below the wall where that type calls for them, then hangs the
 * lamps. Both steps take their templates from the live dungeon hub and draw from the shared random
 * source, the traps before the lamp.
 */
#include "dungeon/weiqiang_shuxing.h"

#include "data/Extensions.h"
#include "data/jingtougenzong.h"
#include "dungeon/WorldPieceSupport.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xianjing_jianqiang_weizhi.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

// Index of the wall spike trap among the hub's general templates.
constexpr int kWallTrap = 66;
// Where a lamp sits below its anchor.
constexpr platform::Vec3 kLampPosition{0, 8.4f, 0.6f};

} // namespace

void weiqiang_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "diandeng", diandeng);
    platform::visit(v, "jianqiang_weizhi", jianqiang_weizhi);
    platform::visit(v, "dangqian_shengchengguai", dangqian_shengchengguai);
}

void weiqiang_shuxing::chushihua() {
    const shengcheng_guai* room = dangqian_shengchengguai.get();
    if (room == nullptr)
        throw platform::SlotError("weiqiang_shuxing '" + object().name() + "': no room");
    // A room type of 0 or below skips the traps and gets lamps only.
    if (room->fangjian_leixing > 0) place_traps(*room);
    place_lamps();
}

void weiqiang_shuxing::place_traps(const shengcheng_guai& room) {
    data::jingtougenzong& hub = live_hub("weiqiang_shuxing");
    // Rebuilt from the children on each call, so a repeated call does not list a marker twice.
    jianqiang_weizhi.clear();
    for (auto* m : object().get_components_in_children<xianjing_jianqiang_weizhi>())
        jianqiang_weizhi.emplace_back(m);
    // Grade 2 doubles the upper bound of the draw: at level 3 the call is range(1, 6) instead of
    // range(1, 3).
    const std::int32_t g = room.fangjian_tubian_leixing == 2 ? 2 : 1;
    const std::int32_t t = platform::Random::shared().range(1, current_level(hub) * g);
    platform::Object& trap = hub.template_at(hub.yibanyuzhiti, "yibanyuzhiti", kWallTrap);
    for (const auto& m : data::Extensions::List_next(jianqiang_weizhi, t))
        if (xianjing_jianqiang_weizhi* marker = m.get())
            place_trap(trap, marker->object(), dangqian_shengchengguai);
}

void weiqiang_shuxing::place_lamps() {
    data::jingtougenzong& hub = live_hub("weiqiang_shuxing");
    const auto lamps = static_cast<std::int32_t>(hub.diandeng.size());
    platform::Object& lamp =
        hub.template_at(hub.diandeng, "diandeng", platform::Random::shared().range(0, lamps));
    // Counts down from the last anchor; testing i before the decrement keeps an empty list from
    // wrapping the unsigned index.
    for (std::size_t i = diandeng.size(); i-- > 0;) {
        platform::Object* anchor = diandeng[i].get();
        if (anchor == nullptr) continue;
        world().instantiate(lamp, *anchor).set_local_position(kLampPosition);
    }
}

} // namespace dungeon
