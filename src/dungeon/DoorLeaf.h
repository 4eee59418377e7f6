#pragma once
// The visible leaf of a room door in our sample scenes: the door's open and close clips call
// `leaf_open` and `leaf_close`, which hide or show the leaf object, so a closed door is seen
// across its doorway and an open one is not.

#include "platform/core/Component.h"

namespace dungeon {

/// Shows or hides a door's leaf from the door's clips.
class DoorLeaf : public platform::Component {
    PLATFORM_COMPONENT(DoorLeaf)
public:
    /// The leaf object (scene).
    platform::Handle<platform::Object> leaf;

    void reflect(platform::Visitor& v) override;
    /// Hides the leaf.
    void leaf_open();
    /// Shows the leaf.
    void leaf_close();
};

} // namespace dungeon
