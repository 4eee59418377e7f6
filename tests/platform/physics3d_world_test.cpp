// 3D colliders inside a world: triggers from moving objects, queries with masks and a
// deterministic order, closest points and template extents.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics3d/Physics3D.h"

using namespace platform;
using physics_test::Hits;
using physics_test::Seen;

namespace {

// At time scale 1 a world step of this length runs one trigger pass. The exact hook counts below
// depend on that.
constexpr float kStep = 0.02f;

// Helpers hand back references that tests keep while adding more objects, since query results are
// compared by collider address.
struct Physics3DWorld : ::testing::Test {
    World world;
    Physics3D& phys() { return world.system<Physics3D>(); }

    Object& at(const char* name, Vec3 p, int layer = 0) {
        Object& o = world.create_object(name);
        o.set_position(p);
        o.set_layer(layer);
        return o;
    }
    SphereCollider& sphere(Object& o, float r, bool trigger = false) {
        auto& c = o.add_component<SphereCollider>();
        c.radius = r;
        c.is_trigger = trigger;
        return c;
    }
    // `size` is the full edge length, unlike `Shape3D::box` and `overlap_box`, which take half
    // sizes.
    BoxCollider& box(Object& o, Vec3 size, bool trigger = false) {
        auto& c = o.add_component<BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return c;
    }
};

} // namespace

TEST_F(Physics3DWorld, TriggersFromMovingObjectsFilteredByLayers) {
    Object& room = at("room", {0, 0, 0}, 9);
    box(room, {4, 2, 4}, true);
    auto& rh = room.add_component<Hits>();
    Object& player = at("player", {10, 0, 0}, 12);
    auto& cap = player.add_component<CapsuleCollider>();
    auto& ph = player.add_component<Hits>();
    Object& pet = at("pet", {0, 0, 0}, 13); // inside from the start, but 9 ignores 13
    sphere(pet, 0.5f);
    // Room and pet overlap from the first step, so the empty list below shows that the layer table
    // alone stops the pair.
    world.layers().set(9, 13, false);
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{});
    // The room spans x -2 to 2, so the player's centre is now inside. Both objects get a hook,
    // each naming the other.
    player.set_position({1.5f, 0, 0});
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{"enter player"});
    EXPECT_EQ(ph.take(), Seen{"enter room"});
    // Four times 0.02 is 0.08 of game time, which runs as four passes. A pair that stays together
    // reports a stay in each.
    world.clock().set_time_scale(4);
    world.step(kStep);
    EXPECT_EQ(rh.take(), (Seen{"stay player", "stay player", "stay player", "stay player"}));
    EXPECT_EQ(ph.take().size(), 4u);
    // With time stopped no pass runs, so the pair is neither reported nor ended.
    world.clock().set_time_scale(0);
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{});
    world.clock().set_time_scale(1);
    // Disabling the collider ends the pair without any movement. The room hears the exit, but the
    // player, whose own collider is off, hears nothing.
    cap.set_enabled(false);
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{"exit player"});
    EXPECT_EQ(ph.take(), Seen{});
    // Enabling it again counts as a new meeting, so the room gets an enter rather than a stay.
    cap.set_enabled(true);
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{"enter player"});
    player.set_position({4, 0, 0});
    world.step(kStep);
    EXPECT_EQ(rh.take(), Seen{"exit player"});
    // The player's list was last emptied before the collider came back on, so it holds both later
    // hooks in order.
    EXPECT_EQ(ph.take(), (Seen{"enter room", "exit room"}));
}

