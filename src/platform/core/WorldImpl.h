#pragma once
// Internal to the core: the world's storage and the lifecycle machinery shared by World,
// Object and Component. Game code never includes this.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/World.h"

namespace platform {

struct World::Impl {
    explicit Impl(World& w) : world(w) {}

    World& world;
    std::vector<std::unique_ptr<Object>> objects; // every object, templates too, in creation order
    // Components of scene objects that override each frame hook, in creation order (the frame's
    // passes visit these only: a component without the hook costs nothing per frame).
    std::vector<Component*> updates;
    std::vector<Component*> fixed_updates;
    std::vector<Component*> late_updates;
    std::vector<Component*> pending_starts; // created, not started yet, creation order
    std::vector<Object*> doomed;            // killed objects waiting for the end of the frame
    std::vector<Component*> removed;        // removed components waiting for the end of frame
    std::vector<Handle<Object>> delayed;    // objects with a delayed destroy pending
    std::vector<System*> systems;           // sorted by order()
    RoutineScheduler routines;
    std::string pending_scene;
    bool scene_pending = false;
    bool in_step = false;          // inside World::step
    bool loading_deferred = false; // the end-of-frame scene load is running
    std::function<void(World&, const std::string&)> scene_loaded_hook;

    // Making objects and components.
    Object& new_object(std::string name, bool is_template);
    /// Puts `c` on `o` with no hook; scene components join the frame lists.
    Component& attach(Object& o, std::unique_ptr<Component> c);
    /// Hangs `child` under `parent` (null: root) without hooks or pose changes.
    void link(Object& child, Object* parent);
    /// Takes `child` out of its parent's child list.
    void unlink(Object& child);
    /// Takes the components for which `gone` holds out of the frame lists.
    template <class Pred>
    void drop_components(Pred gone) {
        for (auto* list : {&updates, &fixed_updates, &late_updates})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        pending_starts.erase(std::remove_if(pending_starts.begin(), pending_starts.end(), gone),
                             pending_starts.end());
    }

    /// A deep copy of `original` (see Copy.cpp): under `parent` with its local pose, or at
    /// `pos`/`rot`, or at the original's world pose; its hooks run before this returns.
    Object& copy_of(const Object& original, Object* parent, const Vec3* pos, const Quat* rot);

    // Lifecycle.
    /// Runs created (first time) and enabled hooks on every component of the active part of
    /// the subtree, and queues their starts.
    void activate(Object& root);
    /// Runs disabled hooks on every live component of the subtree (whose flag was just turned
    /// off) and ends their routines.
    void deactivate(Object& root);
    /// Created (once), enabled, start queued, for one component on an active object.
    void bring_up(Component& c);
    /// The destroy call with no delay.
    void kill(Object& o);
    /// Runs the starts that are due (step 2).
    void run_starts();
    /// End of frame: delayed destroys that are due, then destroyed hooks and freeing.
    void destroy_due();
    void free_doomed();
    /// Replaces every non-kept scene object by the scene named `name`.
    void replace_scene(const std::string& name);

    // Helpers.
    /// The subtree of `root` in pre-order (self first, children in order).
    static void collect(Object& root, std::vector<Object*>& out);
    /// A listed component is started and live: its frame hook runs.
    static bool runs(const Component& c);
    void run_systems(Phase phase, float dt);
};

} // namespace platform
