#pragma once
// A debug listing of an object tree, written through the reflection Visitor:
//
//   Hub [tag=Untagged layer=0 active]
//     Spawner (enabled)
//       interval = 1
//       target = -> Enemy
//       waves = [2]
//         [0] = 3
//     Child [tag=Untagged layer=0 inactive]
//
// References show the name of their target (or "none"; "gone" for a destroyed one).

#include <string>

namespace platform {

class Object;

/// The tree under `root` (itself included), one line per object, component and field.
std::string dump_tree(const Object& root);

} // namespace platform
