#pragma once
// A distance entry of the nearest-target list: a collider, its distance and its object.

#include "platform/core/Handle.h"

namespace platform {
class Collider2D;
class Object;
} // namespace platform

namespace survivor {

/// Distance entry.
struct juligame {
    platform::Handle<platform::Collider2D> col;
    float juli = 0;
    platform::Handle<platform::Object> mubiao;
};

} // namespace survivor
