#pragma once
// The headless particle model: main settings, emission, shape and the particles themselves,
// stepped by the particle system component. Rules (pinned by tests/platform/particles_*):
// - Time: the system runs on scaled delta x simulation speed. After `start_delay` it emits
//   `rate_over_time` particles per second (plus `burst` at once when it starts) while it plays
//   and, unless it loops, until `duration` has passed; a looping system starts a new cycle at
//   each duration. At most `max_particles` live at once.
// - stop() stops emitting at once; live particles run out their lifetimes (stop(true) clears
//   them too). is_playing() is false from the stop on.
// - A non-looping system past its duration still counts as playing while particles live; it
//   stops by itself when the last one dies.
// - The duration can be changed only while stopped (a change while playing is ignored and
//   logged), as the game reads it.
// - Randomness comes from the system's own seeded source, never the shared one, so particles
//   do not change the game's dice.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace platform {

/// The most particles a system may hold or burst at once: a scene file asking for more is
/// refused, as its particles alone would exhaust the memory.
constexpr int kParticleCountLimit = 100000;

/// Which scale acts on particle size and shape.
enum class ParticleScaling { Local, Hierarchy, Shape };
/// The emitter's shape.
enum class ParticleShapeKind { Cone, Circle, Sphere, Mesh };

/// Main module.
struct ParticleMain {
    float duration = 5;
    bool loop = true;
    float start_delay = 0;
    float start_lifetime = 5;
    float start_speed = 5;
    float start_size = 1;
    float start_size_multiplier = 1;
    float simulation_speed = 1;
    int max_particles = 1000;
    ParticleScaling scaling = ParticleScaling::Local;
    bool play_on_awake = true;
    void reflect(Visitor& v) {
        visit(v, "duration", duration);
        visit(v, "loop", loop);
        visit(v, "start_delay", start_delay);
        visit(v, "start_lifetime", start_lifetime);
        visit(v, "start_speed", start_speed);
        visit(v, "start_size", start_size);
        visit(v, "start_size_multiplier", start_size_multiplier);
        visit(v, "simulation_speed", simulation_speed);
        visit(v, "max_particles", max_particles);
        visit(v, "scaling", scaling);
        visit(v, "play_on_awake", play_on_awake);
    }
};

/// Emission module.
struct ParticleEmission {
    bool enabled = true;
    float rate_over_time = 10;
    int burst = 0;
    void reflect(Visitor& v) {
        visit(v, "enabled", enabled);
        visit(v, "rate_over_time", rate_over_time);
        visit(v, "burst", burst);
    }
};

/// Shape module; directions are in the object's frame (cone and circle open along +z and
/// lie in x-y respectively, as the object faces).
struct ParticleShape {
    ParticleShapeKind kind = ParticleShapeKind::Cone;
    float radius = 1;
    float angle = 25;              // cone half-angle in degrees
    std::vector<Vec3> mesh_points; // mesh: vertices to emit from
    void reflect(Visitor& v) {
        visit(v, "kind", kind);
        visit(v, "radius", radius);
        visit(v, "angle", angle);
        visit(v, "mesh_points", mesh_points);
    }
};

/// Collision module.
struct ParticleCollision {
    bool enabled = false;
    bool world_3d = true;            // test 3D colliders (else 2D ones)
    std::int32_t collides_with = -1; // layer mask
    float bounce = 0;
    float lifetime_loss = 1; // fraction of the lifetime a hit takes (1 kills)
    float radius_scale = 1;  // particle radius = size / 2 x this
    bool send_messages = true;
    void reflect(Visitor& v) {
        visit(v, "enabled", enabled);
        visit(v, "world_3d", world_3d);
        visit(v, "collides_with", collides_with);
        visit(v, "bounce", bounce);
        visit(v, "lifetime_loss", lifetime_loss);
        visit(v, "radius_scale", radius_scale);
        visit(v, "send_messages", send_messages);
    }
};

/// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

/// Where the emitter stands this step.
struct EmitterPose {
    Vec3 position;
    Quat rotation;
    Vec3 local_scale = Vec3::one();
    Vec3 lossy_scale = Vec3::one();
};

/// The system's state and particles.
class ParticleModel {
public:
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleCollision collision;
    std::int32_t random_seed = 12345;

    /// Starts (or restarts from time 0 when stopped; keeps running when playing).
    void play();
    /// Stops emitting; with `clear`, also removes the live particles.
    void stop(bool clear = false);
    /// Removes live particles without changing the playing state.
    void clear() { particles_.clear(); }
    bool is_playing() const { return playing_; }
    bool is_emitting() const;
    /// Sets the duration; refused (false, logged) while playing.
    bool set_duration(float seconds);
    /// Seconds since play, in simulation time (wraps per cycle when looping).
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::vector<Particle>& particles() { return particles_; }
    /// Advances by `dt` scaled seconds (times simulation speed).
    void step(float dt, const EmitterPose& pose);
    /// The scale factor on sizes for this pose and scaling mode.
    float size_scale(const EmitterPose& pose) const;

private:
    void emit(const EmitterPose& pose);
    bool playing_ = false;
    bool emitting_ = false;
    bool bursted_ = false;
    float time_ = 0;
    float emit_debt_ = 0;
    Random random_{12345};
    bool seeded_ = false;
    std::vector<Particle> particles_;
};

} // namespace platform
