#pragma once
// The base of every component. A component sits on one Object, lists its fields through
// reflect(), and overrides the hooks it needs. Hooks run only for enabled components on objects
// that are active in the hierarchy, each inside an error guard (an exception ends that call only
// and is logged with the object's name and the hook). Declare a component like this:
//
//   class xuetiao_shuxing : public platform::Component {
//       PLATFORM_COMPONENT(xuetiao_shuxing)
//   public:
//       float zhi = 0;
//       void reflect(platform::Visitor& v) override { visit(v, "zhi", zhi); }
//       void update() override;
//   };
//
// and register it (with its named operations) in its library's type registration function.
//
// Settled rules: created runs once, when the component first sits on an object active in the
// hierarchy, whatever its own enabled flag (then enabled, when it is enabled). The start is
// queued then and runs in the first start phase that finds the component live. A component
// removed, or whose object is destroyed, before its start never starts. Destroyed runs only for
// components whose created ran. Handle fields are copied as they are by clone(); the world then
// remaps the reflected ones (see World::instantiate).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Contact.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace platform {

class Object;
class World;

/// The per-frame hooks, as bits of Component::frame_hooks().
constexpr unsigned kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;

/// `bit` when `Class` (or a base between it and Component) declares `hook`: the address of an
/// inherited member has the type of a member of the class that declares it.
#define PLATFORM_FRAME_HOOK(Class, hook, bit)                                                      \
    (std::is_same_v<decltype(&Class::hook), void (::platform::Component::*)()> ? 0u : (bit))

/// Declares the type name, the copy and the per-frame hooks of a component class. Put it first
/// in the class body.
#define PLATFORM_COMPONENT(Class)                                                                  \
public:                                                                                            \
    static const char* static_type_name() {                                                        \
        return #Class;                                                                             \
    }                                                                                              \
    const char* type_name() const override {                                                       \
        return #Class;                                                                             \
    }                                                                                              \
    std::unique_ptr<::platform::Component> clone() const override {                                \
        return std::make_unique<Class>(*this);                                                     \
    }                                                                                              \
    unsigned frame_hooks() const override {                                                        \
        return PLATFORM_FRAME_HOOK(Class, update, ::platform::kUpdateHook) |                       \
               PLATFORM_FRAME_HOOK(Class, fixed_update, ::platform::kFixedUpdateHook) |            \
               PLATFORM_FRAME_HOOK(Class, late_update, ::platform::kLateUpdateHook);               \
    }                                                                                              \
                                                                                                   \
private:

/// A field value that a component cannot work with (found after reading a file).
struct FieldProblem {
    std::string field;   ///< the field's path below the component ("main.max_particles")
    std::string message; ///< what is wrong with it
};

/// A part of an object with data and behaviour.
class Component : public Live {
public:
    static const char* static_type_name() { return "Component"; }
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    /// The registered type name (the class name).
    virtual const char* type_name() const = 0;
    /// A copy of this component with the same field values, on no object yet.
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Lists the fields, in declaration order.
    virtual void reflect(Visitor& v) { (void)v; }
    /// Called once its fields are read from a scene file: the first field whose value this
    /// component refuses (the reader then refuses the file, naming the field), or nothing.
    virtual std::optional<FieldProblem> field_problem() const { return std::nullopt; }
    /// Which of update, fixed_update and late_update the class overrides (kUpdateHook...): the
    /// world's frame passes visit only the components that have the hook.
    virtual unsigned frame_hooks() const = 0;

    /// The object this component sits on.
    Object& object() const { return *object_; }
    /// The world of that object (kept here too: many hooks ask for it, e.g. for the clock).
    World& world() const { return *world_; }

    /// The component's own enabled flag.
    bool enabled() const { return enabled_; }
    /// Enables or disables; runs the enabled or disabled hook when that changes whether it is live.
    void set_enabled(bool on);
    /// Enabled and on an object active in the hierarchy (and not destroyed).
    bool is_live() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait. Refused
    /// (with a warning, returning an empty handle) unless the object is active in the hierarchy.
    RoutineHandle start_routine(Routine routine);
    /// Stops one routine of this component (nothing when it has ended already).
    void stop_routine(RoutineHandle handle);
    /// Stops every routine of this component.
    void stop_all_routines();

    // Lifecycle hooks, called by the world.
    /// Inside the copy or scene-load call, after every field is set (at first activation when
    /// the object starts inactive). Runs once.
    virtual void on_created() {}
    /// After on_created, and on every re-enable.
    virtual void on_enabled() {}
    /// On every disable, and before destruction when live.
    virtual void on_disabled() {}
    /// Once, before the first update, never inside the call that made the component.
    virtual void start() {}
    /// Once per frame.
    virtual void update() {}
    /// Once per fixed step (0.02 s of scaled time), before physics.
    virtual void fixed_update() {}
    /// Once per frame after updates, routines, animation and tweens (the after-animation hook).
    virtual void late_update() {}
    /// At the end of the frame in which the object or component is destroyed.
    virtual void on_destroyed() {}

    // Physics hooks: the other party of a pair whose layers collide.
    virtual void on_trigger_enter_2d(const Contact& c) { (void)c; }
    virtual void on_trigger_stay_2d(const Contact& c) { (void)c; }
    virtual void on_trigger_exit_2d(const Contact& c) { (void)c; }
    virtual void on_collision_enter_2d(const Contact& c) { (void)c; }
    virtual void on_collision_stay_2d(const Contact& c) { (void)c; }
    virtual void on_collision_exit_2d(const Contact& c) { (void)c; }
    virtual void on_trigger_enter(const Contact& c) { (void)c; }
    virtual void on_trigger_stay(const Contact& c) { (void)c; }
    virtual void on_trigger_exit(const Contact& c) { (void)c; }
    /// A particle of a system on this object hit `other`.
    virtual void on_particle_collision(Object& other) { (void)other; }

    // Pointer hooks for the interface components that have them.
    virtual void on_pointer_enter() {}
    virtual void on_pointer_exit() {}
    virtual void on_pointer_click() {}

    /// Lifecycle bookkeeping, read by the world.
    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;
    friend struct CopyAccess;
    friend struct SceneAccess;
    Object* object_ = nullptr;
    World* world_ = nullptr; // the object's world
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool removed_ = false;
    bool on_active_object_ = false; // the object's active-in-hierarchy flag, for the frame
    int routine_count_ = 0;         // routines of this component still running
    std::int64_t queued_frame_ = 0; // frame in which the start was queued
};

} // namespace platform
