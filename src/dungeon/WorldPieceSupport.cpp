/*
 * Gives room-dressing code checked access to the hub and its templates, and makes the copies
 * placed in the world. Failed lookups throw platform::SlotError with text naming the caller, list
 * or template, so callers get references they need not test for null. Nothing is kept between
 * calls.
 */
#include "dungeon/WorldPieceSupport.h"

#include "data/Extensions.h"
#include "data/jingtougenzong.h"
#include "dungeon/xianjing_shuxing.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

data::jingtougenzong& live_hub(const char* who) {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError(std::string(who) + ": no live dungeon hub");
    return *hub;
}

std::int32_t current_level(const data::jingtougenzong& hub) {
    return hub.settings().guanka_int;
}

platform::Object& random_template(const std::vector<platform::Handle<platform::Object>>& list,
                                  const char* name) {
    platform::Object* t = data::Extensions::Random(list).get();
    // One null test serves both failures; whether the list is empty only chooses the message.
    if (t == nullptr)
        throw platform::SlotError(std::string("jingtougenzong.") + name +
                                  (list.empty() ? ": the list is empty" : ": an entry is empty"));
    return *t;
}

void place_trap(const platform::Object& trap, platform::Object& anchor,
                const platform::Handle<shengcheng_guai>& room) {
    platform::Object& copy = anchor.world().instantiate(trap, anchor);
    // The component may sit on the copy or below it. The room is set on the copy, so the shared
    // template stays unchanged.
    auto* body = copy.get_component_in_children<xianjing_shuxing>();
    if (body == nullptr)
        throw platform::SlotError("trap template '" + trap.name() + "' has no xianjing_shuxing");
    body->dangqian_shengchengguai = room;
}

void swap_in_prop(const platform::Object& prop, platform::Object& chosen,
                  platform::Object& parent) {
    // The position and rotation are read from chosen, so it must be destroyed last.
    platform::World& world = parent.world();
    platform::Object& copy = world.instantiate(prop, chosen.position(), chosen.rotation());
    copy.set_parent(&parent, true);
    world.destroy(chosen);
}

} // namespace dungeon
