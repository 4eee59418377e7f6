#pragma once
// The particle system component over a ParticleModel (rules in ParticleModel.h). The
// ParticleSystemManager steps it in the animation phase (after clips) by the scaled delta,
// then tests its particles against the colliders of the layers its collision module names and
// calls on_particle_collision(other) on the live components of its object: one message per
// other object per step, the hit particles losing `lifetime_loss` of their lifetime. Objects
// on layers outside the mask never count, whatever the physics answers. A system plays on
// creation when `play_on_awake` is set. Copies carry the settings, not the particles.
// "Main system" of a hierarchy: the root's own system, else the first one below it.
// Collisions are tested against the world's real 2D and 3D colliders
// (PhysicsParticleCollisions.h) unless another ParticleCollisionWorld is set, and only in a
// step that moves the particles: at time scale 0 (or simulation speed 0) particles neither move
// nor hit, so a paused flame takes no lifetime off its particles.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/System.h"
#include "platform/particles/ParticleModel.h"

namespace platform {

class ParticleCollisionWorld;

/// A particle emitter on an object.
class ParticleSystem : public Component {
    PLATFORM_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    void reflect(Visitor& v) override {
        visit(v, "main", model_.main);
        visit(v, "emission", model_.emission);
        visit(v, "shape", model_.shape);
        visit(v, "collision", model_.collision);
        visit(v, "random_seed", model_.random_seed);
    }
    /// Refuses a particle count (`main.max_particles`, `emission.burst`) outside 0 to
    /// kParticleCountLimit.
    std::optional<FieldProblem> field_problem() const override;

    ParticleMain& main() { return model_.main; }
    ParticleEmission& emission() { return model_.emission; }
    ParticleShape& shape() { return model_.shape; }
    ParticleCollision& collision() { return model_.collision; }
    void play() { model_.play(); }
    void stop(bool clear = false) { model_.stop(clear); }
    /// Named-operation form of stop() (keeps live particles).
    void stop_emitting() { model_.stop(false); }
    bool is_playing() const { return model_.is_playing(); }
    bool is_stopped() const { return !model_.is_playing(); }
    /// Sets the duration (only while stopped).
    bool set_duration(float s) { return model_.set_duration(s); }
    float duration() const { return model_.main.duration; }
    std::size_t particle_count() const { return model_.particles().size(); }
    /// Where this step's particles hit `other` (their positions at the hit); valid from the
    /// collision hook until the next step, empty for objects not hit.
    std::vector<Vec3> collision_points(const Object& other) const;
    ParticleModel& model() { return model_; }

    void on_created() override;
    void on_enabled() override;

private:
    friend class ParticleSystemManager;
    struct Hit {
        Handle<Object> other;
        std::vector<Vec3> points;
    };
    ParticleModel model_;
    std::vector<Hit> hits_; // this step's collisions, one entry per other object
};

/// The root's own system, else the first in the hierarchy, else null.
ParticleSystem* main_particle_system(Object& root);

/// Steps every particle system of a world and delivers collisions.
class ParticleSystemManager : public System {
public:
    int order() const override { return 10; }
    void run(World& world, Phase phase, float dt) override;
    void add(ParticleSystem& ps);
    ParticleSystemManager();
    ~ParticleSystemManager() override;
    /// The colliders to test particles against instead of the world's physics (a test fake);
    /// null goes back to the world's physics.
    void set_collision_world(ParticleCollisionWorld* w) { override_ = w; }

private:
    void collide(ParticleSystem& ps, ParticleCollisionWorld& colliders);
    ParticleCollisionWorld& colliders_for(World& world);
    std::vector<Handle<ParticleSystem>> systems_;
    ParticleCollisionWorld* override_ = nullptr;
    std::unique_ptr<ParticleCollisionWorld> physics_; // over the world's physics, made on first use
    std::vector<Handle<Object>> hits_;
};

} // namespace platform
