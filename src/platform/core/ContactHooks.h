#pragma once
// Delivers one trigger or contact hook to every live component of an object, each call inside
// the error guard. The 2D and 3D systems deliver through it, and tests use it to inject contacts
// and triggers into game components without running physics.

#include "platform/core/Contact.h"

namespace platform {

class Object;

/// The physics hooks of a component.
enum class ContactHook {
    TriggerEnter2D,
    TriggerStay2D,
    TriggerExit2D,
    CollisionEnter2D,
    CollisionStay2D,
    CollisionExit2D,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
};

/// The hook's name, as error logs show it ("on_trigger_enter_2d", ...).
const char* contact_hook_name(ContactHook hook);

/// Calls `hook` with `contact` on every live, started component of `receiver`, in component
/// order (a component made in this frame hears its first contact after its start, as updates
/// do). Components that stop being live during the calls are skipped; nothing is allocated.
void send_contact(Object& receiver, ContactHook hook, const Contact& contact);

} // namespace platform
