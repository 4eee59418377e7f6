// Particle systems: duration, looping, running out at triple speed, stop, shapes, scaling,
// and collisions delivered by layer.
#include <gtest/gtest.h>

#include "platform/core/SceneError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleCollisionWorld.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Collider3D.h"
#include "scene_files_support.h"

using namespace platform;

namespace {

// Emission is 10 particles a second with no looping, so a test can work out the expected count
// from time alone. Fields not set here keep the model's defaults, and tests that need a burst, a
// cap or a shape set it on the returned copy before play().
ParticleModel one_shot(float duration, float lifetime, float speed) {
    ParticleModel m;
    m.main.loop = false;
    m.main.duration = duration;
    m.main.start_lifetime = lifetime;
    m.main.simulation_speed = speed;
    m.emission.rate_over_time = 10;
    return m;
}

/// Seconds of 0.05 s steps until the model stops playing (or the limit).
float run_until_stopped(ParticleModel& m, float limit) {
    float t = 0;
    // The limit ends the loop for a model that never stops. The result is then about `limit`,
    // which fails the caller's comparison instead of hanging the run. Time is counted in unscaled
    // steps, so a higher simulation_speed shows up as a smaller result.
    while (m.is_playing() && t < limit) {
        m.step(0.05f, {});
        t += 0.05f;
    }
    return t;
}

} // namespace

TEST(Particles, NonLoopingRunsItsDurationPlusLifetimeAndTripleSpeedRunsOutFaster) {
    ParticleModel normal = one_shot(2, 1, 1);
    normal.play();
    float t1 = run_until_stopped(normal, 10);
    // The tolerance allows about two steps of 0.05 s, since the stop is only noticed at a step
    // boundary.
    EXPECT_NEAR(t1, 3.0f, 0.11f); // emits for 2 s, the last particle lives 1 s more
    ParticleModel fast = one_shot(2, 1, 3);
    fast.play();
    float t3 = run_until_stopped(fast, 10);
    // The model's own clock covers the same 2 s + 1 s, but three times as fast: 3 / 3 = 1 s of
    // caller time.
    EXPECT_NEAR(t3, 1.0f, 0.11f);
    EXPECT_TRUE(fast.particles().empty());
}

TEST(Particles, PastItsDurationItStillPlaysWhileParticlesLive) {
    ParticleModel m = one_shot(1, 2, 1);
    m.play();
    // 1.5 s is past the 1 s duration, yet particles live 2 s, so even those born at the start are
    // still alive. Playing and emitting must therefore give different answers here.
    for (int i = 0; i < 30; ++i) m.step(0.05f, {}); // 1.5 s
    EXPECT_FALSE(m.is_emitting());
    EXPECT_TRUE(m.is_playing());
    EXPECT_FALSE(m.particles().empty());
}

TEST(Particles, LoopingKeepsEmittingAcrossCycles) {
    ParticleModel m = one_shot(1, 0.5f, 1);
    m.main.loop = true;
    m.play();
    for (int i = 0; i < 200; ++i) m.step(0.05f, {}); // 10 cycles
    EXPECT_TRUE(m.is_playing());
    EXPECT_TRUE(m.is_emitting());
    // 10 particles a second living 0.5 s settle at 5. One either way is allowed for a birth or
    // death falling on the step boundary.
    EXPECT_NEAR(static_cast<float>(m.particles().size()), 5.0f, 1.0f); // rate x lifetime
    EXPECT_LT(m.time(), 1.0f);                                         // the cycle clock wraps
}

TEST(Particles, EmissionBurstCapAndStop) {
    ParticleModel m = one_shot(5, 10, 1);
    m.emission.burst = 3;
    m.play();
    m.step(1, {});
    // One second at 10 per second gives 10, plus the burst of 3. The 10 s lifetime keeps any from
    // expiring during this test, so counts change only through emission, the cap and clearing.
    EXPECT_EQ(m.particles().size(), 13u);
    m.main.max_particles = 15;
    // Uncapped, this step would bring the count to at least 23; the new cap leaves room for just 2
    // more.
    m.step(1, {});
    EXPECT_EQ(m.particles().size(), 15u);
    LogCapture log;
    EXPECT_FALSE(m.set_duration(1)); // only while stopped
    EXPECT_FLOAT_EQ(m.main.duration, 5);
    m.stop();
    EXPECT_FALSE(m.is_playing());
    EXPECT_EQ(m.particles().size(), 15u); // live particles run out
    m.step(1, {});
    EXPECT_EQ(m.particles().size(), 15u); // nothing new
    // Accepted while 15 particles are still alive: what matters is that the system is no longer
    // playing, not that it is empty.
    EXPECT_TRUE(m.set_duration(1));
    // Passing true also removes the live particles, which the plain stop() above left in place.
    m.stop(true);
    EXPECT_TRUE(m.particles().empty());
}

