/*
 * Implements a scene object's pose, its place in the tree, its effective active flag and its
 * component list. World pose is composed from the parent chain on each read, so moving a parent
 * needs no update below it. The active flag is instead cached on objects and components and pushed
 * down by refresh_active_in_hierarchy. Methods that may flip it compare the value before and
 * after, and call activate or deactivate in World::Impl only when it really changed.
 */
#include "platform/core/Object.h"

#include "platform/core/CoreErrors.h"
#include "platform/core/World.h"
#include "platform/core/WorldImpl.h"
#include "platform/log/Log.h"

namespace platform {

template <>
const RefType& ref_type_of<Object>() {
    static const RefType type{
        "Object", [](const Live* l) { return dynamic_cast<const Object*>(l) != nullptr; }};
    return type;
}

// A new object has its own flag on and no parent, so its effective flag starts as what a refresh
// would compute: on for a scene object, off for a template.
Object::Object(World& world, std::string name, bool is_template)
    : world_(&world), name_(std::move(name)), template_(is_template),
      active_in_hierarchy_(!is_template) {}

Object::~Object() = default;

void Object::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log_warning("object '" + name_ + "': layer " + std::to_string(layer) +
                    " refused (layers are 0 to 31)");
        return;
    }
    layer_ = layer;
}

void Object::refresh_active_in_hierarchy() {
    // A parent handle that reads empty (its object destroyed) ends the chain as a root does.
    const Object* parent = parent_.get();
    bool now = active_self_ && !template_ && alive() && (!parent || parent->active_in_hierarchy_);
    // Must be set before the recursion below, since each child reads this flag as its parent's.
    set_active_in_hierarchy_flag(now);
    for (auto& c : children_)
        if (Object* o = c.get()) o->refresh_active_in_hierarchy();
}

void Object::set_active_in_hierarchy_flag(bool on) {
    active_in_hierarchy_ = on;
    for (auto& c : components_) c->on_active_object_ = on;
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    bool was = active_in_hierarchy();
    active_self_ = active;
    // The whole subtree's flags are updated before any hook runs, so hooks see the new state.
    // Switching on a child under an inactive parent changes only its own flag and runs no hook.
    refresh_active_in_hierarchy();
    bool now = active_in_hierarchy();
    if (!was && now) world_->impl_->activate(*this);
    if (was && !now) world_->impl_->deactivate(*this);
}

bool Object::kept() const {
    const Object* o = this;
    while (o->parent_.get()) o = o->parent_.get();
    // Only the root's mark counts, so a child answers for the tree it currently hangs in.
    return o->kept_;
}

// ---------------------------------------------------------------------------------------------
// Transform. The world pose is composed up the parent chain on each read: a point goes through
// scale, rotation and translation of each level in turn, so non-uniform parent scales are exact
// for points; the world rotation ignores scale, and the world scale is the product of the local
// scales (exact for unrotated parents).

Vec3 Object::transform_point(Vec3 p) const {
    // Works from the innermost level outwards. With local position (1,0,0), scale 2 and no
    // rotation, the point (1,0,0) becomes (3,0,0) before the parent's level is applied.
    for (const Object* o = this; o; o = o->parent_.get())
        p = o->local_position_ + o->local_rotation_ * scale(o->local_scale_, p);
    return p;
}

namespace {
float safe_div(float a, float b) {
    // An axis scaled to zero cannot be inverted; it yields 0 so that no infinity or NaN from the
    // division gets into a pose.
    return b == 0 ? 0 : a / b;
}
Vec3 unscale(Vec3 v, Vec3 s) {
    return {safe_div(v.x, s.x), safe_div(v.y, s.y), safe_div(v.z, s.z)};
}
} // namespace

Vec3 Object::inverse_transform_point(Vec3 w) const {
    // The recursion undoes the root's level first and this object's last, the reverse of
    // transform_point. Within a level, translation, rotation and scale are undone in that order.
    if (const Object* p = parent_.get()) w = p->inverse_transform_point(w);
    return unscale(local_rotation_.inverse() * (w - local_position_), local_scale_);
}

Vec3 Object::transform_direction(Vec3 d) const {
    return rotation() * d;
}

Vec3 Object::position() const {
    const Object* p = parent_.get();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Object::set_position(Vec3 p) {
    const Object* parent = parent_.get();
    // The local position lives in the parent's space, so the parent's inverse is used and not this
    // object's own.
    local_position_ = parent ? parent->inverse_transform_point(p) : p;
}

Quat Object::rotation() const {
    Quat r = local_rotation_;
    for (const Object* o = parent_.get(); o; o = o->parent_.get()) r = o->local_rotation_ * r;
    return r;
}

void Object::set_rotation(Quat r) {
    const Object* parent = parent_.get();
    // Normalising keeps rounding errors from building up over repeated sets.
    local_rotation_ = (parent ? parent->rotation().inverse() * r : r).normalized();
}

Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Object* o = parent_.get(); o; o = o->parent_.get()) s = scale(o->local_scale_, s);
    return s;
}

