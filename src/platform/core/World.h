#pragma once
// The world: the loaded scene's objects, templates, kept objects, the clock, routines, the
// layer matrix and the engine systems. One call of step(real_dt) runs one frame:
//   1. input systems read input and deliver pointer and button callbacks;
//   2. pending starts, in creation order (a start never runs inside the call that made it);
//   3. fixed steps of 0.02 s scaled time, as many as the scaled clock owes (none at scale 0):
//      fixed updates, then physics systems with their trigger and contact callbacks;
//   4. updates, in creation order (also at time scale 0, with delta 0);
//   5. waiting routines resume;
//   6. animation systems; 7. tween systems;
//   8. late updates (also the after-animation hook);
//   9. destruction of objects whose time has come, then a scene load asked for this frame.
//
// Settled rules (pinned by tests/platform/core_*_test.cpp):
// - Starts run in step 2, in creation order, for components made in an earlier frame or between
//   frames; a component made during a frame (in any phase: input, start, update, routine...)
//   starts on the next frame, so the code that made it has finished filling it.
//   Fixed updates, updates and late updates only reach started, live components.
// - Clock::delta() reads kFixedStep inside fixed steps and the frame's scaled delta elsewhere.
//   A fixed step counts as owed within 1e-6 s, so float rounding never drops one.
// - destroy() with no delay, at the call: disabled hooks of its live components run, then it
//   leaves its parent's children, every lookup and the frame lists, every system is told
//   (on_destroy_called per object, then on_component_removed per component), its routines end
//   and every handle to it and its components reads empty. Its memory stays valid until the
//   end of the frame, where destroyed hooks run (for components whose created hook ran) and the
//   memory goes. Destroyed hooks may destroy more; that goes in the same frame end.
// - A delayed destroy counts scaled time; the earliest pending time wins; a later call with no
//   delay destroys at once.
// - Templates are assets: they survive scene loads and go only through destroy().
// - A scene load (deferred or now) builds the whole new scene first; a bad file leaves the
//   running scene untouched (load_scene_now throws, a deferred load logs the error).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace platform {

/// Which layer pairs collide (and so report triggers and contacts). All pairs by default.
class LayerMatrix {
public:
    LayerMatrix();
    bool collides(int a, int b) const;
    void set(int a, int b, bool collide);
    /// Mask of the layers that layer `a` collides with.
    unsigned mask_for(int a) const { return rows_[a & 31]; }

private:
    unsigned rows_[32];
};

/// How many failures the engine's guard has reported in this process (a hook, routine, named
/// call or system that threw). The program exits non-zero when this is above zero.
std::size_t reported_error_count();

/// The running scene and everything that lives across scene loads.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    /// Makes an empty active object at the origin (under `parent` when given, local pose zero).
    /// Made under a template, the object is part of that template.
    Object& create_object(std::string name = "Object", Object* parent = nullptr);
    /// Makes a template object: outside the scene, no hooks, not found by lookups.
    Object& create_template(std::string name);
    /// Deep copy of `original` (a template or a live object) at its own world pose, unparented.
    Object& instantiate(const Object& original);
    /// Deep copy at the given world pose, unparented.
    Object& instantiate(const Object& original, Vec3 position, Quat rotation);
    /// Deep copy under `parent`, keeping the original root's local pose (position, rotation,
    /// scale) relative to the new parent.
    Object& instantiate(const Object& original, Object& parent);
    /// Destroys after `delay` scaled seconds (0: at the end of this frame). With a delay the
    /// object stays fully live until then; the earliest pending time wins. Without one it leaves
    /// lookups, its parent's children, queries and contacts at once and its handles read empty.
    void destroy(Object& object, float delay = 0);
    /// Destroys every child of `object` at once (the object itself stays).
    void destroy_children(Object& object);
    /// Marks a root object (and so its children) to survive scene loads. A child is first moved
    /// to the root keeping its world pose. Templates cannot be kept (they always survive).
    void keep_across_loads(Object& object);

    // Lookups: scene objects only (no templates, nothing being destroyed).
    /// First active object of that name, in hierarchy order.
    Object* find(std::string_view name) const;
    /// Root objects of the scene and the kept objects, in creation order.
    std::vector<Object*> roots() const;
    /// Scene objects alive (not destroyed, not templates), kept ones and inactive ones included.
    std::size_t object_count() const;
    /// First component of type T on an active object, in hierarchy order.
    template <class T>
    T* find_first(bool include_inactive = false) const {
        for (Object* r : roots())
            if (auto* t = r->get_component_in_children<T>(!include_inactive)) return t;
        return nullptr;
    }
    /// Every component of type T in the scene, in hierarchy order.
    template <class T>
    std::vector<T*> find_all(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Object* r : roots())
            for (T* t : r->get_components_in_children<T>(!include_inactive)) out.push_back(t);
        return out;
    }

    // Frames and time.
    /// Runs one frame of `real_dt` real seconds.
    void step(float real_dt);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Scenes.
    /// Resolves scene names to files; by default content/scenes/<name>.json.
    void set_scene_directory(std::string dir);
    const std::string& scene_directory() const { return scene_dir_; }
    /// Asks for a scene load at the end of this frame: every non-kept object goes, then the
    /// scene's objects are made and all their created hooks run before any of their starts.
    void load_scene(std::string name);
    /// Loads a scene now (between frames, e.g. at program start). Throws SceneError on a bad file,
    /// leaving the running scene untouched. A deferred load_scene whose file is bad logs the
    /// error and keeps the running scene. Called inside a frame (from a hook or routine), it
    /// acts as load_scene, with a warning: the running code's objects must outlive the call.
    void load_scene_now(const std::string& name);
    /// Reads the template file <scene directory>/<name>.json: every object in it becomes a
    /// template (no hooks, not in lookups). Returns the template roots in file order; throws
    /// SceneError on a bad file, making nothing.
    std::vector<Object*> load_templates(const std::string& name);
    /// Name of the scene loaded last ("" before any).
    const std::string& scene_name() const { return scene_name_; }
    /// Hook run after each scene load completes.
    void set_scene_loaded_hook(std::function<void(World&, const std::string&)> hook);
    /// Asks the program to quit after this frame.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    /// Which layer pairs collide; loaded from the scene file.
    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }

    /// The system of type S, made on first use.
    template <class S>
    S& system() {
        auto it = systems_.find(std::type_index(typeid(S)));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        add_system(std::type_index(typeid(S)), std::move(s));
        return ref;
    }
    /// The system of type S when one was made, else null.
    template <class S>
    S* find_system() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    /// Runs `fn` inside the error guard: an exception is logged with the object and operation,
    /// as "error in <operation> on '<object name>': <what>". Returns false when it threw.
    static bool guarded(const Object* object, std::string_view operation,
                        const std::function<void()>& fn);

private:
    friend class Object;
    friend class Component;
    friend struct CopyAccess;
    friend struct SceneAccess;
    struct Impl;
    void add_system(std::type_index type, std::unique_ptr<System> system);

    Clock clock_;
    LayerMatrix layers_;
    std::string scene_dir_;
    std::string scene_name_;
    bool quit_requested_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
