// Geometric tests and transforms, the line of sight against a fake 3D ray query.
#include <gtest/gtest.h>

#include "data/PhysicsRayQuery.h"
#include "platform/core/World.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Physics3D.h"

#include "data/Geometry.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// The last three arguments are half sizes, compared with the absolute difference. For the case
// around (5, 5, 5) the differences 0.5, 1.5 and 2 stay under 1, 2 and 3.
TEST(BoxTest, StrictOnEveryAxis) {
    struct Case {
        Vec3 a, b;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0.9f, 1.9f, 2.9f}, true}, {{0, 0, 0}, {1, 0, 0}, false}, // |dx| equal to dx
        {{0, 0, 0}, {0, 2, 0}, false},         {{0, 0, 0}, {0, 0, -3}, false},
        {{5, 5, 5}, {4.5f, 6.5f, 3}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(data::fanwei_jiance_bool(c.a, c.b, 1, 2, 3), c.inside);
}

// `max_angle` is the full opening, so half of it is compared: (3, 0, 3) lies at 45 degrees and 90
// / 2 lets it in, while 3.1 gives about 46. Behind is 180 degrees, over 270 / 2 = 135. The
// distance counts height, the angle does not.
TEST(SectorTest, DistanceStrictAngleInclusive) {
    const Vec3 o{0, 0, 0}, fwd{0, 0, 1};
    struct Case {
        const char* name;
        Vec3 target;
        float max_distance, max_angle;
        bool in;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 3}, 5, 90, true},
        {"exactly at max distance", {0, 0, 5}, 5, 90, false},
        {"flat angle exactly half", {3, 0, 3}, 10, 90, true},
        {"just outside the half angle", {3.1f, 0, 3}, 10, 90, false},
        {"straight above counts as angle 0", {0, 4, 0}, 5, 1, true},
        {"above but too far in 3D", {0, 6, 0}, 5, 1, false},
        {"behind", {0, 0, -2}, 5, 270, false},
        {"behind with a full circle", {0, 0, -2}, 5, 360, true},
        {"height ignored for the angle", {0, 3, 1}, 5, 10, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::shanxing_fanweijiance(c.target, o, fwd, c.max_distance, c.max_angle), c.in)
            << c.name;
    // A zero forward gives angle 0: everything near enough is inside.
    EXPECT_TRUE(data::shanxing_fanweijiance({0, 0, -2}, o, {0, 1, 0}, 5, 0));
}

