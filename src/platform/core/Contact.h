#pragma once
// What a trigger or contact hook is told about the other party.

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace platform {

class Component;
class Object;

/// The other collider of a trigger or contact pair, as seen by one side.
struct Contact {
    Handle<Component> other_collider; // the other side's collider component
    Handle<Object> other_object;      // the object that collider sits on
    Vec3 point;                       // a contact point in world space (zero for triggers)
    Vec3 normal;                      // from the other side towards this one (zero for triggers)
};

} // namespace platform
