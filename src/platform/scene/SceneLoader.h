#pragma once
// Loads one scene by name, replacing the current one, behind a loading screen:
//   world.system<SceneLoader>().load("rouge3", [](World& w, const std::string& name) { ... });
// - load() shows the loading screen (a kept object the game names with set_loading_screen) and
//   asks the world for the load, which happens at the end of the frame: every object that is not
//   kept goes (references to them read empty), the scene's objects are made, and the time scale
//   is left as it was.
// - The completion hook runs once, at the start of the next frame (Input phase), after the new
//   scene's created hooks and before any of its starts; the loading screen is hidden just
//   before it. It runs inside the error guard.
// - A second load() before the first completes replaces it: only the last one's hook runs.
// - The loader knows the load happened because a marker object it makes at load() (an inactive,
//   unkept root named "(scene loading)") is gone and the world's scene name is the one asked.
//   When the world did not end up with the asked scene (the file could not be read, or other
//   code asked for another scene later in the same frame), the hook does not run; the loading
//   screen is hidden and an error naming the scene is logged.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace platform {

/// Completion of a scene load.
using SceneLoadedHook = std::function<void(World&, const std::string& scene)>;

/// The loading-screen scene loader.
class SceneLoader final : public System {
public:
    int order() const override { return -200; }
    void run(World& world, Phase phase, float dt) override;

    /// The object shown while a load is under way (null for none). It should be kept.
    void set_loading_screen(Object* screen) { loading_screen_.reset(screen); }
    Object* loading_screen() const { return loading_screen_.get(); }
    /// Starts loading `scene`; `done` runs once it has loaded.
    void load(World& world, std::string scene, SceneLoadedHook done = {});
    /// True between load() and the completion.
    bool loading() const { return pending_; }
    /// The scene asked for last.
    const std::string& requested() const { return scene_; }

private:
    Handle<Object> loading_screen_;
    std::string scene_;
    SceneLoadedHook done_;
    bool pending_ = false;
    std::int64_t asked_frame_ = 0;
    Handle<Object> marker_;
};

} // namespace platform
