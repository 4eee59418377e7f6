// The object scaler and the screen conversions of the dungeon hub.
#include <gtest/gtest.h>

#include "data/ObjectScaler.h"
#include "data/ui_kongzhi.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/SlotList.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// Compares with a tolerance of 1e-3, because scaled floats and points sent through a camera
// projection and back need not match bit for bit.
void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(ObjectScaler, ScalesTheObjectAndEveryEffectBelowIt) {
    platform::World world;
    auto& bullet = world.create_object("bullet");
    // Three different axis values show that the old scale is multiplied on each axis: {1, 2, 3}
    // times 1.5 gives {1.5, 3, 4.5}.
    bullet.set_local_scale({1, 2, 3});
    auto& own_trail = bullet.add_component<platform::TrailRenderer>();
    own_trail.width_multiplier = 0.5f;
    auto& child = world.create_object("sparks", &bullet);
    child.set_active(false); // inactive parts are scaled too
    auto& sparks = child.add_component<platform::ParticleSystem>();
    // The beam hangs below the inactive child, two levels under the bullet, so its width going
    // from 2 to 3 shows that the walk passes through inactive objects and beyond direct children.
    auto& line = world.create_object("beam", &child).add_component<platform::LineRenderer>();
    line.width_multiplier = 2;
    // Addresses are compared, so the scaler has to return the object it was given and not a copy.
    EXPECT_EQ(&data::yuzhiti_fangda(bullet, 1.5f), &bullet);
    expect_near(bullet.local_scale(), {1.5f, 3, 4.5f});
    expect_near(child.local_scale(), {1, 1, 1}); // children follow through the parent
    EXPECT_EQ(sparks.main().scaling, platform::ParticleScaling::Hierarchy);
    EXPECT_FLOAT_EQ(own_trail.width_multiplier, 0.75f);
    EXPECT_FLOAT_EQ(line.width_multiplier, 3.0f);
}

TEST(ScreenConversions, MainCameraBothWaysAndAClearErrorWithoutOne) {
    platform::World world;
    // Must run while the world has no camera; the same call succeeds further down once a tagged
    // camera exists.
    EXPECT_THROW(data::WorldPointToScreenPoint(world, {}), platform::SlotError);
    auto& eye = world.create_object("camera");
    eye.set_tag("MainCamera");
    eye.set_position({2, 1, -10});
    auto& camera = eye.add_component<platform::Camera>();
    camera.orthographic = false;
    const Vec3 point{3.5f, -0.5f, 4};
    Vec3 s = camera.world_to_screen(point);
    Vec2 screen = data::WorldPointToScreenPoint(world, point);
    EXPECT_FLOAT_EQ(screen.x, s.x);
    EXPECT_FLOAT_EQ(screen.y, s.y);
    // The depth s.z has to come from the camera's own result, since the two-component screen point
    // has dropped it and a pixel under a perspective camera stands for a whole ray.
    expect_near(data::ScreenPointToWorldPoint(world, {screen.x, screen.y, s.z}), point);
}

TEST(ScreenConversions, InterfaceCameraOrOverlay) {
    // This pointer is static and outlives a world, so it is cleared to make the first half run
    // without a battle screen.
    data::ui_kongzhi::jing = nullptr;
    platform::World world;
    auto& canvas = world.create_object("canvas");
    auto& widget_object = world.create_object("widget", &canvas);
    widget_object.set_position({0, 0, 5});
    auto& rect = widget_object.add_component<platform::RectTransform>();
    // No second battle screen or no interface camera: points are taken as on the screen.
    Vec2 overlay = data::UIPointToScreenPoint({120, 80, 5});
    EXPECT_EQ(overlay, (Vec2{120, 80}));
    // x and y are taken over from the screen point, while z is the widget's own 5.
    expect_near(data::ScreenPointToUIPoint(rect, {30, 40}), {30, 40, 5});
    EXPECT_EQ(data::ScreenPointToUILocalPoint(rect, {30, 40}), rect.screen_to_local({30, 40}));

    // The conversions take no camera argument; adding this component and giving it a UICamera is
    // enough to switch them from overlay to projection.
    auto& screen = world.create_object("battle2").add_component<data::ui_kongzhi>();
    auto& eye = world.create_object("ui camera");
    eye.set_position({0, 0, -10});
    auto& camera = eye.add_component<platform::Camera>();
    camera.interface_camera = true;
    screen.UICamera = &camera;
    const Vec3 point{1.5f, -2, 5};
    Vec3 s = camera.world_to_screen(point);
    Vec2 through = data::UIPointToScreenPoint(point);
    EXPECT_FLOAT_EQ(through.x, s.x);
    EXPECT_FLOAT_EQ(through.y, s.y);
    // The round trip closes because point.z equals the widget's z of 5, so the ray through the
    // pixel meets the widget's plane at the starting point.
    expect_near(data::ScreenPointToUIPoint(rect, through), point); // back onto the widget's plane
    data::ui_kongzhi::jing = nullptr;
}

} // namespace
