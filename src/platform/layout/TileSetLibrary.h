#pragma once
// The tile sets a world has read: each tile set is a template file under the scene directory
// whose root objects are room tiles (a RoomTile component on each root). A set is read once and
// its templates kept for the rest of the run (templates survive scene loads), so the levels that
// name one set share its templates.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"

namespace platform {

class Object;
class World;

/// The world's cache of tile sets.
class TileSetLibrary : public System {
public:
    /// The template roots of tile set `name` (file <scene directory>/<name>.json), read on
    /// first use. Throws SceneError when the file cannot be read, and reads it again when a
    /// template of the set was destroyed since.
    std::vector<Object*> tiles(World& world, const std::string& name);

private:
    std::map<std::string, std::vector<Handle<Object>>, std::less<>> sets_;
};

} // namespace platform
