/*
 * Ties particle models to the objects of a world. Each component owns a model and registers with
 * the world's ParticleSystemManager when enabled; in the Animation phase the manager steps the
 * live systems and then collides their particles. A collision pass groups the hit points by object
 * in the component's hits_, which collision_points() reads until the next run clears them.
 * Messages go out last, from a copy, because the hooks may change the system.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleCollisionWorld.h"
#include "platform/particles/PhysicsParticleCollisions.h"

namespace platform {

// Copies the settings only: the new component has its own clock, no live particles and a random
// source still to be seeded from random_seed.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other) {
    model_.main = other.model_.main;
    model_.emission = other.model_.emission;
    model_.shape = other.model_.shape;
    model_.collision = other.model_.collision;
    model_.random_seed = other.model_.random_seed;
}

void ParticleSystem::on_created() {
    if (model_.main.play_on_awake) model_.play();
}

void ParticleSystem::on_enabled() {
    world().system<ParticleSystemManager>().add(*this);
}

std::vector<Vec3> ParticleSystem::collision_points(const Object& other) const {
    for (const Hit& h : hits_)
        if (h.other.get() == &other) return h.points;
    return {};
}

// Reports one problem at a time, max_particles before burst. Both 0 and 100000 pass; -1 and 100001
// do not.
std::optional<FieldProblem> ParticleSystem::field_problem() const {
    auto check = [](const char* field, int count) -> std::optional<FieldProblem> {
        if (count >= 0 && count <= kParticleCountLimit) return std::nullopt;
        return FieldProblem{field, "must be 0 to " + std::to_string(kParticleCountLimit) +
                                       ", found " + std::to_string(count)};
    };
    if (auto p = check("main.max_particles", model_.main.max_particles)) return p;
    return check("emission.burst", model_.emission.burst);
}

ParticleSystem* main_particle_system(Object& root) {
    if (auto* own = root.get_component<ParticleSystem>()) return own;
    return root.get_component_in_children<ParticleSystem>();
}

ParticleSystemManager::ParticleSystemManager() = default;
ParticleSystemManager::~ParticleSystemManager() = default;

// An override wins. Otherwise the physics adapter is built on first need and kept, so it stays
// bound to the world of that first call.
ParticleCollisionWorld& ParticleSystemManager::colliders_for(World& world) {
    if (override_) return *override_;
    if (!physics_) physics_ = std::make_unique<PhysicsParticleCollisions>(world);
    return *physics_;
}

// Refuses a system already listed, since a second entry would step it twice per run when it is
// enabled again.
void ParticleSystemManager::add(ParticleSystem& ps) {
    for (auto& h : systems_)
        if (h.get() == &ps) return;
    systems_.emplace_back(&ps);
}

void ParticleSystemManager::run(World& world, Phase phase, float dt) {
    if (phase != Phase::Animation) return;
    std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return !h; });
    // Goes by index because a collision hook may enable another system and grow the list, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* ps = systems_[i].get();
        if (!ps || !ps->is_live()) continue;
        Object& o = ps->object();
        EmitterPose pose{o.position(), o.rotation(), o.local_scale(), o.lossy_scale()};
        // Cleared before collision is considered, so old points vanish even when collision is off
        // or no particle is alive.
        ps->hits_.clear();
        ps->model().step(dt, pose);
        // Without simulated time no collision is run; otherwise a particle resting in a collider
        // would keep losing lifetime while paused.
        const bool moved = dt * ps->main().simulation_speed > 0; // false for NaN too
        if (ps->collision().enabled && moved && !ps->model().particles().empty())
            collide(*ps, colliders_for(world));
    }
}

void ParticleSystemManager::collide(ParticleSystem& ps, ParticleCollisionWorld& colliders) {
    Object& self = ps.object();
    ParticleModel& m = ps.model();
    const ParticleCollision& c = m.collision;
    const unsigned mask = static_cast<unsigned>(c.collides_with);
    auto& others = ps.hits_; // one message per other object per step, first hit first
    others.clear();
    for (Particle& p : m.particles()) {
        hits_.clear();
        float radius = p.size * 0.5f * c.radius_scale;
        if (c.world_3d)
            colliders.overlap_3d(p.position, radius, mask, hits_);
        else
            colliders.overlap_2d(p.position, radius, mask, hits_);
        bool hit = false;
        for (auto& h : hits_) {
            Object* other = h.get();
            if (!other || other == &self || !(mask & (1u << (other->layer() & 31)))) continue;
            hit = true;
            auto it = std::find_if(others.begin(), others.end(), [&](const ParticleSystem::Hit& k) {
                return k.other.get() == other;
            });
            // Three particles touching one wall give one entry with three points, and so one
            // message per component.
            if (it == others.end()) it = others.insert(others.end(), {h, {}});
            it->points.push_back(p.position);
        }
        // Charged once per particle, however many objects it touched. With lifetime 5 and loss 0.4
        // a hit adds 2 seconds of age; bounce 0.5 turns a speed of 4 into 2 the opposite way.
        if (hit) {
            p.age += p.lifetime * c.lifetime_loss;
            p.velocity = p.velocity * -c.bounce;
        }
    }
    std::erase_if(m.particles(), [](const Particle& p) { return p.age >= p.lifetime; });
    if (!c.send_messages) return;
    Handle<Object> me(&self);
    const auto delivered = others; // a hook may play or stop this system
    for (auto& hit : delivered) {
        const Handle<Object>& h = hit.other;
        // Either object may be destroyed by a hook, so both handles are checked again before each
        // component, and the size is reread in case components were added or removed.
        for (std::size_t i = 0; me && i < self.components().size(); ++i) {
            Component* comp = self.components()[i].get();
            Object* other = h.get();
            if (!other) break;
            if (!comp->is_live()) continue;
            World::guarded(&self, "on_particle_collision",
                           [&] { comp->on_particle_collision(*other); });
        }
    }
}

} // namespace platform
