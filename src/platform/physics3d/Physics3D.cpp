/*
 * Keeps a table of 3D colliders by key, mirrors the live ones into a collision space and turns the
 * space's answers back into colliders. A fixed step sets the layer masks, places the shapes,
 * updates the pairs and then calls the trigger hooks, in that order, because each stage uses the
 * one before. Overlap and ray queries mirror again only when the frame number has changed or a
 * collider was added, so a move made later in the same frame can go unseen until the next sync.
 */
#include "platform/physics3d/Physics3D.h"

#include <cstdint>

#include "platform/core/ContactHooks.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// The masks of the world's layer matrix, as the space wants them.
void copy_masks(const World& world, unsigned (&masks)[32]) {
    for (int i = 0; i < 32; ++i) masks[i] = world.layers().mask_for(i);
}

// The object's address as a number, so that colliders on one object share one owner value.
std::uint64_t owner_of(const Collider3D& c) {
    return reinterpret_cast<std::uintptr_t>(&c.object());
}

// Calls the trigger hook of `phase` on every live component of `self`'s object.
void tell(Collider3D& self, const Handle<Collider3D>& other, PairEvent3D::Phase phase) {
    Contact contact;
    contact.other_collider = Handle<Component>(other.get());
    contact.other_object = other ? Handle<Object>(&other->object()) : Handle<Object>();
    // The sum needs the trigger hooks to follow each other in the same order as the pair phases;
    // reordering either enum would call the wrong hook.
    send_contact(self.object(),
                 static_cast<ContactHook>(static_cast<int>(ContactHook::TriggerEnter) +
                                          static_cast<int>(phase)),
                 contact);
}

} // namespace

Physics3D::Physics3D() = default;
Physics3D::~Physics3D() = default;

void Physics3D::add(Collider3D& collider) {
    world_ = &collider.world();
    if (collider.physics_key_) { // a copy carries its original's key until it is taken in
        auto it = colliders_.find(collider.physics_key_);
        // Only an entry that points back at this very collider counts as registered, so adding it
        // twice changes nothing.
        if (it != colliders_.end() && it->second.get() == &collider) return;
    }
    collider.physics_key_ = next_key_++;
    colliders_.emplace(collider.physics_key_, Handle<Collider3D>(&collider));
    synced_frame_ = -1; // a new collider: the next query places it
}

// A destroyed collider loses its shape and its entry. One that is merely not live loses only the
// shape and keeps its key, so a later sync can place it again under the same key.
void Physics3D::drop_dead() {
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        Collider3D* c = it->second.get();
        if (!c) {
            space_.remove_shape(it->first);
            it = colliders_.erase(it);
            continue;
        }
        if (!c->is_live()) space_.remove_shape(it->first);
        ++it;
    }
}

void Physics3D::sync_transforms() {
    drop_dead();
    for (const auto& [key, h] : colliders_) {
        Collider3D* c = h.get();
        if (c && c->is_live())
            space_.set_shape(key, c->world_shape(), c->object().layer(), c->is_trigger,
                             owner_of(*c));
    }
    if (world_) synced_frame_ = world_->clock().frame();
}

void Physics3D::sync_if_stale() {
    if (!world_ || world_->clock().frame() != synced_frame_) sync_transforms();
}

void Physics3D::run(World& world, Phase phase, float dt) {
    (void)dt;
    if (phase != Phase::FixedStep) return;
    world_ = &world;
    unsigned masks[32];
    copy_masks(world, masks);
    space_.set_layer_masks(masks);
    // Syncs whatever the frame number says, since objects may have moved after a query already
    // synced in this frame.
    sync_transforms();
    space_.update_pairs();
    for (const PairEvent3D& e : space_.events()) deliver(e);
}

