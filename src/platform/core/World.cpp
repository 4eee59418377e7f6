/*
 * Runs the frame loop and the lifetime of objects and components. attach() puts components with
 * frame hooks in the frame lists, activate() runs their created and enabled hooks and queues their
 * start, and step() calls them from then on. Going has two halves: kill() cuts an object off at
 * once and marks it doomed, and free_doomed() frees it at the end of step(). Hooks can make or
 * destroy things in mid-walk, so the loops go by index, test state again or swap a list out before
 * walking it.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/CoreErrors.h"
#include "platform/core/WorldImpl.h"
#include "platform/log/Log.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// Error reporting.

namespace {
std::atomic<std::size_t> error_count{0};
}

std::size_t reported_error_count() {
    return error_count.load();
}

// For an object named Door, the operation "Lever.pull" and the text "stuck", the line reads: error
// in Lever.pull on 'Door': stuck. A null object leaves out the "on" part.
void report_error(const Object* object, std::string_view operation, std::string_view what) {
    ++error_count;
    std::string line = "error in ";
    line.append(operation);
    if (object) line.append(" on '").append(object->name()).append("'");
    line.append(": ").append(what);
    log_error(line);
}

void report_hook_error(const Component& c, std::string_view op, std::string_view what) {
    report_error(&c.object(), std::string(c.type_name()).append(".").append(op), what);
}

bool World::guarded(const Object* object, std::string_view operation,
                    const std::function<void()>& fn) {
    return run_guarded(object, "", operation, fn);
}

// ---------------------------------------------------------------------------------------------
// Construction.

World::World()
    : scene_dir_(std::string(VANDREL_CONTENT_DIR) + "/scenes"),
      impl_(std::make_unique<Impl>(*this)) {}

World::~World() {
    // Routine frames first (they point at components), then the objects, then the systems.
    impl_->routines.clear();
    impl_->objects.clear();
    // Impl lists the systems by raw pointer, so it goes before systems_, which owns them.
    impl_.reset();
    systems_.clear();
}

void World::add_system(std::type_index type, std::unique_ptr<System> system) {
    System* raw = system.get();
    systems_.emplace(type, std::move(system));
    // systems_ owns the system; this list only gives the running order. With orders 10, 20, 20 in
    // it, a new 10 goes to index 1 and a new 20 to the end.
    auto& list = impl_->systems;
    // Stable: equal orders keep their making order.
    auto at = std::upper_bound(list.begin(), list.end(), raw,
                               [](System* a, System* b) { return a->order() < b->order(); });
    list.insert(at, raw);
}

void World::Impl::run_systems(Phase phase, float dt) {
    for (std::size_t i = 0; i < systems.size(); ++i) {
        System* s = systems[i];
        // Each system has its own guard, so one that throws does not keep the later ones from
        // running.
        run_guarded(nullptr, "system", "run", [&] { s->run(world, phase, dt); });
    }
}

// ---------------------------------------------------------------------------------------------
// Objects.

Object& World::Impl::new_object(std::string name, bool is_template) {
    // The list holds pointers, so the reference returned here stays valid when the list grows.
    objects.push_back(std::unique_ptr<Object>(new Object(world, std::move(name), is_template)));
    return *objects.back();
}

Component& World::Impl::attach(Object& o, std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = &o;
    ref.world_ = &world;
    ref.on_active_object_ = o.active_in_hierarchy_;
    o.components_.push_back(std::move(c));
    // Components of templates stay out of the frame lists, so step() never reaches them. The
    // others are appended as they are attached, which gives the creation order of the hooks, and
    // only to the lists their mask asks for.
    if (!o.template_) {
        unsigned hooks = ref.frame_hooks();
        if (hooks & kUpdateHook) updates.push_back(&ref);
        if (hooks & kFixedUpdateHook) fixed_updates.push_back(&ref);
        if (hooks & kLateUpdateHook) late_updates.push_back(&ref);
    }
    return ref;
}

void World::Impl::link(Object& child, Object* parent) {
    child.parent_.reset(parent);
    if (parent) parent->children_.emplace_back(&child);
    // Refreshed last, so the active flag is worked out with the new parent in place.
    child.refresh_active_in_hierarchy();
}

void World::Impl::unlink(Object& child) {
    Object* parent = child.parent_.get();
    if (!parent) return;
    auto& list = parent->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &child) {
            // erase() keeps the order of the remaining siblings, which is the order that lookups
            // walk.
            list.erase(it);
            break;
        }
    child.parent_.reset();
    child.refresh_active_in_hierarchy();
}

Object& World::create_object(std::string name, Object* parent) {
    bool as_template = parent && parent->is_template();
    Object& o = impl_->new_object(std::move(name), as_template);
    if (parent && parent->world_ != this) {
        log_warning("create_object: parent '" + parent->name() +
                    "' belongs to another world; made at the root");
        parent = nullptr;
    }
    // A destroyed parent is dropped without a warning, unlike one from another world.
    if (parent && !parent->alive()) parent = nullptr;
    impl_->link(o, parent);
    return o;
}

Object& World::create_template(std::string name) {
    return impl_->new_object(std::move(name), true);
}

void World::keep_across_loads(Object& object) {
    if (object.is_template() || !object.alive()) return;
    // Only this one object gets the flag, so a child has to become a root first.
    if (object.parent()) object.set_parent(nullptr, true);
    object.kept_ = true;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void World::Impl::collect(Object& root, std::vector<Object*>& out) {
    // A parent comes before its children, and inactive objects are included; callers do their own
    // filtering.
    out.push_back(&root);
    for (std::size_t i = 0; i < root.children_.size(); ++i)
        if (Object* c = root.children_[i].get()) collect(*c, out);
}

void World::Impl::bring_up(Component& c) {
    if (!c.created_) {
        // Set before the hook runs, so a nested bring_up() from inside on_created cannot run it a
        // second time.
        c.created_ = true;
        run_hook(c, "on_created", [&] { c.on_created(); });
        if (!c.started_ && !c.start_queued_ && !c.removed_) {
            c.start_queued_ = true;
            // run_starts() compares this number with its own frame to hold back a component made
            // during the current frame.
            c.queued_frame_ = world.clock_.frame();
            pending_starts.push_back(&c);
        }
    }
    // Tested after on_created, which may have disabled or removed the component.
    if (c.is_live()) run_hook(c, "on_enabled", [&] { c.on_enabled(); });
}

void World::Impl::activate(Object& root) {
    std::vector<Object*> tree;
    collect(root, tree);
    // Hooks may destroy objects further down the list, so the walk goes through handles, which
    // then read empty, and not through the raw pointers.
    std::vector<Handle<Object>> handles(tree.begin(), tree.end());
    for (auto& h : handles) {
        Object* o = h.get();
        if (!o || !o->active_in_hierarchy()) continue;
        // The conditions are tested again for each component because the hook before may have
        // added components, destroyed the object or switched it off.
        for (std::size_t i = 0; i < o->components_.size() && o->alive() && o->active_in_hierarchy();
             ++i) {
            Component& c = *o->components_[i];
            if (c.removed_) continue;
            bring_up(c);
        }
    }
}

void World::Impl::deactivate(Object& root) {
    std::vector<Object*> tree;
    collect(root, tree);
    std::vector<Handle<Object>> handles(tree.begin(), tree.end());
    for (auto& h : handles) {
        Object* o = h.get();
        // Expects the active flags to be refreshed already: an object that is still active is
        // passed over.
        if (!o || o->active_in_hierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Comes before the tests below, so the routines of a disabled component end as well.
            routines.stop_owner(c);
            if (c.removed_ || !c.created_ || !c.enabled_) continue;
            run_hook(c, "on_disabled", [&] { c.on_disabled(); });
        }
    }
}

void World::Impl::kill(Object& root) {
    // A hook that destroys an object already on its way out ends here, which stops the recursion.
    if (root.dying_ || !root.alive()) return;
    std::vector<Object*> tree;
    collect(root, tree);
    // Disabled hooks while everything is still reachable. A hook may make children under an
    // object that is going: they go with it, after their own disabled hooks, so the tree is
    // walked again until a round finds nothing new.
    for (std::size_t done = 0; done < tree.size();) {
        std::size_t end = tree.size();
        // The whole round is marked before its first hook runs. destroy() then ignores these
        // objects, and the walk below can tell new objects from known ones.
        for (std::size_t k = done; k < end; ++k) tree[k]->dying_ = true;
        for (std::size_t k = done; k < end; ++k) {
            Object* o = tree[k];
            // An object that is already inactive gets no disabled hook here.
            if (!o->active_in_hierarchy()) continue;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.removed_ || !c.created_ || !c.enabled_) continue;
                run_hook(c, "on_disabled", [&] { c.on_disabled(); });
            }
        }
        // Example: the tree is root and A, so done becomes 2. If a hook made B under A, the new
        // walk finds root, A and B, and only B is added. The next round handles B alone, and the
        // loop ends when done reaches 3.
        done = end;
        std::vector<Object*> now;
        collect(root, now);
        for (Object* o : now)
            if (!o->dying_) tree.push_back(o);
    }
    // Only the root leaves its parent; the links inside the tree stay. It waits until now so that
    // disabled hooks still see the old parent.
    unlink(root);
    for (Object* o : tree) {
        // Systems are told before the kill() calls below, first about the object and then about
        // each component not removed earlier.
        for (auto& s : systems)
            run_guarded(o, "system", "on_destroy_called", [&] { s->on_destroy_called(*o); });
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            routines.stop_owner(c);
            if (!c.removed_)
                for (auto& s : systems)
                    run_guarded(o, "system", "on_component_removed",
                                [&] { s->on_component_removed(c); });
            c.kill();
        }
        o->kill();
        o->set_active_in_hierarchy_flag(false);
        o->doomed_ = true;
        o->destroy_at_ = -1;
        // The memory stays until free_doomed(), so loops further up the call stack that still hold
        // raw pointers can finish.
        doomed.push_back(o);
    }
}

void World::destroy(Object& object, float delay) {
    if (!object.alive() || object.dying_) return;
    if (object.world_ != this) {
        log_warning("destroy: object '" + object.name() + "' belongs to another world");
        return;
    }
    // A zero or negative delay falls through to the kill below.
    if (delay > 0) {
        double at = clock_.precise_now() + delay;
        // A negative destroy_at_ means that no time is pending, so an object is listed once
        // however often it is asked for. At time 10, a delay of 5 sets 15, a later delay of 2
        // lowers it to 12, and a delay of 8 changes nothing.
        if (object.destroy_at_ < 0) impl_->delayed.emplace_back(&object);
        if (object.destroy_at_ < 0 || at < object.destroy_at_) object.destroy_at_ = at;
        return;
    }
    impl_->kill(object);
}

void World::destroy_children(Object& object) {
    for (Object* c : object.children()) destroy(*c);
}

void World::Impl::run_starts() {
    // Only what was queued in an earlier frame (or between frames): a component made during a
    // frame, in any phase, starts on the next one, after all the code of its own frame.
    std::int64_t frame = world.clock_.frame();
    std::vector<Component*> queue;
    // Start hooks may queue more starts, so they go to an emptied list while this one is walked.
    queue.swap(pending_starts);
    std::vector<Component*> later;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (c->removed_ || !c->alive() || c->object_->doomed_) {
            c->start_queued_ = false;
            continue;
        }
        // step() raises the frame number before it calls this. A component queued during frame 7
        // holds 7 and waits while the frame is 7; one queued between frames 7 and 8 also holds 7,
        // and both start in frame 8.
        if (!c->is_live() || c->queued_frame_ >= frame) {
            later.push_back(c); // postponed while disabled or inactive
            continue;
        }
        c->start_queued_ = false;
        c->started_ = true;
        run_hook(*c, "start", [&] { c->start(); });
    }
    // Postponed components go ahead of those queued by the hooks above, which keeps the creation
    // order.
    later.insert(later.end(), pending_starts.begin(), pending_starts.end());
    pending_starts.swap(later);
}

void World::Impl::destroy_due() {
    if (delayed.empty()) return;
    double now = world.clock_.precise_now();
    std::vector<Handle<Object>> waiting;
    std::vector<Object*> due;
    for (auto& h : delayed) {
        Object* o = h.get();
        if (!o || o->destroy_at_ < 0) continue;
        // The small slack lets float rounding pass: a time of 2.0 counts as due when the clock
        // reads 1.9999995.
        if (o->destroy_at_ <= now + 1e-6)
            due.push_back(o);
        else
            waiting.push_back(h);
    }
    // Swapped before any kill, because a disabled hook may ask for another delayed destroy and add
    // to the list.
    delayed.swap(waiting);
    // One kill can take other due objects with it, such as a child of the first, so each is tested
    // again. The raw pointers still hold because nothing is freed before free_doomed().
    for (Object* o : due)
        if (o->alive()) kill(*o);
}

void World::Impl::free_doomed() {
    // Destroyed hooks may destroy more: loop until nothing is left.
    while (!doomed.empty() || !removed.empty()) {
        std::vector<Object*> objs;
        objs.swap(doomed);
        std::vector<Component*> comps;
        comps.swap(removed);
        // A removed component whose object is doomed too is left to the object loop below, so its
        // hook does not run twice.
        for (Component* c : comps)
            if (c->created_ && !c->object_->doomed_)
                run_hook(*c, "on_destroyed", [&] { c->on_destroyed(); });
        for (Object* o : objs)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.created_) run_hook(c, "on_destroyed", [&] { c.on_destroyed(); });
            }
        routines.sweep();
        // Drop raw pointers to what goes, then free it.
        drop_components([](Component* c) { return c->removed_ || c->object_->doomed_; });
        // Components removed from an object that stays are freed here; those of doomed objects go
        // with their object.
        for (Component* c : comps) {
            Object* o = c->object_;
            if (o->doomed_) continue;
            auto& list = o->components_;
            list.erase(
                std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                list.end());
        }
        // Only this batch: objects killed by the hooks above get their own turn in the next loop.
        for (Object* o : objs) o->freeing_ = true;
        objects.erase(
            std::remove_if(objects.begin(), objects.end(), [](auto& o) { return o->freeing_; }),
            objects.end());
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups.

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    // The list is in creation order, so the roots come out in that order, inactive ones included.
    for (auto& o : impl_->objects)
        if (!o->template_ && o->alive() && !o->parent_.get()) out.push_back(o.get());
    return out;
}

std::size_t World::object_count() const {
    std::size_t n = 0;
    for (auto& o : impl_->objects)
        if (!o->template_ && o->alive()) ++n;
    return n;
}

namespace {
Object* find_in(Object& o, std::string_view name) {
    // An inactive object hides everything below it, whatever the children's own flags are.
    if (!o.active_in_hierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (std::size_t i = 0; i < o.child_count(); ++i)
        if (Object* f = find_in(o.child(i), name)) return f;
    return nullptr;
}
} // namespace

Object* World::find(std::string_view name) const {
    // Each call builds a new list of roots and may walk the whole scene, so it is costly to repeat
    // every frame. A match deep under an earlier root wins over a later root of the same name.
    for (Object* r : roots())
        if (Object* f = find_in(*r, name)) return f;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame.

// Whether a listed component gets its frame hook: started and live. The component holds a copy
// of its object's active-in-hierarchy flag, so this reads the component only.
bool World::Impl::runs(const Component& c) {
    return c.started_ && c.alive() && !c.removed_ && c.enabled_ && c.on_active_object_;
}

void World::step(float real_dt) {
    // Written as a negated test so that NaN fails it along with negative values. The frame still
    // runs, with a delta of 0.
    if (!(real_dt >= 0) || !std::isfinite(real_dt)) real_dt = 0;
    Impl& im = *impl_;
    struct InStep {
        bool& flag;
        explicit InStep(bool& f) : flag(f) { flag = true; }
        // The destructor clears the flag on every way out, an exception included.
        ~InStep() { flag = false; }
    } in_step(im.in_step);
    Clock& c = clock_;
    ++c.frame_;
    c.real_delta_ = real_dt;
    c.real_now_ += real_dt;
    c.delta_ = real_dt * c.time_scale_;
    if (!std::isfinite(c.delta_)) c.delta_ = 0; // a huge frame times a huge scale
    c.now_ += c.delta_;

    // 1. Input.
    im.run_systems(Phase::Input, c.delta_);
    // 2. Starts.
    im.run_starts();
    // 3. Fixed steps, as many as the scaled clock owes.
    if (c.delta_ > 0) {
        // The leftover carries over: a delta of 0.05 gives two steps and leaves 0.01, so another
        // 0.05 makes 0.06 and gives three.
        c.fixed_debt_ += c.delta_;
        float frame_delta = c.delta_;
        // A step counts as owed within a millionth of a second, so float rounding of the
        // leftover never drops one (0.08 s at scale 4 is four steps).
        while (c.fixed_debt_ >= Clock::kFixedStep - 1e-6) {
            c.fixed_debt_ -= Clock::kFixedStep;
            c.in_fixed_step_ = true;
            // Hooks read the clock, so the delta is switched for the length of the step and put
            // back afterwards for the later phases.
            c.delta_ = Clock::kFixedStep;
            for (std::size_t i = 0, n = im.fixed_updates.size(); i < n; ++i) {
                Component* k = im.fixed_updates[i];
                if (Impl::runs(*k)) run_hook(*k, "fixed_update", [&] { k->fixed_update(); });
            }
            im.run_systems(Phase::FixedStep, Clock::kFixedStep);
            c.in_fixed_step_ = false;
            c.delta_ = frame_delta;
        }
        // The tolerance can take the debt slightly below zero, and this keeps it from shortening
        // the next frame's time.
        if (c.fixed_debt_ < 0) c.fixed_debt_ = 0;
    }
    // 4. Updates.
    for (std::size_t i = 0, n = im.updates.size(); i < n; ++i) {
        Component* k = im.updates[i];
        if (Impl::runs(*k)) run_hook(*k, "update", [&] { k->update(); });
    }
    // 5. Routines.
    im.routines.resume_due(c);
    // 6, 7. Animation and tweens.
    im.run_systems(Phase::Animation, c.delta_);
    im.run_systems(Phase::Tweens, c.delta_);
    // 8. Late updates.
    for (std::size_t i = 0, n = im.late_updates.size(); i < n; ++i) {
        Component* k = im.late_updates[i];
        if (Impl::runs(*k)) run_hook(*k, "late_update", [&] { k->late_update(); });
    }
    // 9. Destruction, then a scene load asked for this frame.
    im.destroy_due();
    im.free_doomed();
    if (im.scene_pending) {
        // The flag and the name are taken before the scene is replaced, so a load asked for by a
        // hook during the replacement is kept for the next frame.
        im.scene_pending = false;
        std::string name = std::move(im.pending_scene);
        im.replace_scene(name);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes (the file reading is in SceneFileReader.cpp).

void World::set_scene_directory(std::string dir) {
    scene_dir_ = std::move(dir);
}

void World::load_scene(std::string name) {
    // Only one request is held: a second call in the same frame replaces the first.
    impl_->pending_scene = std::move(name);
    impl_->scene_pending = true;
}

void World::set_scene_loaded_hook(std::function<void(World&, const std::string&)> hook) {
    impl_->scene_loaded_hook = std::move(hook);
}

} // namespace platform
