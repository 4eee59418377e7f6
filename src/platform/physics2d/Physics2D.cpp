#include "platform/physics2d/Physics2D.h"

#include <cmath>

#include "platform/core/ContactHooks.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics2d/Physics2DSettings.h"

namespace platform {
namespace {

ContactHook hook_of(bool trigger, PairPhase phase) {
    int base = trigger ? static_cast<int>(ContactHook::TriggerEnter2D)
                       : static_cast<int>(ContactHook::CollisionEnter2D);
    return static_cast<ContactHook>(base + static_cast<int>(phase));
}

} // namespace

Physics2D::Physics2D() = default;
Physics2D::~Physics2D() = default;

void Physics2D::set_plane(Plane2D plane) {
    if (plane == plane_) return;
    plane_ = plane;
    for (auto& [key, b] : bodies_) b.placed = false; // every pose is read again in the new plane
    synced_frame_ = -1;
}

void Physics2D::add(Rigidbody2D& body) {
    world_ = &body.world();
    if (body.physics_key_) {
        auto it = bodies_.find(body.physics_key_);
        if (it != bodies_.end() && it->second.rigidbody.get() == &body) return;
    }
    body.physics_key_ = next_key_++;
    bodies_[body.physics_key_].rigidbody = Handle<Rigidbody2D>(&body);
    synced_frame_ = -1;
}

void Physics2D::add(Collider2D& collider) {
    world_ = &collider.world();
    if (collider.physics_key_) {
        auto it = colliders_.find(collider.physics_key_);
        if (it != colliders_.end() && it->second.collider.get() == &collider) return;
    }
    collider.physics_key_ = next_key_++;
    colliders_[collider.physics_key_].collider = Handle<Collider2D>(&collider);
    synced_frame_ = -1;
}

Object* Physics2D::owner_of(const BodyEntry& b) const {
    if (Rigidbody2D* rb = b.rigidbody.get()) return rb->is_live() ? &rb->object() : nullptr;
    if (Collider2D* c = b.solo.get())
        return c->is_live() && !c->attached_body() ? &c->object() : nullptr;
    return nullptr;
}

// Makes or updates the body and moves it when its object moved; false when it has no live owner.
bool Physics2D::place_body(std::uint64_t key, BodyEntry& b) {
    Object* o = owner_of(b);
    if (!o) return false;
    static const BodyDef2D kSolo{BodyKind::Static, 1, false, 0};
    Rigidbody2D* rb = b.rigidbody.get();
    const BodyDef2D& def = rb ? rb->settings : kSolo;
    if (!b.in_space || !(b.sent == def)) { // the space compares too, behind a look-up
        space_.set_body(key, def);
        b.sent = def;
        b.in_space = true;
    }
    Vec3 p = o->position();
    Quat r = o->rotation();
    if (!b.placed || !(p == b.synced_position) || !(r == b.synced_rotation)) {
        b.synced_angle = plane_angle(plane_, r);
        space_.set_pose(key, to_plane(plane_, p), b.synced_angle);
        b.synced_position = p;
        b.synced_rotation = r;
        b.placed = true;
    }
    return true;
}

void Physics2D::sync_bodies() {
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        BodyEntry& b = it->second;
        bool gone = !b.rigidbody.get() && !b.solo.get();
        if (gone || !place_body(it->first, b)) {
            remove_body(it->first);
            b.placed = false;
            if (gone) {
                it = bodies_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// The body a live collider sits on: its object's live Rigidbody2D, else its own static body.
std::uint64_t Physics2D::body_key_for(Collider2D& c) {
    if (Rigidbody2D* rb = c.attached_body()) {
        auto it = bodies_.find(rb->physics_key_);
        if (it != bodies_.end() && it->second.rigidbody.get() == rb && it->second.placed)
            return it->first;
        add(*rb);
        BodyEntry& b = bodies_[rb->physics_key_];
        if (place_body(rb->physics_key_, b)) return rb->physics_key_;
    }
    BodyEntry& b = bodies_[c.physics_key_];
    b.solo = Handle<Collider2D>(&c);
    place_body(c.physics_key_, b);
    return c.physics_key_;
}

void Physics2D::remove_body(std::uint64_t key) {
    auto it = bodies_.find(key);
    if (it != bodies_.end()) it->second.in_space = false;
    if (!space_.has_body(key)) return;
    space_.remove_body(key); // and its shapes
    ++bodies_removed_;
}

// A collider's shape goes to the space only when it changed (its definition or its body): the
// space's own comparison copies the definition, which for every collider in every step cost more
// than the rest of the sync.
void Physics2D::sync_colliders() {
    const bool check_space = bodies_removed_ != bodies_removed_seen_;
    bodies_removed_seen_ = bodies_removed_;
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        ColliderEntry& e = it->second;
        Collider2D* c = e.collider.get();
        if (!c) {
            space_.remove_shape(it->first);
            it = colliders_.erase(it);
            continue;
        }
        if (!c->is_live()) {
            if (e.placed) space_.remove_shape(it->first);
            e.placed = false;
        } else {
            std::uint64_t body = body_key_for(*c);
            ShapeDef2D def = c->shape_def(plane_);
            if (check_space && e.placed) e.placed = space_.has_shape(it->first);
            if (!e.placed || body != e.body || !(def == e.def)) {
                space_.set_shape(it->first, body, def, reinterpret_cast<std::uintptr_t>(c));
                e.def = std::move(def);
                e.body = body;
                e.placed = true;
            }
        }
        ++it;
    }
}

void Physics2D::sync_transforms() {
    if (world_) {
        unsigned masks[32];
        for (int i = 0; i < 32; ++i) masks[i] = world_->layers().mask_for(i);
        space_.set_layer_masks(masks);
        synced_frame_ = world_->clock().frame();
    }
    sync_bodies();
    sync_colliders();
}

void Physics2D::sync_if_stale() {
    if (!world_ || world_->clock().frame() != synced_frame_) sync_transforms();
}

void Physics2D::write_back() {
    for (auto& [key, b] : bodies_) {
        Rigidbody2D* rb = b.rigidbody.get();
        if (!rb || !b.placed || !rb->is_live() || rb->settings.body_type == BodyKind::Static)
            continue;
        Object& o = rb->object();
        Vec2 p;
        float a;
        space_.pose(key, p, a);
        if (!(to_plane(plane_, o.position()) == p))
            o.set_position(to_world(plane_, p, off_plane(plane_, o.position())));
        if (!rb->settings.fixed_rotation && std::fabs(a - b.synced_angle) > 1e-4f)
            o.set_rotation(plane_rotation(plane_, a));
        b.synced_angle = a;
        b.synced_position = o.position();
        b.synced_rotation = o.rotation();
    }
}

void Physics2D::run(World& world, Phase phase, float dt) {
    if (phase != Phase::FixedStep) return;
    world_ = &world;
    sync_transforms();
    space_.step(dt);
    write_back();
    for (const PairEvent2D& e : space_.events()) deliver(e);
}

// The collider of a pair event's side: the shape's user value for enter and stay (its memory
// lasts until the end of the frame, and a collider destroyed by an earlier hook of this step reads
// as gone), a look-up for exits, whose collider may have gone in an earlier frame.
Collider2D* Physics2D::party(std::uint64_t key, std::uintptr_t user) const {
    if (user) {
        auto* c = reinterpret_cast<Collider2D*>(user);
        return c->alive() ? c : nullptr;
    }
    auto it = colliders_.find(key);
    return it == colliders_.end() ? nullptr : it->second.collider.get();
}

void Physics2D::deliver(const PairEvent2D& e) {
    Collider2D* a = party(e.a, e.user_a);
    Collider2D* b = party(e.b, e.user_b);
    // The event's normal points from a towards b. A hook of a's side may destroy b or a: each
    // side checks both parties again.
    deliver_side(e, a, b, -e.normal);
    deliver_side(e, b, a, e.normal);
}

void Physics2D::deliver_side(const PairEvent2D& e, Collider2D* me, Collider2D* other, Vec2 normal) {
    if (!me || !me->is_live()) return;
    bool other_live = other && other->is_live();
    if (e.phase != PairPhase::Exit && !other_live) return;
    Object& object = me->object();
    Contact contact;
    if (other &&
        other->alive()) { // a disabled party still names itself; a destroyed one reads empty
        contact.other_collider = Handle<Component>(other);
        contact.other_object = Handle<Object>(&other->object());
    }
    if (!e.trigger) {
        contact.point = to_world(plane_, e.point, off_plane(plane_, object.position()));
        contact.normal = to_world(plane_, normal, 0);
    }
    send_contact(object, hook_of(e.trigger, e.phase), contact);
}

// The world reports each component of a destroyed object here at the destroy call, so a
// destroyed object needs nothing more.
void Physics2D::on_component_removed(Component& component) {
    if (auto* c = dynamic_cast<Collider2D*>(&component)) {
        auto it = colliders_.find(c->physics_key_);
        if (it != colliders_.end() && it->second.collider.get() == c) {
            space_.remove_shape(it->first);
            remove_body(it->first); // its own static body, when it had one
            bodies_.erase(it->first);
            colliders_.erase(it);
        }
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&component)) {
        auto it = bodies_.find(rb->physics_key_);
        if (it != bodies_.end() && it->second.rigidbody.get() == rb) {
            remove_body(it->first);
            bodies_.erase(it);
        }
    }
}

Rigidbody2D* Physics2D::ready_body(const Rigidbody2D& body) {
    auto it = bodies_.find(body.physics_key_);
    if (it == bodies_.end() || it->second.rigidbody.get() != &body) return nullptr;
    if (!place_body(it->first, it->second)) return nullptr;
    return it->second.rigidbody.get();
}

Vec2 Physics2D::velocity_of(const Rigidbody2D& body) {
    return ready_body(body) ? space_.velocity(body.physics_key_) : Vec2{};
}

void Physics2D::set_velocity_of(Rigidbody2D& body, Vec2 v) {
    if (ready_body(body)) space_.set_velocity(body.physics_key_, v);
}

void Physics2D::add_force_to(Rigidbody2D& body, Vec2 f) {
    if (ready_body(body)) space_.add_force(body.physics_key_, f);
}

Collider2D* Physics2D::live(std::uint64_t key) const {
    auto it = colliders_.find(key);
    Collider2D* c = it == colliders_.end() ? nullptr : it->second.collider.get();
    return c && c->is_live() ? c : nullptr;
}

std::vector<Collider2D*> Physics2D::live_of(const std::vector<std::uint64_t>& keys) const {
    std::vector<Collider2D*> out;
    for (std::uint64_t k : keys)
        if (Collider2D* c = live(k)) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::overlap_circle(Vec2 center, float radius, unsigned mask,
                                                   bool triggers) {
    sync_if_stale();
    return live_of(space_.overlap_circle(center, radius, mask, triggers));
}

std::vector<Collider2D*> Physics2D::overlap_box(Vec2 center, Vec2 size, float angle, unsigned mask,
                                                bool triggers) {
    sync_if_stale();
    return live_of(space_.overlap_box(center, size, angle, mask, triggers));
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float max_distance,
                                               unsigned mask) {
    sync_if_stale();
    auto hit = space_.raycast(origin, direction, max_distance, mask,
                              [&](std::uint64_t key) { return live(key) != nullptr; });
    if (!hit) return std::nullopt;
    return RaycastHit2D{live(hit->shape), hit->point, hit->normal, hit->distance};
}

} // namespace platform