TEST(Particles, ShapesPlaceAndAimParticles) {
    for (auto kind : {ParticleShapeKind::Cone, ParticleShapeKind::Circle, ParticleShapeKind::Sphere,
                      ParticleShapeKind::Mesh}) {
        ParticleModel m = one_shot(1, 10, 1);
        // With the rate at zero only the burst emits, so exactly 50 particles exist after the
        // first step, however short it is.
        m.emission.rate_over_time = 0;
        m.emission.burst = 50;
        m.main.start_speed = 1;
        m.shape.kind = kind;
        m.shape.radius = 2;
        m.shape.angle = 30;
        m.shape.mesh_points = {{0, 3, 0}, {4, 0, 0}};
        m.play();
        EmitterPose pose{{10, 0, 0}, Quat::identity(), Vec3::one(), Vec3::one()};
        // The step is just long enough to trigger the burst, while particles moving at speed 1
        // travel only 0.0001 from where they were placed.
        m.step(0.0001f, pose);
        ASSERT_EQ(m.particles().size(), 50u);
        for (const Particle& p : m.particles()) {
            // Takes off the emitter's position and one step of travel to recover the spawn point.
            // No rotation or scale has to be undone because the pose has identity rotation and
            // unit scales.
            Vec3 local = p.position - pose.position - p.velocity * 0.0001f;
            Vec3 dir = p.velocity.normalized();
            switch (kind) {
            case ParticleShapeKind::Cone:
                EXPECT_NEAR(local.z, 0, 1e-4);
                EXPECT_LE(Vec2(local.x, local.y).length(), 2.0001f);
                // The cone opens along +z and the angle is measured from that axis: at 30 degrees
                // dir.z may not fall below cos 30, about 0.866.
                EXPECT_GE(dir.z, std::cos(30 * kDegToRad) - 1e-4);
                break;
            case ParticleShapeKind::Circle:
                EXPECT_NEAR(local.z, 0, 1e-4);
                EXPECT_NEAR(dir.z, 0, 1e-4);
                EXPECT_LE(local.length(), 2.0001f);
                break;
            case ParticleShapeKind::Sphere:
                EXPECT_LE(local.length(), 2.0001f);
                break;
            case ParticleShapeKind::Mesh:
                // Each particle must start on one of the two mesh points, and either will do. The
                // shape's radius of 2 plays no part, as the points lie 3 and 4 away.
                EXPECT_TRUE(distance(local, {0, 3, 0}) < 1e-3 || distance(local, {4, 0, 0}) < 1e-3);
                break;
            }
        }
    }
}

TEST(Particles, ScalingModeDecidesParticleSize) {
    // The two scales differ on purpose, 2 for the object's own and 6 for the whole hierarchy, so
    // each mode gives a distinct size. The base size is 1.5 x 2 = 3: Local gives 3 x 2 = 6,
    // Hierarchy 3 x 6 = 18, and Shape leaves it at 3.
    EmitterPose pose{{}, Quat::identity(), {2, 2, 2}, {6, 6, 6}};
    ParticleModel m;
    m.main.start_size = 1.5f;
    m.main.start_size_multiplier = 2;
    const std::pair<ParticleScaling, float> cases[] = {
        {ParticleScaling::Local, 6}, {ParticleScaling::Hierarchy, 18}, {ParticleScaling::Shape, 3}};
    for (auto [mode, size] : cases) {
        m.main.scaling = mode;
        // Clears the previous mode's particle. Otherwise front() could still return one sized
        // under the old mode.
        m.stop(true);
        m.emission.burst = 1;
        m.play();
        m.step(0.0001f, pose);
        ASSERT_FALSE(m.particles().empty());
        EXPECT_FLOAT_EQ(m.particles().front().size, size);
    }
}