// Overlap results follow creation order, not distance or layer. The objects are made so that those
// orders differ.
TEST_F(Physics3DWorld, OverlapsAndRaysUseMasksAndCreationOrder) {
    // Made far to near and out of layer order.
    Object& far = at("far", {3, 0, 0}, 12);
    auto& c_far = sphere(far, 0.5f);
    Object& wall = at("wall", {0, 0, 2}, 6);
    auto& c_wall = box(wall, {4, 2, 0.5f});
    Object& trap = at("trap", {-1, 0, 0}, 12);
    auto& c_trap = sphere(trap, 0.5f, true);
    Object& near = at("near", {0.5f, 0, 0}, 13);
    auto& c_near = near.add_component<CapsuleCollider>();
    // Lays the capsule along x, so it reaches towards the z axis that the capsule query below runs
    // along.
    c_near.direction = 0;
    using V = std::vector<Collider3D*>;
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 3, ~0u), (V{&c_far, &c_wall, &c_trap, &c_near}));
    // 4096 is layer 12 and 8192 is layer 13, so the wall on layer 6 is filtered out; `false` also
    // drops the trap, a trigger.
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 3, 4096 | 8192, false), (V{&c_far, &c_near}));
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 3, 4096), (V{&c_far, &c_trap}));
    // The query reaches 0.2 either side of the z axis, so it misses the trap, which ends at x
    // -0.5, and the far sphere, which starts at 2.5.
    EXPECT_EQ(phys().overlap_capsule({0, 0, -5}, {0, 0, 5}, 0.2f, ~0u), (V{&c_wall, &c_near}));
    EXPECT_EQ(phys().overlap_box({0, 0, 0}, {4, 0.1f, 0.1f}, Quat::identity(), 1u << 12),
              (V{&c_far, &c_trap}));
    // Turned, the box reaches 4 along z but only 0.1 along x, short of both spheres.
    EXPECT_EQ(phys().overlap_box({0, 0, 0}, {4, 0.1f, 0.1f}, Quat::euler(0, 90, 0), 1u << 12), V{});

    auto hit = phys().raycast({0, 0, -3}, {0, 0, 1}, 10, 2112);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &c_wall);
    // The wall is 0.5 thick around z 2, so its near face is at 2 - 0.25 = 1.75.
    EXPECT_NEAR(hit->point.z, 1.75f, 1e-3f);
    EXPECT_FALSE(phys().raycast({0, 0, -3}, {0, 0, 1}, 10, 1u << 9));
    EXPECT_FALSE(phys().raycast({0, 0, -3}, {0, 0, 1}, 0, ~0u));
    auto along = phys().raycast_all({-5, 0, 0}, {1, 0, 0}, 10, ~0u); // the trigger is passed
    ASSERT_EQ(along.size(), 2u);
    // Rays sort by distance instead: `near` comes first although it was created last.
    EXPECT_EQ(along[0].collider, &c_near);
    EXPECT_EQ(along[1].collider, &c_far);
}

TEST_F(Physics3DWorld, MovedAndDestroyedObjectsInQueries) {
    Object& a = at("a", {0, 0, 0});
    sphere(a, 0.5f);
    Object& b = at("b", {1, 0, 0});
    auto& cb = sphere(b, 0.5f);
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 0.1f, ~0u).size(), 1u);
    // Queries in a frame share the poses taken at its first query. Moving an object afterwards
    // stays invisible to them until `sync_transforms` or a later step.
    b.set_position({0, 0, 0});
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 0.1f, ~0u).size(), 1u)
        << "poses of the frame's first query";
    phys().sync_transforms();
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 0.1f, ~0u).size(), 2u);
    // Destruction needs no sync: the collider leaves queries and the collider list at once, so no
    // result points to a destroyed object.
    world.destroy(a);
    EXPECT_EQ(phys().overlap_sphere({0, 0, 0}, 0.1f, ~0u), std::vector<Collider3D*>{&cb});
    auto list = phys().colliders();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].collider, &cb);
    world.step(kStep);
    // Moved before the step, so the query after it sees the new place without an explicit sync.
    b.set_position({9, 0, 0});
    world.step(kStep);
    EXPECT_TRUE(phys().overlap_sphere({0, 0, 0}, 0.1f, ~0u).empty());
}

