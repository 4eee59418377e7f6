/*
 * Serves tile sets from a map of handles, loading on a miss.
 */
#include "platform/layout/TileSetLibrary.h"

#include "platform/core/World.h"

namespace platform {

std::vector<Object*> TileSetLibrary::tiles(World& world, const std::string& name) {
    auto it = sets_.find(name);
    if (it != sets_.end()) {
        std::vector<Object*> out;
        for (const Handle<Object>& h : it->second)
            if (Object* o = h.get()) out.push_back(o);
        // One handle that no longer resolves makes the counts differ, and the whole set is loaded
        // again and its entry replaced.
        if (out.size() == it->second.size()) return out;
    }
    std::vector<Object*> roots = world.load_templates(name);
    std::vector<Handle<Object>> kept(roots.begin(), roots.end());
    sets_[name] = std::move(kept);
    return roots;
}

} // namespace platform