namespace {

/// Answers every object whose position lies within radius + 0.5, on any layer: the manager
/// must apply the mask itself as well.
class FakeColliders : public ParticleCollisionWorld {
public:
    std::vector<Object*> objects;
    // Holds the mask of the latest query, 2D or 3D, so a test can check that the system's layer
    // choice is passed on.
    unsigned last_mask = 0;
    int queries_2d = 0;
    void overlap_3d(Vec3 c, float r, unsigned mask, std::vector<Handle<Object>>& out) override {
        last_mask = mask;
        for (Object* o : objects)
            if (distance(o->position(), c) <= r + 0.5f) out.emplace_back(o);
    }
    void overlap_2d(Vec3 c, float r, unsigned mask, std::vector<Handle<Object>>& out) override {
        // Counted before forwarding to the 3D test, which gives the same answer; the counter is
        // what tells a test that the 2D route was taken.
        ++queries_2d;
        overlap_3d(c, r, mask, out);
    }
};

class HitRecorder : public Component {
    PLATFORM_COMPONENT(HitRecorder)
public:
    std::vector<std::string> hits;
    std::size_t points = 0;
    // Looks up the ParticleSystem on its own object without a null check, so the recorder must
    // share an object with one. `points` is overwritten on each call and ends up describing the
    // last object reported.
    void on_particle_collision(Object& other) override {
        hits.push_back(other.name());
        points = object().get_component<ParticleSystem>()->collision_points(other).size();
    }
};

} // namespace

TEST(ParticlesWorld, CollisionsReachTheHookOncePerObjectPerStepFilteredByLayer) {
    World world;
    FakeColliders fake;
    world.system<ParticleSystemManager>().set_collision_world(&fake);
    Object& emitter = world.create_object("emitter");
    auto& rec = emitter.add_component<HitRecorder>();
    auto& ps = emitter.add_component<ParticleSystem>();
    ps.main().start_speed = 0; // particles sit on the emitter
    ps.main().start_lifetime = 10;
    ps.emission().rate_over_time = 0;
    ps.emission().burst = 20;
    ps.shape().radius = 0;
    ps.collision().enabled = true;
    // A bit mask with one bit per layer: 1 << 5 selects layer 5, the wall's, and not layer 6, the
    // ghost's.
    ps.collision().collides_with = 1 << 5;
    Object& wall = world.create_object("wall");
    wall.set_layer(5);
    Object& ghost = world.create_object("ghost");
    ghost.set_layer(6);
    // All three stand at the same spot as the particles, and the fake reports them whatever their
    // layer, so leaving out the emitter and the ghost is up to the manager.
    fake.objects = {&emitter, &wall, &ghost};
    // The system already began playing when it was added, so it is cleared and restarted to run
    // its burst with the settings above.
    ps.stop(true);
    ps.play();
    world.step(0.02f);
    EXPECT_EQ(rec.hits, std::vector<std::string>{"wall"}); // not the ghost, not itself, once
    EXPECT_EQ(rec.points, 20u);                            // every particle that hit it
    EXPECT_TRUE(ps.collision_points(ghost).empty());
    EXPECT_EQ(fake.last_mask, 1u << 5);
    EXPECT_EQ(ps.particle_count(), 0u); // lifetime loss 1 kills the hit particles
    ps.collision().world_3d = false;
    ps.stop(true);
    ps.play();
    world.step(0.02f);
    EXPECT_GT(fake.queries_2d, 0);
    // The wall is reported a second time, now through the 2D query; the restart was needed because
    // the first round killed every particle.
    EXPECT_EQ(rec.hits.size(), 2u);
}

namespace {

/// A still burst of 20 particles of size 1 (radius 0.5) at `at`, colliding with `mask`.
ParticleSystem& still_burst(Object& emitter, unsigned mask, bool world_3d) {
    auto& ps = emitter.add_component<ParticleSystem>();
    ps.main().start_speed = 0;
    ps.main().start_lifetime = 10;
    ps.emission().rate_over_time = 0;
    ps.emission().burst = 20;
    ps.shape().radius = 0;
    ps.collision().enabled = true;
    ps.collision().world_3d = world_3d;
    ps.collision().collides_with = static_cast<std::int32_t>(mask);
    // Adding the component starts it playing with default settings, so the restart has to come
    // after all the assignments above.
    ps.stop(true);
    ps.play();
    return ps;
}

Object& sphere_at(World& world, const char* name, Vec3 at, int layer, bool trigger = false) {
    Object& o = world.create_object(name);
    o.set_position(at);
    o.set_layer(layer);
    // The collider keeps its default size, and callers' distances depend on it: a crate 0.9 away
    // touches a particle of radius 0.5 only if the collider reaches at least 0.4.
    o.add_component<SphereCollider>().is_trigger = trigger;
    return o;
}

} // namespace

