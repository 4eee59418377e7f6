/*
 * Turns a scene name into a path under the scene directory; replace_scene catches what
 * load_scene_now throws and passes its text to report_error.
 */
#include "platform/core/SceneError.h"
#include "platform/core/CoreErrors.h"
#include "platform/core/WorldImpl.h"

namespace platform {

void World::load_scene_now(const std::string& name) {
    throw SceneError(scene_dir_ + "/" + name + ".json", "", "", "scene files are not read yet");
}

void World::Impl::replace_scene(const std::string& name) {
    try {
        world.load_scene_now(name);
    } catch (const std::exception& e) {
        report_error(nullptr, "load_scene", e.what());
    }
}

}  // namespace platform
