// Cameras: projections, main and interface cameras, follow cameras with priorities, the
// confiner, shake impulses and the vignette switch.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"

using namespace platform;

namespace {

// Steps a World and compares where its cameras end up with positions worked out by hand. In a
// frame the live VirtualCamera, chosen by priority, gives its position and orthographic size to
// the output Camera; a CameraConfiner on the same object can pull that position into a volume, and
// impulses add a passing offset to the output. The Cams fixture builds these objects, and the
// Cameras system holds the resolution used for projection and answers which virtual camera is
// live. Vectors are compared within a tolerance because rotations and sines do not come out exact.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Cams : ::testing::Test {
    World world;
    Cameras& cams() { return world.system<Cameras>(); }
    Camera& camera(const char* name, Vec3 p, Quat r = Quat::identity()) {
        Object& o = world.create_object(name);
        o.set_position(p);
        o.set_rotation(r);
        return o.add_component<Camera>();
    }
    VirtualCamera& vcam(const char* name, int priority) {
        Object& o = world.create_object(name);
        auto& v = o.add_component<VirtualCamera>();
        v.priority = priority;
        return v;
    }
};

} // namespace

TEST_F(Cams, WorldToScreenAndBackForBothProjections) {
    cams().set_resolution(1000, 500, false);
    Camera& cam = camera("cam", {0, 0, -10});
    cam.orthographic_size = 5; // half height 5, half width 10
    // The returned z is the depth in front of the camera, 0 - (-10) = 10, not a world coordinate.
    expect_near(cam.world_to_screen({0, 0, 0}), {500, 250, 10});
    // The top right corner of the view: screen y grows upwards, and without perspective the extra
    // depth does not move x or y.
    expect_near(cam.world_to_screen({10, 5, 3}), {1000, 500, 13});
    expect_near(cam.screen_to_world({0, 0, 10}), {-10, -5, 0});
    cam.orthographic = false;
    cam.field_of_view = 90; // half height equals the distance
    // At distance 10 the half height is 10 and, with the 2:1 screen, the half width 20, so this
    // point is on the top edge and the next on the left one.
    expect_near(cam.world_to_screen({0, 10, 0}), {500, 500, 10});
    expect_near(cam.world_to_screen({-20, 0, 0}), {0, 250, 10});
    // At depth 20 the half sizes are 40 and 20. x 750 is half way to the right edge, so 20; y 125
    // is half way to the bottom, so -10; z is -10 + 20 = 10.
    expect_near(cam.screen_to_world({750, 125, 20}), {20, -10, 10});
    // A camera looking straight down on the dungeon's ground: screen up is world +z.
    Camera& down = camera("down", {3, 20, 4}, Quat::euler(90, 0, 0));
    down.orthographic_size = 5;
    // The point is 5 further along z than the camera, which is the whole half height, so it lands
    // on the top edge.
    Vec3 s = down.world_to_screen({3, 0, 9});
    expect_near(s, {500, 500, 20});
    // The round trip works because the depth is kept in the screen point's z.
    for (Vec3 p : {Vec3{1, 0, 2}, Vec3{-7, 1, 5}})
        expect_near(down.screen_to_world(down.world_to_screen(p)), p);
}

TEST_F(Cams, MainAndInterfaceCameras) {
    Camera& first = camera("first", {});
    Camera& ui = camera("ui", {});
    ui.interface_camera = true;
    // With no tagged camera, the first ordinary one in the scene is used.
    EXPECT_EQ(Camera::main(world), &first);
    Camera& tagged = camera("tagged", {});
    tagged.object().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    EXPECT_EQ(Camera::interface(world), &ui);
    // A disabled camera loses its claim even with the tag, and the choice falls back to the
    // untagged one.
    tagged.set_enabled(false);
    EXPECT_EQ(Camera::main(world), &first);
    tagged.set_enabled(true);
    Camera& second = camera("second", {});
    second.object().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged); // two tagged: the first in the scene
    // Destruction counts at once: no step is needed before the next lookup.
    world.destroy(tagged.object());
    EXPECT_EQ(Camera::main(world), &second);
}

TEST_F(Cams, FollowCameraPriorityCutsAndTies) {
    Camera& cam = camera("cam", {});
    Object& player = world.create_object("player");
    VirtualCamera& follow = vcam("cine", 10);
    follow.follow = &player;
    follow.follow_offset = {0, 10, -5};
    follow.orthographic_size = 7;
    // It has no follow target, so its view stays where its own object is put.
    VirtualCamera& hero = vcam("cine_fu", 1);
    hero.object().set_position({100, 0, 0});
    hero.orthographic_size = 3;
    player.set_position({1, 0, 2});
    world.step(0.02f);
    // Player position plus offset: (1, 0, 2) + (0, 10, -5).
    expect_near(cam.object().position(), {1, 10, -3});
    EXPECT_EQ(cam.orthographic_size, 7);
    player.set_position({4, 0, 2});
    world.step(0.02f);
    expect_near(cam.object().position(), {4, 10, -3});
    hero.priority = 20; // the hero view: a cut, the very next frame
    world.step(0.02f);
    expect_near(cam.object().position(), {100, 0, 0});
    EXPECT_EQ(cam.orthographic_size, 3);
    hero.priority = 10; // tie: the one live last wins
    world.step(0.02f);
    EXPECT_EQ(cams().active(world), &hero);
    // Enabling again makes this the latest to come on, which decides the tie at priority 10 in its
    // favour, without a frame in between.
    follow.set_enabled(false);
    follow.set_enabled(true);
    EXPECT_EQ(cams().active(world), &follow);
}

