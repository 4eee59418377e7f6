/*
 * Passes one physics contact to the components of the receiving object. The hook value selects
 * both the method to call and the name handed to World::guarded with it. Targets are gathered
 * before the first call, because hooks may change the object while the contact is being delivered.
 */
#include "platform/physics2d/ContactHooks.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

const char* contact_hook_name(ContactHook hook) {
    // Indexed by the hook's numeric value, so the entries must keep the order of ContactHook.
    static const char* names[] = {
        "on_trigger_enter_2d",   "on_trigger_stay_2d",   "on_trigger_exit_2d",
        "on_collision_enter_2d", "on_collision_stay_2d", "on_collision_exit_2d",
        "on_trigger_enter",      "on_trigger_stay",      "on_trigger_exit",
    };
    return names[static_cast<int>(hook)];
}

static void call(Component& c, ContactHook hook, const Contact& k) {
    switch (hook) {
    case ContactHook::TriggerEnter2D:
        c.on_trigger_enter_2d(k);
        break;
    case ContactHook::TriggerStay2D:
        c.on_trigger_stay_2d(k);
        break;
    case ContactHook::TriggerExit2D:
        c.on_trigger_exit_2d(k);
        break;
    case ContactHook::CollisionEnter2D:
        c.on_collision_enter_2d(k);
        break;
    case ContactHook::CollisionStay2D:
        c.on_collision_stay_2d(k);
        break;
    case ContactHook::CollisionExit2D:
        c.on_collision_exit_2d(k);
        break;
    case ContactHook::TriggerEnter:
        c.on_trigger_enter(k);
        break;
    case ContactHook::TriggerStay:
        c.on_trigger_stay(k);
        break;
    case ContactHook::TriggerExit:
        c.on_trigger_exit(k);
        break;
    }
}

void send_contact(Object& receiver, ContactHook hook, const Contact& contact) {
    // Handles are copied first, so a hook that adds or removes components can't invalidate this
    // loop; components added meanwhile don't get this contact.
    std::vector<Handle<Component>> targets;
    for (const auto& c : receiver.components()) targets.emplace_back(c.get());
    Handle<Object> self(&receiver);
    for (const auto& h : targets) {
        Component* c = h.get();
        // Tested before each call, since an earlier hook may have destroyed the receiver or
        // disabled a later component.
        if (!self || !c || !c->is_live()) continue;
        World::guarded(&receiver, contact_hook_name(hook), [&] { call(*c, hook, contact); });
    }
}

} // namespace platform
