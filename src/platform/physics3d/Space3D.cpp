/*
 * Mirrors the caller's keyed shapes in a Bullet collision world and derives trigger events,
 * overlap results and ray hits from it. Each entry owns its Bullet shape and object, and the
 * object's user pointer leads a Bullet callback back to the entry. Nothing here moves a shape by
 * itself, so set_shape() has to place the current poses before update_pairs() or a query.
 * update_pairs() compares the pairs touching now with those kept from its last call, and events()
 * holds the outcome until the next one.
 */
#include "platform/physics3d/Space3D.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace platform {
namespace {

// Smaller radii and half sizes, zero and negative ones included, are raised to this for Bullet
// only; the stored Shape3D keeps the caller's numbers.
constexpr float kMinSize = 0.001f;

btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform transform_of(const Shape3D& s) {
    return btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                       to_bt(s.center));
}

// True when two placements need different Bullet shapes (not just a different pose).
bool same_form(const Shape3D& a, const Shape3D& b) {
    // The comparison is exact and ignores the kind, so even a changed height on a sphere, which
    // has no use for it, causes a rebuild.
    return a.kind == b.kind && a.radius == b.radius && a.height == b.height &&
           a.direction == b.direction && a.half_extents == b.half_extents;
}

std::unique_ptr<btCollisionShape> make_shape(const Shape3D& s) {
    float r = std::max(s.radius, kMinSize);
    switch (s.kind) {
    case ShapeKind3D::Sphere:
        return std::make_unique<btSphereShape>(r);
    case ShapeKind3D::Capsule: {
        // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A height
        // below the diameter gives 0, in effect a sphere, as in Shape3D::segment().
        float between = std::max(s.height - 2 * r, 0.0f);
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, between);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
        return std::make_unique<btCapsuleShape>(r, between);
    }
    case ShapeKind3D::Box: {
        Vec3 h{std::max(s.half_extents.x, kMinSize), std::max(s.half_extents.y, kMinSize),
               std::max(s.half_extents.z, kMinSize)};
        auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        // Bullet keeps its margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
        return box;
    }
    }
    // Reached only when the kind holds a value outside the enum.
    return std::make_unique<btSphereShape>(r);
}

} // namespace

struct Space3D::Impl {
    struct Entry {
        std::uint64_t key = 0;
        Shape3D shape;
        int layer = 0;
        bool trigger = false;
        std::uint64_t owner = 0;
        // Declared before the object that points to it, so it is destroyed after that object.
        std::unique_ptr<btCollisionShape> bt_shape;
        std::unique_ptr<btCollisionObject> object;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Declaration order matters: the world points to the three members above it and must be
    // destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::map<std::uint64_t, Entry> entries;
    unsigned masks[32];
    // Pairs found by the last update_pairs(), lower key first; the next call compares against
    // them.
    std::set<Key> touching;
    std::vector<PairEvent3D> events;

    Impl() {
        for (unsigned& m : masks) m = ~0u;
    }

    // Each Bullet object's user pointer is its entry (map nodes never move).
    static const Entry* entry_of(const btCollisionObject* o) {
        return static_cast<const Entry*>(o->getUserPointer());
    }
    // Needs an object placed by set_shape(): the probe in overlap() has no entry behind it.
    static std::uint64_t key_of(const btCollisionObject* o) { return entry_of(o)->key; }
    // The & 31 keeps the shift within the mask's 32 bits, so layer 33 reads bit 1.
    bool on_mask(const Entry& e, unsigned mask) const { return (mask >> (e.layer & 31)) & 1u; }

    // Keys of the shapes touching `query` that `accept` lets through, in key order.
    template <class Accept>
    std::set<std::uint64_t> touching_shapes(btCollisionObject& query, Accept accept) const {
        struct Callback final : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* self;
            Accept* accept;
            std::set<std::uint64_t> found;
            // Replaces Bullet's own group filter and runs before the exact contact work, so
            // rejected shapes cost little. A trigger already in the world would otherwise be
            // tested against itself.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self) return false;
                const Entry* e = entry_of(o);
                return e && (*accept)(e->key, *e);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int,
                                     int, const btCollisionObjectWrapper* b, int, int) override {
                // Bullet can report contact points across a small gap, with a positive distance;
                // those do not count as touching.
                if (cp.getDistance() > 0) return 0;
                // The query can arrive as either side of the contact, so the other side is picked
                // by comparison.
                const btCollisionObject* other = a->getCollisionObject() == self
                                                     ? b->getCollisionObject()
                                                     : a->getCollisionObject();
                found.insert(key_of(other));
                return 0;
            }
        } cb;
        cb.self = &query;
        cb.accept = &accept;
        // contactTest is not const in Bullet, though it changes nothing we keep.
        const_cast<btCollisionWorld&>(world).contactTest(&query, cb);
        return std::move(cb.found);
    }

    void update_pairs() {
        std::set<Key> now;
        for (auto& [key, e] : entries) {
            // Only triggers search. A solid partner is found from the trigger's side, and two
            // solids have nothing to report.
            if (!e.trigger) continue;
            std::uint64_t self = key;
            const Entry& me = e;
            // The layer row read is the searching trigger's; for two triggers, a bit set in either
            // row is enough.
            auto accept = [&](std::uint64_t other, const Entry& o) {
                return other != self && o.owner != me.owner &&
                       ((masks[me.layer & 31] >> (o.layer & 31)) & 1u);
            };
            // Overlapping triggers 3 and 7 find each other, but both searches give (3, 7) and the
            // set keeps it once.
            for (std::uint64_t other : touching_shapes(*e.object, accept))
                now.insert(std::minmax(key, other));
        }
        events.clear();
        auto emit = [&](const Key& k, PairEvent3D::Phase ph) {
            events.push_back({k.first, k.second, ph});
        };
        // Walks both sorted sets in step, so events come out in pair order whatever their phase.
        // With (1,2) and (1,4) before and (1,3) and (1,4) now, it emits Exit (1,2), Enter (1,3),
        // Stay (1,4).
        auto p = touching.begin();
        auto n = now.begin();
        while (p != touching.end() || n != now.end()) {
            if (n == now.end() || (p != touching.end() && *p < *n))
                emit(*p++, PairEvent3D::Phase::Exit);
            else if (p == touching.end() || *n < *p)
                emit(*n++, PairEvent3D::Phase::Enter);
            else {
                emit(*n, PairEvent3D::Phase::Stay);
                ++p;
                ++n;
            }
        }
        touching = std::move(now);
    }
};

