#include "platform/core/ContactHooks.h"

#include "platform/core/CoreErrors.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

const char* contact_hook_name(ContactHook hook) {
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
    // By index, each time through the live list: a hook may add components (which join the end
    // and, not having started, are skipped) or destroy the receiver (which ends the round: its
    // components are all dead then). Removed components stay in the list until the frame's end.
    const auto& list = receiver.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!receiver.alive()) return;
        if (!c.started() || !c.is_live()) continue;
        run_guarded(&receiver, "", contact_hook_name(hook), [&] { call(c, hook, contact); });
    }
}

} // namespace platform
