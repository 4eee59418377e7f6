#pragma once
// A unit found around a point: its object, its 2D collider and its distance to the point.

#include "platform/core/Handle.h"

namespace platform {
class Object;
class Collider2D;
} // namespace platform

namespace combat {

/// One entry of a group-target list.
struct juli_game {
    float juli = 0;                            // 3D distance from the collider's centre
    platform::Handle<platform::Object> mubiao; // the collider's object
    platform::Handle<platform::Collider2D> col;
};

} // namespace combat