TEST_F(Physics3DWorld, CapsuleClosestPointAndBoundsFollowTheTransform) {
    Object& unit = at("unit", {10, 0, 0});
    unit.set_rotation(Quat::euler(0, 0, 90)); // the y capsule now lies along x
    unit.set_local_scale({1, 2, 1});          // height doubles along the capsule's own axis
    auto& cap = unit.add_component<CapsuleCollider>();
    // Scale applies first, then rotation, then position: (0, 1, 0) becomes (0, 2, 0), turns to
    // (-2, 0, 0) and lands at x 10 - 2 = 8.
    cap.center = {0, 1, 0}; // local: moves along the turned axis
    cap.radius = 0.5f;
    cap.height = 2;
    Shape3D s = cap.world_shape();
    EXPECT_NEAR(s.height, 4, 1e-5f);
    EXPECT_NEAR(s.center.x, 8, 1e-4f);
    Bounds b = cap.bounds();
    // Half the scaled height, 4 / 2, now lies along x. The radius keeps its 0.5, since the scale
    // across the axis is 1.
    EXPECT_NEAR(b.extents.x, 2, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
    Vec3 p = cap.closest_point({8, 5, 0});
    EXPECT_NEAR(p.x, 8, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f, 1e-4f);
    // The origin lies beyond the capsule's end, so the answer is the tip of the cap at 8 - 2 = 6.
    Vec3 end = cap.closest_point({0, 0, 0});
    EXPECT_NEAR(end.x, 6, 1e-4f);
    EXPECT_TRUE(b.contains(end));
}

// Scene data may give negative sizes. Every kind counts them by their size, as boxes do, so
// bounds, closest points and the shape queries meet agree.
TEST_F(Physics3DWorld, NegativeSizesCountByTheirSize) {
    auto& s = sphere(at("sphere", {0, 0, 0}), -0.5f);
    auto& c = at("capsule", {5, 0, 0}).add_component<CapsuleCollider>();
    c.radius = -0.5f;
    c.height = -2;
    auto& b = box(at("box", {10, 0, 0}), {-1, -1, -1});
    // All three shapes come to a half size of 0.5 along x, so one set of checks fits them.
    for (Collider3D* col : std::vector<Collider3D*>{&s, &c, &b}) {
        SCOPED_TRACE(col->object().name());
        Vec3 centre = col->object().position();
        EXPECT_NEAR(col->bounds().extents.x, 0.5f, 1e-5f);
        EXPECT_NEAR(col->closest_point(centre + Vec3{3, 0, 0}).x, centre.x + 0.5f, 1e-4f);
        // A tiny probe at 0.45 lies just under the surface at 0.5. It would miss if the space had
        // been given a shrunken or empty shape, even with correct bounds.
        EXPECT_EQ(phys().overlap_sphere(centre + Vec3{0.45f, 0, 0}, 0.01f, ~0u),
                  std::vector<Collider3D*>{col});
    }
}

TEST_F(Physics3DWorld, TemplateColliderExtentBeforeCopy) {
    Object& tpl = world.create_template("hitbox");
    tpl.set_local_scale({2, 1, 3});
    auto& box = tpl.add_component<BoxCollider>();
    box.size = {1, 2, 1};
    // Half the size times the scale: (1 * 2, 2 * 1, 1 * 3) / 2. Bounds work on a template although
    // it never enters the space.
    EXPECT_EQ(box.bounds().extents, (Vec3{1, 1, 1.5f}));
    EXPECT_TRUE(phys().colliders().empty()) << "templates take no part";
    Object& copy = world.instantiate(tpl, {5, 0, 0}, Quat::identity());
    auto* copied = copy.get_component<BoxCollider>();
    // The hit must be the copy's own collider, not the template's.
    EXPECT_EQ(phys().overlap_sphere({5, 0, 0}, 0.1f, ~0u), std::vector<Collider3D*>{copied});
}

TEST_F(Physics3DWorld, CollidersListGivesWorldShapesByLayer) {
    Object& wall = at("wall", {1, 2, 3}, 6);
    box(wall, {2, 2, 2});
    Object& floor = at("floor", {0, -1, 0}, 9);
    box(floor, {10, 1, 10});
    Object& room = at("room", {0, 0, 0}, 9);
    box(room, {4, 4, 4}, true);
    // The mask lets all three through, and `false` then drops the room because it is a trigger.
    auto list = phys().colliders((1u << 6) | (1u << 9), false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].shape.kind, ShapeKind3D::Box);
    EXPECT_EQ(list[0].shape.center, (Vec3{1, 2, 3}));
    EXPECT_EQ(list[0].layer, 6);
    EXPECT_EQ(list[1].shape.half_extents, (Vec3{5, 0.5f, 5}));
    // Triggers are listed by default, so layer 9 gives both floor and room.
    EXPECT_EQ(phys().colliders(1u << 9).size(), 2u);
}