TEST_F(Cams, ChoiceFollowsActivationAndDestruction) {
    VirtualCamera& low = vcam("low", 1);
    Object& parent = world.create_object("parent");
    parent.set_active(false);
    Object& child = world.create_object("child");
    child.set_parent(&parent);
    auto& high = child.add_component<VirtualCamera>();
    high.priority = 5;
    world.step(0.02f);
    EXPECT_EQ(cams().active(world), &low); // under an inactive parent: not a candidate
    // The choice is read from the present state, so activation and destruction show in active()
    // without a step.
    parent.set_active(true);
    EXPECT_EQ(cams().active(world), &high);
    world.destroy(child);
    EXPECT_EQ(cams().active(world), &low);
    world.destroy(low.object());
    EXPECT_EQ(cams().active(world), nullptr);
    VirtualCamera& late = vcam("late", 0); // made after the others went
    EXPECT_EQ(cams().active(world), &late);
}

TEST_F(Cams, ConfinerClampsTheFollowCamera) {
    Camera& cam = camera("cam", {});
    Object& player = world.create_object("player");
    VirtualCamera& v = vcam("cine", 10);
    v.follow = &player;
    v.follow_offset = {0, 0, 0};
    auto& conf = v.object().add_component<CameraConfiner>();
    Object& limit = world.create_object("camera limit");
    // The box reaches 1 from its centre along its own axes; turned by 45 degrees, its corner
    // points along x at the square root of 2. Ignoring the rotation would give 1.
    limit.set_rotation(Quat::euler(0, 45, 0));
    auto& box = limit.add_component<BoxCollider>();
    box.size = {2, 10, 2};
    box.is_trigger = true;
    conf.volume = &box;
    player.set_position({5, 0, 0});
    world.step(0.02f);
    expect_near(cam.object().position(), {std::sqrt(2.0f), 0, 0}); // the turned box's corner
    player.set_position({0.5f, 1, 0});
    world.step(0.02f);
    expect_near(cam.object().position(), {0.5f, 1, 0}); // inside: untouched
    conf.volume = nullptr;                              // cleared
    player.set_position({5, 0, 0});
    world.step(0.02f);
    expect_near(cam.object().position(), {5, 0, 0});

    // The survivor's 2D volume keeps the whole orthographic view inside.
    cams().set_resolution(200, 100, false);
    Object& arena = world.create_object("arena");
    auto& area = arena.add_component<BoxCollider2D>();
    area.size = {40, 20};
    conf.volume_2d = &area;
    // The area reaches (20, 10) from its centre. Taking off the view's half sizes leaves the
    // camera (10, 5) to move in, so (50, -50) is pulled to (10, -5).
    v.orthographic_size = 5; // view half sizes (10, 5)
    player.set_position({50, -50, 0});
    world.step(0.02f);
    expect_near(cam.object().position(), {10, -5, 0});
}

TEST_F(Cams, ImpulsesShakeTheOutputForTheirDurationOnly) {
    Camera& cam = camera("cam", {});
    VirtualCamera& v = vcam("cine", 10);
    auto& source = v.object().add_component<ImpulseSource>();
    source.default_velocity = {2, -0.2f, 1};
    world.step(0.01f);
    source.generate_impulse();
    // u is the share of the shake's life that has passed: 0.025 of 0.2 seconds.
    world.step(0.025f); // u = 1/8: sin(3 pi / 4) x 7/8
    // Three full waves over the shake's life, fading by 1 - u: about 0.707 x 0.875 = 0.619 of the
    // velocity.
    float k = std::sin(6.28318530718f * 3 * 0.125f) * 0.875f;
    expect_near(cam.object().position(), Vec3{2, -0.2f, 1} * k, 1e-4f);
    expect_near(v.object().position(), {0, 0, 0}); // the virtual camera never shakes
    world.clock().set_time_scale(0);
    // The impulse runs on scaled time, unlike the real time that passes in this step.
    world.step(0.1f); // paused: the shake holds
    expect_near(cam.object().position(), Vec3{2, -0.2f, 1} * k, 1e-4f);
    world.clock().set_time_scale(1);
    // 0.025 + 0.2 is past the 0.2 second life, so the offset must be gone entirely and leave no
    // drift.
    world.step(0.2f);
    expect_near(cam.object().position(), {0, 0, 0});
    // Two impulses at once add up.
    source.generate_impulse({1, 0, 0});
    source.generate_impulse({1, 0, 0});
    world.step(0.025f);
    EXPECT_NEAR(cam.object().position().x, 2 * k, 1e-4f);
}

TEST_F(Cams, VignetteOverrideSwitchedOnAndOff) {
    Object& hub = world.create_object("hub");
    auto& vol = hub.add_component<PostProcessVolume>();
    // A new profile holds no vignette, which counts as off and not as an error.
    EXPECT_EQ(vol.profile.try_get_vignette(), nullptr);
    EXPECT_FALSE(vol.vignette_on());
    Vignette& vig = vol.profile.add_vignette();
    EXPECT_FALSE(vig.intensity_overridden);
    EXPECT_TRUE(vol.vignette_on());
    // Switching off keeps the entry in the profile, so it can be switched on again through the
    // same reference.
    vol.profile.try_get_vignette()->active = false;
    EXPECT_FALSE(vol.vignette_on());
    EXPECT_EQ(&vol.profile.add_vignette(), &vig); // adding again keeps the one there
    vig.active = true;
    EXPECT_TRUE(vol.vignette_on());
}