// The default collision world is the world's real physics: only solid colliders of the chosen
// layers count, never the system's own object, and a paused system hits nothing.
TEST(ParticlesWorld, RealThreeDimensionalCollidersOfTheChosenLayersAreHit) {
    World world;
    Object& emitter = world.create_object("emitter");
    // Putting the emitter on a chosen layer means the mask cannot hide it, so only the rule
    // against hitting its own object keeps it out of the hits.
    emitter.set_layer(5);
    emitter.add_component<SphereCollider>(); // its own collider, on a chosen layer
    auto& rec = emitter.add_component<HitRecorder>();
    sphere_at(world, "wall", {0.8f, 0, 0}, 5);
    sphere_at(world, "crate", {0, 0.9f, 0}, 7);
    sphere_at(world, "ghost", {0.5f, 0, 0}, 6);                  // overlapping, layer not chosen
    sphere_at(world, "mist", {0, 0, 0.5f}, 7, /*trigger=*/true); // overlapping trigger
    sphere_at(world, "far", {5, 0, 0}, 5);
    world.clock().set_time_scale(0);
    auto& ps = still_burst(emitter, (1u << 5) | (1u << 7), true);
    world.step(0.02f);
    EXPECT_TRUE(rec.hits.empty()) << "paused particles neither move nor hit";
    // The burst exists even at time scale 0, so the empty hit list above is not for want of
    // particles.
    EXPECT_EQ(ps.particle_count(), 20u);
    world.clock().set_time_scale(1);
    world.step(0.02f);
    EXPECT_EQ(rec.hits, (std::vector<std::string>{"wall", "crate"})); // one message each
    // This is the count for the crate, reported last. All 20 particles also touched the wall, so a
    // particle used up by one hit still counts for the other objects it touches in that step.
    EXPECT_EQ(rec.points, 20u);
    EXPECT_EQ(ps.particle_count(), 0u); // lifetime loss 1
}

// 2D collisions go through the scene's plane: in the dungeon's (x, z) plane the height does not
// matter and world z is the plane's second axis.
TEST(ParticlesWorld, RealTwoDimensionalCollidersAreTestedInTheScenePlane) {
    World world;
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& emitter = world.create_object("emitter");
    auto& rec = emitter.add_component<HitRecorder>();
    auto circle_at = [&](const char* name, Vec3 at, int layer) {
        Object& o = world.create_object(name);
        o.set_position(at);
        o.set_layer(layer);
        o.add_component<CircleCollider2D>();
        return &o;
    };
    circle_at("post", {0.8f, 5, 0}, 3);   // plane (0.8, 0): touching, whatever its height
    // Together with the post this tells the planes apart: read as (x, y), this circle would sit at
    // (0, 0) and be hit, while the post at (0.8, 5) would be missed.
    circle_at("beside", {0, 0, 3}, 3);    // plane (0, 3): apart
    circle_at("other", {-0.8f, 0, 0}, 4); // touching, layer not chosen
    auto& ps = still_burst(emitter, 1u << 3, false);
    world.step(0.02f);
    EXPECT_EQ(rec.hits, std::vector<std::string>{"post"});
    EXPECT_EQ(ps.particle_count(), 0u);
    ps.collision().world_3d = true; // the 3D world has no colliders here
    // The 2D hit killed the whole burst, so a new one is needed to show that particles survive
    // when the 3D query finds nothing.
    ps.stop(true);
    ps.play();
    world.step(0.02f);
    EXPECT_EQ(rec.hits.size(), 1u);
    EXPECT_GT(ps.particle_count(), 0u);
}