// A positive z of the cross product returns the angle itself, otherwise 360 minus it. +x to +y
// gives 90, the reverse gives 270, and equal directions give 360 rather than 0.
TEST(Angle360, FoldsBySignOfTheXYCross) {
    EXPECT_NEAR(data::Angle_360({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(data::Angle_360({0, 1, 0}, {1, 0, 0}), 270.0f, 1e-4f);
    EXPECT_NEAR(data::Angle_360({1, 0, 0}, {-1, 1, 0}), 135.0f, 1e-3f);
    EXPECT_NEAR(data::Angle_360({1, 0, 0}, {1, 0, 0}), 360.0f, 1e-4f); // zero cross: 360 - 0
    EXPECT_NEAR(data::Angle_360({0, 0, 0}, {1, 0, 0}), 360.0f, 1e-4f); // zero vector: angle 0
    EXPECT_NEAR(data::Angle_360({1, 0, 0}, {0, 0, 1}), 270.0f, 1e-4f); // x-z plane: cross 0
}

// The direction to the aim is normalised, turned counter-clockwise and scaled: (4, 0) becomes (1,
// 0), then (0, 1), then (0, 2), added to (1, 1). The distance to the aim has no effect.
TEST(CurveShot, TurnsTheAimDirection) {
    Vec2 p = data::quxian_jiaodu_sheji_new({1, 1}, 90, {5, 1}, 2);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    Vec2 q = data::quxian_jiaodu_sheji_new({0, 0}, 0, {0, -3}, 4);
    EXPECT_NEAR(q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(q.y, -4.0f, 1e-5f);
}

// First point minus second gives (3, 0, 4), normalised to (0.6, 0, 0.8); the normal along z flips
// z. A difference as short as 1e-6 counts as no direction and yields zero.
TEST(Reflection, NormalisedDirectionReflected) {
    Vec3 r = data::fanshe_zidan({3, 0, 4}, {0, 0, 0}, {0, 0, -1});
    EXPECT_NEAR(r.x, 0.6f, 1e-6f);
    EXPECT_NEAR(r.z, -0.8f, 1e-6f);
    EXPECT_EQ(data::fanshe_zidan({1e-6f, 0, 0}, {0, 0, 0}, {1, 0, 0}), Vec3(0, 0, 0));
}

// Offsets run from -w up to but not including w, so w = 2 allows -2 to 1. The centre's y of 7 is
// ignored.
TEST(RandomGroundPoint, WholeOffsetsInsideTheBox) {
    platform::Random r(42);
    data::Box3 box{{10, 7, -4}, {3.5f, 1, 2.2f}}; // w = 2, h = 1
    bool seen_low = false, seen_high = false;
    for (int i = 0; i < 400; ++i) {
        Vec3 p = data::changfangxing_suijidian(box, r);
        EXPECT_EQ(p.y, 0.0f);
        float ox = p.x - 10, oz = p.z + 4;
        EXPECT_TRUE(ox == -2 || ox == -1 || ox == 0 || ox == 1) << ox;
        EXPECT_TRUE(oz == -1 || oz == 0) << oz;
        seen_low |= ox == -2;
        seen_high |= ox == 1;
    }
    EXPECT_TRUE(seen_low && seen_high);
    // Extent 1.5 gives w = 0 and the centre; below 1 the inverted range gives its lower bound 1.
    EXPECT_EQ(data::changfangxing_suijidian({{2, 0, 3}, {1.5f, 0, 1.9f}}, r), Vec3(2, 0, 3));
    EXPECT_EQ(data::changfangxing_suijidian({{2, 0, 3}, {0.5f, 0, 0.5f}}, r), Vec3(3, 0, 4));
}

// Both forced values lie inside the range for extent 5, so they pass through unchanged: -3 goes to
// x, 2 to z.
TEST(RandomGroundPoint, DrawsXThenZFromTheSource) {
    platform::Random r(1);
    r.force_ints({-3, 2});
    EXPECT_EQ(data::changfangxing_suijidian({{0, 0, 0}, {5, 0, 5}}, r), Vec3(-3, 0, 2));
}

// Answers every ray with a fixed hit and records the last query.
struct FakeRays final : data::RayQuery3D {
    bool hit = false;
    // Mutable because `ray_hits` is const and still has to record what it was asked.
    mutable int calls = 0;
    mutable Vec3 origin, direction;
    mutable float length = 0;
    mutable std::uint32_t mask = 0;
    bool ray_hits(Vec3 o, Vec3 d, float l, std::uint32_t m) const override {
        ++calls;
        origin = o, direction = d, length = l, mask = m;
        return hit;
    }
};

// The offset (3, 0, 4) gives length 5 and direction (0.6, 0, 0.8). True means a clear line, so a
// hit turns the result to false.
TEST(LineOfSight, OneRayFromAToBAgainstWallsAndDecoration) {
    FakeRays rays;
    EXPECT_TRUE(data::shexian_zhuangqiang(rays, {1, 1, 1}, {4, 1, 5}));
    EXPECT_EQ(rays.calls, 1);
    EXPECT_EQ(rays.origin, Vec3(1, 1, 1));
    EXPECT_NEAR(rays.direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(rays.direction.z, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(rays.length, 5.0f);
    EXPECT_EQ(rays.mask, (1u << 6) | (1u << 11));
    rays.hit = true;
    EXPECT_FALSE(data::shexian_zhuangqiang(rays, {1, 1, 1}, {4, 1, 5}));
    EXPECT_TRUE(data::shexian_zhuangqiang(rays, {2, 2, 2}, {2, 2, 2})); // no ray for a == b
    // Three calls were made but two rays cast: equal points are answered without a query.
    EXPECT_EQ(rays.calls, 2);
}

// The same test against real colliders: a wall (layer 6) between the points blocks the line,
// a unit (layer 13) or a trigger wall does not, and a wall beyond b does not either.
TEST(LineOfSight, AgainstTheWorldsColliders) {
    platform::World world;
    data::PhysicsRayQuery rays(world);
    // A box 4 tall centred at y = 1 reaches from -1 to 3, so the rays at y = 1 cross its height.
    // The returned pointer lets the test destroy a wall later.
    auto wall = [&](Vec3 at, int layer, bool trigger) {
        platform::Object& o = world.create_object("wall");
        o.set_position(at);
        o.set_layer(layer);
        auto& box = o.add_component<platform::BoxCollider>();
        box.size = {1, 4, 1};
        box.is_trigger = trigger;
        return &o;
    };
    wall({3, 1, 0}, 13, false); // a unit
    wall({5, 1, 0}, 6, true);   // a trigger on the wall layer
    wall({12, 1, 0}, 11, false);
    EXPECT_TRUE(data::shexian_zhuangqiang(rays, {0, 1, 0}, {8, 1, 0}))
        << "a unit and a trigger do not block";
    platform::Object* stone = wall({6, 1, 0}, 6, false);
    // No world step runs between placing the wall and casting the ray, so its transform is passed
    // to the physics by hand.
    world.system<platform::Physics3D>().sync_transforms();
    EXPECT_FALSE(data::shexian_zhuangqiang(rays, {0, 1, 0}, {8, 1, 0}))
        << "a wall between them blocks";
    // The ray ends at x = 4, short of the stone's near face at 5.5.
    EXPECT_TRUE(data::shexian_zhuangqiang(rays, {0, 1, 0}, {4, 1, 0})) << "walls beyond b do not";
    world.destroy(*stone);
    EXPECT_TRUE(data::shexian_zhuangqiang(rays, {0, 1, 0}, {8, 1, 0}))
        << "a destroyed wall is gone at once";
}

} // namespace