Space3D::Space3D() : impl_(std::make_unique<Impl>()) {}

Space3D::~Space3D() {
    // The entries are destroyed before the Bullet world, which holds plain pointers to their
    // objects, so the objects must leave it first.
    for (auto& [key, e] : impl_->entries) impl_->world.removeCollisionObject(e.object.get());
}

void Space3D::set_layer_masks(const unsigned (&masks)[32]) {
    // Only update_pairs() reads these; queries use the mask passed to them. A touching pair whose
    // layers no longer collide gets its Exit at the next update.
    std::copy(masks, masks + 32, impl_->masks);
}

void Space3D::set_shape(std::uint64_t key, const Shape3D& shape, int layer, bool trigger,
                        std::uint64_t owner) {
    auto& e = impl_->entries[key];
    // Callbacks read these three from the entry, so a change needs no Bullet call.
    e.layer = layer;
    e.trigger = trigger;
    e.owner = owner;
    if (e.object && same_form(e.shape, shape)) {
        // A shape that has not moved costs no Bullet work.
        if (e.shape == shape) return;
        e.shape = shape;
        e.object->setWorldTransform(transform_of(shape));
        // The broadphase keeps its own box for each object; without this, queries would search the
        // old place.
        impl_->world.updateSingleAabb(e.object.get());
        return;
    }
    // Bullet must let go of the old object before the assignments below free it and its shape.
    if (e.object) impl_->world.removeCollisionObject(e.object.get());
    e.shape = shape;
    e.bt_shape = make_shape(shape);
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.bt_shape.get());
    e.object->setWorldTransform(transform_of(shape));
    e.key = key;
    // The entry's address stays valid until remove_shape() erases it, as other inserts and erases
    // leave a map node in place.
    e.object->setUserPointer(&e);
    e.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    impl_->world.addCollisionObject(e.object.get());
}

bool Space3D::has_shape(std::uint64_t key) const {
    return impl_->entries.count(key) != 0;
}

// An unknown key is ignored. The touching pairs are left alone, so the next update_pairs() still
// emits Exit for pairs that held this key.
void Space3D::remove_shape(std::uint64_t key) {
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return;
    impl_->world.removeCollisionObject(it->second.object.get());
    impl_->entries.erase(it);
}

std::size_t Space3D::size() const {
    return impl_->entries.size();
}

void Space3D::update_pairs() {
    impl_->update_pairs();
}

const std::vector<PairEvent3D>& Space3D::events() const {
    return impl_->events;
}

std::vector<std::uint64_t> Space3D::overlap(const Shape3D& query, unsigned mask,
                                            bool triggers) const {
    auto shape = make_shape(query);
    // The probe is never added to the world, and contactTest accepts that. Its shape is declared
    // first and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(transform_of(query));
    auto accept = [&](std::uint64_t, const Impl::Entry& e) {
        return impl_->on_mask(e, mask) && (triggers || !e.trigger);
    };
    auto found = impl_->touching_shapes(probe, accept);
    return {found.begin(), found.end()};
}

std::vector<RayHit3D> Space3D::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                           unsigned mask) const {
    Vec3 d = direction.normalized();
    // Written as a negation so that a NaN distance is rejected along with zero and negative ones.
    if (d == Vec3{} || !(max_distance > 0)) return {};
    btVector3 from = to_bt(origin), to = to_bt(origin + d * max_distance);
    struct Callback final : btCollisionWorld::AllHitsRayResultCallback {
        const Impl* impl;
        unsigned mask;
        Callback(const btVector3& a, const btVector3& b) : AllHitsRayResultCallback(a, b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Impl::Entry* e =
                Impl::entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && !e->trigger && impl->on_mask(*e, mask);
        }
    } cb(from, to);
    cb.impl = impl_.get();
    cb.mask = mask;
    impl_->world.rayTest(from, to, cb);
    std::vector<RayHit3D> hits;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        const Impl::Entry* e = Impl::entry_of(cb.m_collisionObjects[i]);
        std::uint64_t key = e ? e->key : 0;
        // The test uses the stored shape, not Bullet's, and includes the surface, so a ray
        // starting exactly on a shape skips it too.
        if (!e || e->shape.contains(origin)) continue; // starts inside: not a hit on this shape
        hits.push_back({key, from_bt(cb.m_hitPointWorld[i]),
                        from_bt(cb.m_hitNormalWorld[i]).normalized(),
                        cb.m_hitFractions[i] * max_distance});
    }
    // Bullet reports hits in no distance order; the key settles ties, so results are repeatable.
    std::sort(hits.begin(), hits.end(), [](const RayHit3D& a, const RayHit3D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.shape < b.shape;
    });
    return hits;
}

std::optional<RayHit3D> Space3D::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                         unsigned mask) const {
    // Going through the full list applies the same start-inside and tie rules, at the cost of
    // collecting and sorting every hit.
    auto all = raycast_all(origin, direction, max_distance, mask);
    if (all.empty()) return std::nullopt;
    return all.front();
}

} // namespace platform
