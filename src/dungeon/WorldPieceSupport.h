#pragma once
// Steps the dressing pieces of a room share: the live dungeon hub and its current level, a
// random template of one of the hub's lists, a spike trap copied under an anchor for a room,
// and a prop that takes the place of a chosen child.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {
class Object;
}

namespace data {
class jingtougenzong;
}

namespace dungeon {

class shengcheng_guai;

/// The live dungeon hub; platform::SlotError naming `who` when there is none.
data::jingtougenzong& live_hub(const char* who);
/// The current level number of the hub's settings record.
std::int32_t current_level(const data::jingtougenzong& hub);
/// A random entry of the hub list `list` (named `name` in errors); platform::SlotError when the
/// list is empty or the drawn entry is gone.
platform::Object& random_template(const std::vector<platform::Handle<platform::Object>>& list,
                                  const char* name);
/// Copies the trap template `trap` under `anchor` and gives its trap body the room.
void place_trap(const platform::Object& trap, platform::Object& anchor,
                const platform::Handle<shengcheng_guai>& room);
/// Copies `prop` at the world position and rotation of `chosen`, makes it a child of `parent`
/// and destroys `chosen`.
void swap_in_prop(const platform::Object& prop, platform::Object& chosen, platform::Object& parent);

} // namespace dungeon