TEST(ParticlesWorld, PlaysOnCreationMainSystemAndCopiesWithoutParticles) {
    World world;
    Object& root = world.create_object("fx");
    Object& child = world.create_object("child", &root);
    auto& inner = child.add_component<ParticleSystem>();
    EXPECT_TRUE(inner.is_playing()); // play on awake
    // With no system on the root itself, the search falls through to the child's; once the root
    // has its own, that one wins.
    EXPECT_EQ(main_particle_system(root), &inner);
    auto& own = root.add_component<ParticleSystem>();
    EXPECT_EQ(main_particle_system(root), &own);
    world.step(1);
    EXPECT_GT(inner.particle_count(), 0u);
    // Written straight to the field while playing, where the model's set_duration() would refuse.
    inner.main().duration = 2.5f;
    Object& copy = world.instantiate(root);
    auto systems = copy.get_components_in_children<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    // Index 1 is the child's copy, as the root's own system comes first. Settings are carried
    // over, live particles are not.
    EXPECT_EQ(systems[1]->particle_count(), 0u);
    EXPECT_FLOAT_EQ(systems[1]->duration(), 2.5f);
    world.clock().set_time_scale(0);
    std::size_t before = inner.particle_count();
    world.step(1);
    EXPECT_EQ(inner.particle_count(), before); // frozen at time scale 0
}

TEST(Particles, AbsurdSceneValuesNeitherHangNorOverflow) {
    ParticleModel m;
    m.main.max_particles = 100;
    m.emission.burst = 2000000000;
    m.emission.rate_over_time = 1e30f;
    // A NaN speed makes the scaled time step NaN as well, and the burst must still stop at the cap
    // of 100.
    m.main.simulation_speed = NAN;
    m.play();
    m.step(1, {});
    EXPECT_EQ(m.particles().size(), 100u); // the burst stops at the cap
    m.main.simulation_speed = 1;
    m.clear();
    // With a usable speed the rate now asks for 1e30 particles in one second, far beyond any
    // integer type, and clear() has made room for them. The step must still finish and stop at
    // 100.
    m.step(1, {});
    EXPECT_EQ(m.particles().size(), 100u);
}

TEST(ParticlesWorld, SceneFileCountsThatWouldExhaustMemoryAreRefusedNamingTheField) {
    // The scene names its component by the string "ParticleSystem", which the loader can only
    // resolve once the type is registered.
    TypeRegistry::global().add<ParticleSystem>();
    World world;
    scene_test::SceneDir dir(world, "particle_limits");
    // Splices `fields`, itself a JSON object, into a component on a nested object. The nesting
    // lets the test check that an error gives the full path, Fx/Sparks, and not just the object's
    // name.
    auto scene = [](const std::string& fields) {
        return R"({"objects": [{"name": "Fx", "children": [{"name": "Sparks", "components": [)"
               R"({"type": "ParticleSystem", "fields": )" +
               fields + "}]}]}]}";
    };
    // Each entry pairs the fields to load with the dotted name the error must carry. 100001 and -1
    // lie just outside the two ends of the accepted range.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"main": {"max_particles": 2000000000}, "emission": {"burst": 10}})",
         "ParticleSystem.main.max_particles"},
        {R"({"main": {"max_particles": 100001}})", "ParticleSystem.main.max_particles"},
        {R"({"main": {"max_particles": -1}})", "ParticleSystem.main.max_particles"},
        {R"({"emission": {"burst": 2147483647}})", "ParticleSystem.emission.burst"},
    };
    for (const auto& [fields, field] : bad) {
        dir.write("fx", scene(fields));
        try {
            world.load_scene_now("fx");
            // Reached only if the load did not throw. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << fields;
        } catch (const SceneError& e) {
            EXPECT_EQ(e.object(), "Fx/Sparks") << e.what();
            EXPECT_EQ(e.field(), field) << e.what();
            EXPECT_NE(std::string(e.what()).find("fx.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("0 to 100000"), std::string::npos) << e.what();
        }
        // A refused scene must leave nothing half built in the world, which also lets the next
        // case start from an empty one.
        EXPECT_TRUE(world.roots().empty()) << fields;
    }
    // The upper bound is inclusive: exactly 100000 loads for both fields.
    dir.write("fx", scene(R"({"main": {"max_particles": 100000}, "emission": {"burst": 100000}})"));
    world.load_scene_now("fx");
    auto* sparks = world.find("Sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->get_component<ParticleSystem>()->emission().burst, 100000);
}
