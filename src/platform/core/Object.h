#pragma once
// A scene object: name, tag, layer, active flag, transform with parent and children, and its
// components. Objects are made, copied and destroyed through the World. Transform conventions:
// y up, forward +z (see Quat.h); world values are derived from the parent chain on each read.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace platform {

class World;

/// A scene object (or a template, which lives outside the scene).
class Object final : public Live {
public:
    static const char* static_type_name() { return "Object"; }
    ~Object() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer 0..31.
    int layer() const { return layer_; }
    /// Sets the layer; values outside 0..31 are refused (ignored with a warning).
    void set_layer(int layer);

    /// The object's own active flag.
    bool active_self() const { return active_self_; }
    /// Active itself and every parent active (and not destroyed, and not a template). Kept as
    /// a flag that the world sets again for the whole subtree whenever an active flag, a parent
    /// or the destruction of an object changes it, so the frame reads it without a walk.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// Sets the own flag, running enabled/disabled (and first created) hooks below it.
    void set_active(bool active);
    /// True for template objects, which get no hooks and are never found by scene lookups.
    bool is_template() const { return template_; }
    /// True when marked to survive scene loads (with its children).
    bool kept() const;
    /// True between the destroy call and the end of the frame.
    bool destroying() const { return !alive(); }

    // Transform.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat r) { local_rotation_ = r.normalized(); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat r);
    /// World scale as the product of local scales up the chain (exact for unrotated parents).
    Vec3 lossy_scale() const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    /// Moves by `delta` in world space.
    void translate(Vec3 delta) { set_position(position() + delta); }
    /// Turns by `degrees` about the object's own `axis` (an axis of its local frame).
    void rotate(Vec3 axis, float degrees) {
        set_local_rotation(local_rotation_ * Quat::angle_axis(degrees, axis));
    }
    /// Turns so that forward points at `target`; keeps the rotation when target is the position.
    void look_at(Vec3 target, Vec3 up = Vec3::up());
    /// Turns so that forward points along `direction` with `up` as close as it can be; a
    /// direction of length at most kNormaliseEpsilon keeps the rotation (never NaN).
    void look_along(Vec3 direction, Vec3 up = Vec3::up());
    /// Local point to world point, and back; local direction to world direction.
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const;

    // Hierarchy.
    Object* parent() const { return parent_.get(); }
    /// Moves under `parent` (null for the scene root). With keep_world the world pose stays;
    /// otherwise the local pose stays. Refuses (with a warning) to put a scene object under a
    /// template, an object under its own descendant, or across worlds.
    void set_parent(Object* parent, bool keep_world = true);
    /// Live children in stable index order (destroyed ones leave at the destroy call).
    std::size_t child_count() const { return children_.size(); }
    Object& child(std::size_t index) const { return *children_.at(index).get(); }
    std::vector<Object*> children() const;
    int sibling_index() const;
    /// The descendant at `path`, names separated by '/' ("Arm/Hand"), inactive ones included;
    /// null when there is none. The first child of a name wins.
    Object* find_child(std::string_view path) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a default T; created and enabled hooks run at once when the object is active.
    template <class T>
    T& add_component() {
        return static_cast<T&>(add_component(std::make_unique<T>()));
    }
    Component& add_component(std::unique_ptr<Component> component);
    /// The first T on this object, added (as by add_component) when there is none.
    template <class T>
    T& get_or_add_component() {
        if (T* t = get_component<T>()) return *t;
        return add_component<T>();
    }
    /// Removes a component: its hooks stop at once, its memory goes at the end of the frame.
    void remove_component(Component& component);

    /// The first component of type T on this object (enabled or not), or null.
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// All components of type T on this object.
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or its descendants, self first, depth-first in child order.
    /// Inactive descendants are included unless `active_only`.
    template <class T>
    T* get_component_in_children(bool active_only = false) const {
        if (active_only && !active_in_hierarchy()) return nullptr;
        if (auto* t = get_component<T>()) return t;
        for (auto& ch : children_)
            if (auto* o = ch.get())
                if (auto* t = o->get_component_in_children<T>(active_only)) return t;
        return nullptr;
    }
    /// Every T on this object and its descendants, in the same order.
    template <class T>
    std::vector<T*> get_components_in_children(bool active_only = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, active_only);
        return out;
    }
    /// First T on this object or its ancestors, nearest first.
    template <class T>
    T* get_component_in_parent() const {
        for (const Object* o = this; o; o = o->parent())
            if (auto* t = o->get_component<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Component;
    friend struct CopyAccess;
    friend struct SceneAccess;
    Object(World& world, std::string name, bool is_template);
    /// Sets the active-in-hierarchy flag of this object and its subtree from the own flags and
    /// the parent's (already right) flag.
    void refresh_active_in_hierarchy();
    /// Sets the active-in-hierarchy flag here and its copy on each component.
    void set_active_in_hierarchy_flag(bool on);

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool active_only) const {
        if (active_only && !active_in_hierarchy()) return;
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_)
            if (auto* o = ch.get()) o->collect_in_children<T>(out, active_only);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool template_ = false;
    bool kept_ = false;
    bool active_in_hierarchy_ = false; // see active_in_hierarchy()
    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_ = Vec3::one();
    Handle<Object> parent_;
    std::vector<Handle<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // World bookkeeping.
    bool dying_ = false;     // inside the destroy call (before the kill)
    bool doomed_ = false;    // killed; freed at the end of the frame
    bool freeing_ = false;   // in the batch whose memory goes now
    double destroy_at_ = -1; // scaled time of a pending delayed destroy (-1: none)
};

} // namespace platform
