#include "platform/scene/SceneLoader.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

void SceneLoader::load(World& world, std::string scene, SceneLoadedHook done) {
    scene_ = std::move(scene);
    done_ = std::move(done);
    pending_ = true;
    asked_frame_ = world.clock().frame();
    if (Object* old = marker_.get()) world.destroy(*old);
    Object& marker = world.create_object("(scene loading)");
    marker.set_active(false);
    marker_.reset(&marker);
    if (Object* s = loading_screen_.get()) s->set_active(true);
    world.load_scene(scene_);
}

void SceneLoader::run(World& world, Phase phase, float) {
    if (phase != Phase::Input || !pending_) return;
    bool replaced = !marker_;
    // Not yet: the load happens at the end of the frame it was asked in (or of the next frame
    // when it was asked between frames), so only two frames later does a surviving marker mean
    // that the load failed.
    if (!replaced && world.clock().frame() <= asked_frame_ + 1) return;
    pending_ = false;
    if (Object* m = marker_.get()) world.destroy(*m);
    marker_.reset();
    SceneLoadedHook done = std::move(done_);
    done_ = nullptr;
    // A copy: the hook may start the next load, which replaces scene_.
    const std::string scene = scene_;
    if (Object* s = loading_screen_.get()) s->set_active(false);
    if (!replaced || world.scene_name() != scene) {
        log_error("scene loader: scene '" + scene + "' did not load");
        return;
    }
    if (done) World::guarded(nullptr, "scene loaded " + scene, [&] { done(world, scene); });
}

} // namespace platform