void Physics3D::deliver(const PairEvent3D& e) {
    auto handle = [&](std::uint64_t key) {
        auto it = colliders_.find(key);
        return it == colliders_.end() ? Handle<Collider3D>() : it->second;
    };
    // The handles are copies, because a hook may destroy a collider and so erase its table entry
    // while this event is still being delivered.
    Handle<Collider3D> a = handle(e.a), b = handle(e.b);
    auto side = [&](const Handle<Collider3D>& self, const Handle<Collider3D>& other) {
        if (!self || !self->is_live()) return;
        bool other_live = other && other->is_live();
        // Enter and stay need both sides live, but an exit still reaches the side that remains: if
        // a was disabled, only b is told.
        if (e.phase != PairEvent3D::Phase::Exit && !other_live) return;
        tell(*self, other,
             e.phase); // a disabled party still names itself; a destroyed one reads empty
    };
    side(a, b);
    side(b, a);
}

// The world reports each component of a destroyed object here at the destroy call, so a
// destroyed object needs nothing more.
void Physics3D::on_component_removed(Component& component) {
    auto* c = dynamic_cast<Collider3D*>(&component);
    if (!c) return;
    auto it = colliders_.find(c->physics_key_);
    // The key alone is not enough: a copy not yet taken in may hold its original's key, and
    // removing it must not drop the original's entry.
    if (it != colliders_.end() && it->second.get() == c) {
        space_.remove_shape(it->first);
        colliders_.erase(it);
    }
}

std::vector<Collider3D*> Physics3D::live_of(const std::vector<std::uint64_t>& keys) {
    std::vector<Collider3D*> out;
    for (std::uint64_t k : keys) {
        auto it = colliders_.find(k);
        if (it == colliders_.end()) continue;
        Collider3D* c = it->second.get();
        // The space can be as old as the last sync, so a collider disabled since then is filtered
        // out here. The order of the keys is kept.
        if (c && c->is_live()) out.push_back(c);
    }
    return out;
}

std::vector<Collider3D*> Physics3D::overlap_sphere(Vec3 center, float radius, unsigned mask,
                                                   bool triggers) {
    sync_if_stale();
    return live_of(space_.overlap(Shape3D::sphere(center, radius), mask, triggers));
}

std::vector<Collider3D*> Physics3D::overlap_capsule(Vec3 a, Vec3 b, float radius, unsigned mask,
                                                    bool triggers) {
    sync_if_stale();
    return live_of(space_.overlap(Shape3D::capsule(a, b, radius), mask, triggers));
}

std::vector<Collider3D*> Physics3D::overlap_box(Vec3 center, Vec3 half_extents, Quat rotation,
                                                unsigned mask, bool triggers) {
    sync_if_stale();
    return live_of(space_.overlap(Shape3D::box(center, half_extents, rotation), mask, triggers));
}

std::vector<RaycastHit3D> Physics3D::hits_of(const std::vector<RayHit3D>& hits) {
    std::vector<RaycastHit3D> out;
    for (const RayHit3D& h : hits) {
        auto it = colliders_.find(h.shape);
        if (it == colliders_.end()) continue;
        Collider3D* c = it->second.get();
        if (c && c->is_live()) out.push_back({c, h.point, h.normal, h.distance});
    }
    return out;
}

std::optional<RaycastHit3D> Physics3D::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                               unsigned mask) {
    auto all = raycast_all(origin, direction, max_distance, mask);
    if (all.empty()) return std::nullopt;
    // The front is the nearest hit only as long as the space lists hits by distance. Colliders no
    // longer live are already filtered out, so they cannot hide one behind them.
    return all.front();
}

std::vector<RaycastHit3D> Physics3D::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                 unsigned mask) {
    sync_if_stale();
    return hits_of(space_.raycast_all(origin, direction, max_distance, mask));
}

// Reads the table and the current transforms directly, so it needs no sync and can be newer than
// what the queries see.
std::vector<ColliderShapeInfo> Physics3D::colliders(unsigned layer_mask, bool include_triggers) {
    std::vector<ColliderShapeInfo> out;
    for (const auto& [key, h] : colliders_) {
        Collider3D* c = h.get();
        if (!c || !c->is_live() || (c->is_trigger && !include_triggers)) continue;
        int layer = c->object().layer();
        // Masking with 31 keeps the shift within the 32 bits: layer 33 tests bit 1, as layer 1
        // does.
        if (!((layer_mask >> (layer & 31)) & 1u)) continue;
        out.push_back({c, c->world_shape(), layer, c->is_trigger});
    }
    return out;
}

} // namespace platform
