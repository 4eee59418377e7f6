/*
 * Switches a door's leaf object off or on; with an empty handle both calls do nothing.
 */
#include "dungeon/DoorLeaf.h"

#include "platform/core/Object.h"

namespace dungeon {

void DoorLeaf::reflect(platform::Visitor& v) {
    platform::visit(v, "leaf", leaf);
}

void DoorLeaf::leaf_open() {
    if (leaf) leaf->set_active(false);
}

void DoorLeaf::leaf_close() {
    if (leaf) leaf->set_active(true);
}

} // namespace dungeon
