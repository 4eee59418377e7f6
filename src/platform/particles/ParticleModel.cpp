/*
 * Simulates one emitter's particles on its own clock. Each step ages and moves the live particles,
 * removes the expired ones and only then emits, so newborn particles leave the step at age 0. Two
 * flags carry the state: emitting_ governs births, while playing_ outlasts it until the last
 * particle has died, unless stop() ends both. Particles are stored in world space, so moving the
 * emitter does not drag along those already born.
 */
#include "platform/particles/ParticleModel.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {

// A system that has finished emitting but still has live particles restarts from time 0 and keeps
// them. The seed is read on the first start only: later starts continue the same random sequence,
// and changing random_seed by then has no effect.
void ParticleModel::play() {
    if (playing_ && emitting_) return;
    if (!seeded_) {
        random_.seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(random_seed)));
        seeded_ = true;
    }
    playing_ = true;
    emitting_ = true;
    bursted_ = false;
    time_ = 0;
    emit_debt_ = 0;
}

void ParticleModel::stop(bool clear_particles) {
    playing_ = false;
    emitting_ = false;
    if (clear_particles) particles_.clear();
}

bool ParticleModel::is_emitting() const {
    return emitting_;
}

bool ParticleModel::set_duration(float seconds) {
    if (playing_) {
        log_warning("particle system: the duration can only be set while stopped");
        return false;
    }
    main.duration = std::max(0.0f, seconds);
    return true;
}

float ParticleModel::size_scale(const EmitterPose& pose) const {
    switch (main.scaling) {
    case ParticleScaling::Hierarchy:
        return pose.lossy_scale.x;
    case ParticleScaling::Local:
        return pose.local_scale.x;
    case ParticleScaling::Shape:
        return 1;
    }
    return 1;
}

void ParticleModel::emit(const EmitterPose& pose) {
    if (static_cast<int>(particles_.size()) >= main.max_particles) return;
    Random& r = random_;
    // Shape scaling still sizes the emitter by the lossy scale; size_scale() leaves just the
    // particle size unscaled.
    float scale = main.scaling == ParticleScaling::Local ? pose.local_scale.x : pose.lossy_scale.x;
    float radius = shape.radius * scale;
    Vec3 local_pos, dir{0, 0, 1};
    switch (shape.kind) {
    case ParticleShapeKind::Cone: {
        // The square root spreads points evenly over the disc: a quarter of the area lies within
        // half the radius, so a draw of 0.25 gives d = radius / 2.
        float a = r.range(0.0f, 360.0f) * kDegToRad, d = radius * std::sqrt(r.value01());
        local_pos = {d * std::cos(a), d * std::sin(a), 0};
        float tilt = r.range(0.0f, shape.angle);
        dir = Quat::angle_axis(r.range(0.0f, 360.0f), Vec3::forward()) *
              (Quat::angle_axis(tilt, Vec3::right()) * Vec3::forward());
        break;
    }
    case ParticleShapeKind::Circle: {
        float a = r.range(0.0f, 360.0f) * kDegToRad, d = radius * std::sqrt(r.value01());
        dir = {std::cos(a), std::sin(a), 0};
        local_pos = dir * d;
        break;
    }
    case ParticleShapeKind::Sphere: {
        Vec3 v{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
        dir = v.normalized();
        if (dir == Vec3{}) dir = Vec3::up();
        local_pos = dir * (radius * std::cbrt(r.value01()));
        break;
    }
    case ParticleShapeKind::Mesh: {
        if (shape.mesh_points.empty()) break;
        int i = r.range(0, static_cast<std::int32_t>(shape.mesh_points.size()));
        local_pos = shape.mesh_points[i] * scale;
        dir = shape.mesh_points[i].normalized();
        if (dir == Vec3{}) dir = Vec3::up();
        break;
    }
    }
    Particle p;
    p.position = pose.position + pose.rotation * local_pos;
    p.velocity = pose.rotation * dir * main.start_speed;
    p.lifetime = std::max(0.0f, main.start_lifetime);
    p.size = main.start_size * main.start_size_multiplier * size_scale(pose);
    particles_.push_back(p);
}

void ParticleModel::step(float dt, const EmitterPose& pose) {
    float sim = std::max(0.0f, dt) * std::max(0.0f, main.simulation_speed);
    for (auto& p : particles_) {
        p.age += sim;
        p.position += p.velocity * sim;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        float t0 = time_, t1 = time_ + sim;
        float start = main.start_delay;
        float end = main.loop ? INFINITY : start + main.duration;
        // The part of this step inside the emitting window. With delay 1, duration 5 and no loop,
        // a step from 5.5 to 6.5 gives 6 - 5.5 = 0.5 seconds.
        float active = std::max(0.0f, std::min(t1, end) - std::max(t0, start));
        // The flag survives the wrap of time_, so a looping system bursts once per start, not once
        // per cycle.
        if (!bursted_ && t1 >= start && emission.enabled) {
            bursted_ = true;
            for (int i = 0;
                 i < emission.burst && static_cast<int>(particles_.size()) < main.max_particles;
                 ++i)
                emit(pose);
        }
        if (emission.enabled) {
            // Fractions carry over: rate 10 over 0.16 seconds owes 1.6 particles, so one is
            // emitted and 0.6 waits.
            emit_debt_ += active * std::max(0.0f, emission.rate_over_time);
            // Scene data may ask for absurd rates: never emit past the cap, and drop the excess.
            while (emit_debt_ >= 1 && static_cast<int>(particles_.size()) < main.max_particles) {
                emit_debt_ -= 1;
                emit(pose);
            }
            // Debt left at the cap is dropped, so no backlog pours out once room appears; the
            // negated test also resets NaN.
            if (!(emit_debt_ < 1)) emit_debt_ = 0;
        }
        time_ = t1;
        // Wraps to the end of the delay, not to 0, so the delay is served once: with delay 1 and
        // duration 5, time 6.5 becomes 1.5.
        if (main.loop && main.duration > 0 && time_ >= start + main.duration)
            time_ = start + std::fmod(time_ - start, main.duration);
        if (!main.loop && t1 >= end) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

} // namespace platform