void Object::look_at(Vec3 target, Vec3 up) {
    look_along(target - position(), up);
}

void Object::look_along(Vec3 direction, Vec3 up) {
    if (!(direction.length() > kNormaliseEpsilon)) return; // also refuses NaN
    set_rotation(Quat::look_rotation(direction, up));
}

// ---------------------------------------------------------------------------------------------
// Hierarchy.

void Object::set_parent(Object* parent, bool keep_world) {
    if (!alive()) return;
    if (parent == parent_.get()) return;
    if (parent) {
        if (parent->world_ != world_) {
            log_warning("set_parent: '" + name_ + "' and '" + parent->name_ +
                        "' are in different worlds; refused");
            return;
        }
        if (!parent->alive()) {
            log_warning("set_parent: parent '" + parent->name_ + "' of '" + name_ +
                        "' is destroyed; refused");
            return;
        }
        if (parent->template_ != template_) {
            log_warning("set_parent: '" + name_ + "' and '" + parent->name_ +
                        "' are not both templates or both scene objects; refused");
            return;
        }
        // The walk starts at the new parent itself, so parenting an object to itself is refused
        // too. A cycle would make the loops up the parent chain run forever.
        for (const Object* o = parent; o; o = o->parent_.get())
            if (o == this) {
                log_warning("set_parent: '" + parent->name_ + "' lies under '" + name_ +
                            "'; refused");
                return;
            }
    }
    // World pose and active state depend on the current parent, so they must be read before the
    // relink.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossy_scale();
    bool was = active_in_hierarchy();
    World::Impl& im = *world_->impl_;
    im.unlink(*this);
    im.link(*this, parent);
    if (parent) kept_ = false; // only a root carries the kept mark
    if (keep_world) {
        set_position(pos);
        set_rotation(rot);
        // Divides by the new parent's world scale: a world scale of 6 under a parent of scale 2
        // gives a local scale of 3. An axis where the parent's scale is 0 ends up as 0.
        Vec3 ps = parent ? parent->lossy_scale() : Vec3::one();
        local_scale_ = unscale(scl, ps);
    }
    // Compared only after the pose is final, so hooks started by the move see the object where it
    // will stay.
    bool now = active_in_hierarchy();
    if (!was && now) im.activate(*this);
    if (was && !now) im.deactivate(*this);
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        if (Object* o = c.get()) out.push_back(o);
    return out;
}

int Object::sibling_index() const {
    if (const Object* p = parent_.get()) {
        for (std::size_t i = 0; i < p->children_.size(); ++i)
            if (p->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    // A root has no parent list to search, so its index is its place among the world's roots; -1
    // means it is not listed.
    auto roots = world_->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return static_cast<int>(i);
    return -1;
}

Object* Object::find_child(std::string_view path) const {
    const Object* at = this;
    while (at && !path.empty()) {
        auto cut = path.find('/');
        // For "Arm/Hand" the first pass takes "Arm" and leaves "Hand"; the second finds no '/',
        // takes "Hand" and leaves an empty path. There is no backtracking: if the first "Arm" has
        // no "Hand", a second "Arm" is not tried.
        std::string_view name = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (Object* o = c.get(); o && o->name_ == name) {
                next = o;
                break;
            }
        at = next;
    }
    // An empty path never leaves the start object, and that counts as not found.
    return at == this ? nullptr : const_cast<Object*>(at);
}

// ---------------------------------------------------------------------------------------------
// Components.

Component& Object::add_component(std::unique_ptr<Component> component) {
    World::Impl& im = *world_->impl_;
    Component& c = im.attach(*this, std::move(component));
    // On an inactive object the component is only attached; its hooks wait until the object is
    // activated.
    if (active_in_hierarchy()) im.bring_up(c);
    return c;
}

void Object::remove_component(Component& component) {
    if (component.object_ != this || component.removed_ || !component.alive()) return;
    World::Impl& im = *world_->impl_;
    // Runs while the component is still alive, so handles to it resolve inside the hook. An
    // exception is logged and the removal goes on.
    if (component.is_live()) run_hook(component, "on_disabled", [&] { component.on_disabled(); });
    component.removed_ = true;
    im.routines.stop_owner(component);
    for (auto* s : im.systems) s->on_component_removed(component);
    // Killed after the systems were told, so they are notified while the component is still alive.
    // Its entry in components_ stays and keeps owning the memory; the removed list only holds a
    // pointer.
    component.kill();
    im.removed.push_back(&component);
}

} // namespace platform
