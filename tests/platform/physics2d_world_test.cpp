// 2D physics inside a world: bodies and colliders on objects, the plane mapping, pair delivery
// through the fixed steps, and queries.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include <stdexcept>

#include "platform/core/ContactHooks.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2D.h"

using namespace platform;
using physics_test::Hits;
using physics_test::Seen;

namespace {

// At time scale 1 one world.step(kStep) runs one fixed step, so the tests can count one stay event
// per call. Fifty calls make one second of simulated time.
constexpr float kStep = 0.02f;

// The test framework builds a new fixture, and so a new world, for each test. Tests that loop over
// planes or body kinds make their own World per case, so no pair or plane setting carries over
// between cases.
struct Physics2DWorld : ::testing::Test {
    World world;

    // The position is mapped through the plane in force at the time of the call, so a test that
    // wants XZ must call set_plane before body(). `off` is the coordinate across the plane: the
    // height y in XZ, z in XY. Gravity scale 0 keeps bodies where the test puts them even if the
    // world had gravity.
    Object& body(const char* name, BodyKind kind, Vec2 plane_pos, float off = 0) {
        Object& o = world.create_object(name);
        Plane2D plane = world.system<Physics2D>().plane();
        o.set_position(to_world(plane, plane_pos, off));
        auto& rb = o.add_component<Rigidbody2D>();
        rb.settings.body_type = kind;
        rb.settings.gravity_scale = 0;
        return o;
    }
    // The returned reference lets a test change the collider later, or compare its address with
    // what a query returns.
    CircleCollider2D& circle(Object& o, float r, bool trigger = false) {
        auto& c = o.add_component<CircleCollider2D>();
        c.radius = r;
        c.is_trigger = trigger;
        return c;
    }
    BoxCollider2D& box(Object& o, Vec2 size, bool trigger = false) {
        auto& c = o.add_component<BoxCollider2D>();
        c.size = size;
        c.is_trigger = trigger;
        return c;
    }
};

} // namespace

// Trigger pairs of every body kind report enter, stay on every fixed step (also at rest) and
// exit, to both parties, in both planes.
TEST_F(Physics2DWorld, TriggerEnterStayExitForEveryBodyKindInBothPlanes) {
    struct Case {
        Plane2D plane;
        BodyKind watcher, visitor; // the watcher holds the trigger
        // False leaves the visitor with a collider and no Rigidbody2D.
        bool visitor_has_body;
    };
    // Each row has at least one party that is not static, because two static parties would not
    // pair. Both planes appear, so the events cannot depend on which world axes the plane uses.
    const Case cases[] = {
        {Plane2D::XY, BodyKind::Kinematic, BodyKind::Kinematic, true},
        {Plane2D::XZ, BodyKind::Kinematic, BodyKind::Kinematic, true},
        {Plane2D::XY, BodyKind::Kinematic, BodyKind::Static, true},
        {Plane2D::XZ, BodyKind::Kinematic, BodyKind::Static, false}, // a bare collider: static
        {Plane2D::XZ, BodyKind::Static, BodyKind::Kinematic, true},
        {Plane2D::XY, BodyKind::Static, BodyKind::Dynamic, true},
        {Plane2D::XZ, BodyKind::Dynamic, BodyKind::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "plane " << int(c.plane) << " kinds " << int(c.watcher) << int(c.visitor));
        World w;
        w.system<Physics2D>().set_plane(c.plane);
        Object& watcher = w.create_object("watcher");
        watcher.add_component<Rigidbody2D>().settings.body_type = c.watcher;
        watcher.get_component<Rigidbody2D>()->settings.gravity_scale = 0;
        auto& trig = watcher.add_component<CircleCollider2D>();
        trig.is_trigger = true;
        auto& wh = watcher.add_component<Hits>();
        Object& visitor = w.create_object("visitor");
        // The visitor is 3 units off the plane while the watcher is at 0. Pairs are still expected
        // below, so the distance across the plane plays no part in touching.
        visitor.set_position(to_world(c.plane, {5, 0}, 3));
        // The gravity scale keeps its default here. That does not move a dynamic visitor, since a
        // world has no gravity until one is set.
        if (c.visitor_has_body) visitor.add_component<Rigidbody2D>().settings.body_type = c.visitor;
        visitor.add_component<BoxCollider2D>();
        auto& vh = visitor.add_component<Hits>();

        w.step(kStep);
        // The parties start 5 apart, so the first step must be silent. Each take() hands over what
        // was heard since the previous one, so every check below covers its own phase alone.
        EXPECT_EQ(wh.take(), Seen{});
        // The watcher's circle reaches 0.5 from the origin, so at 0.8 the visitor's box has to
        // extend at least 0.3 towards it to touch.
        visitor.set_position(to_world(c.plane, {0.8f, 0}, 3)); // moved by code: seen next step
        w.step(kStep);
        EXPECT_EQ(wh.take(), Seen{"enter2d visitor"});
        EXPECT_EQ(vh.take(), Seen{"enter2d watcher"});
        for (int i = 0; i < 3; ++i) w.step(kStep); // at rest
        EXPECT_EQ(wh.take(), (Seen{"stay2d visitor", "stay2d visitor", "stay2d visitor"}));
        EXPECT_EQ(vh.take().size(), 3u);
        visitor.set_position(to_world(c.plane, {5, 0}, 3));
        w.step(kStep);
        EXPECT_EQ(wh.take(), Seen{"exit2d visitor"});
        EXPECT_EQ(vh.take(), Seen{"exit2d watcher"});
        // One more step shows that exit is sent once and the pair is then forgotten.
        w.step(kStep);
        EXPECT_EQ(wh.take(), Seen{});
    }
}

// Neither object has a Rigidbody2D, so both colliders are static although they overlap and one is
// a trigger. The second step makes sure no stay arrives without an enter.
TEST_F(Physics2DWorld, TwoStaticCollidersNeverPair) {
    Object& a = world.create_object("a");
    circle(a, 1, true);
    auto& h = a.add_component<Hits>();
    Object& b = world.create_object("b");
    box(b, {1, 1});
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{});
}

TEST_F(Physics2DWorld, FixedStepsFollowTheTimeScale) {
    Object& a = body("a", BodyKind::Kinematic, {0, 0});
    circle(a, 1, true);
    auto& h = a.add_component<Hits>();
    Object& b = body("b", BodyKind::Kinematic, {0.5f, 0});
    circle(b, 1);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"enter2d b"});
    // The step covers 0.02 x 4 = 0.08 seconds of game time, which is four fixed steps and so four
    // stays from one call.
    world.clock().set_time_scale(4);
    world.step(kStep);
    EXPECT_EQ(h.take(), (Seen{"stay2d b", "stay2d b", "stay2d b", "stay2d b"}));
    // At scale 0 no game time passes and no fixed step runs, so a touching pair is silent rather
    // than reporting stay once per call.
    world.clock().set_time_scale(0);
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{});
}

TEST_F(Physics2DWorld, PlaneMappingMovesDungeonBodiesOnTheGround) {
    struct Case {
        Plane2D plane;
        // In XZ the velocity goes to x and z and the height 2 is kept, giving (1, 2, 1). In XY it
        // goes to x and y, so y grows from 2 to 3 and z stays 0.
        Vec3 expected; // from (0, 2, 0) after one second at velocity (1, 1)
    };
    for (const Case& c : {Case{Plane2D::XZ, {1, 2, 1}}, Case{Plane2D::XY, {1, 3, 0}}}) {
        World w;
        w.system<Physics2D>().set_plane(c.plane);
        EXPECT_EQ(w.system<Physics2D>().gravity(), (Vec2{0, 0}))
            << "no gravity unless the scene sets one";
        Object& o = w.create_object("unit");
        o.set_position({0, 2, 0});
        auto& rb = o.add_component<Rigidbody2D>(); // gravity scale 1, but the scene has no gravity
        o.add_component<CircleCollider2D>();
        rb.set_velocity({1, 1});
        // The velocity must read back before any step has run, so setting it does not depend on an
        // earlier step.
        EXPECT_EQ(rb.velocity(), (Vec2{1, 1}));
        for (int i = 0; i < 50; ++i) w.step(kStep);
        Vec3 p = o.position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
        // Setting the position through the body gives plane coordinates only. The coordinate
        // across the plane must survive: y stays 2 in XZ and z stays 0 in XY.
        rb.set_position({-4, 7});
        EXPECT_EQ(rb.position(), (Vec2{-4, 7}));
        EXPECT_NEAR(off_plane(c.plane, o.position()), off_plane(c.plane, c.expected), 1e-4f);
    }
}

TEST_F(Physics2DWorld, RotationFollowsBodyUnlessFixed) {
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& o = body("spinner", BodyKind::Kinematic, {0, 0});
    box(o, {1, 1});
    // The rotation is written by code before the first step, so it has to pass into the body as a
    // plane angle and come back unchanged.
    o.set_rotation(Quat::euler(0, 30, 0));
    world.step(kStep);
    EXPECT_LT(angle_between(o.rotation(), Quat::euler(0, 30, 0)), 1e-2f)
        << "a body at rest keeps its rotation";
    // The sign flips because a positive plane angle turns +x towards +z, while a positive turn
    // about y takes +x towards -z.
    EXPECT_NEAR(plane_angle(Plane2D::XZ, o.rotation()), -30, 1e-3f);
}

TEST_F(Physics2DWorld, LayerMatrixDisabledCollidersAndDisabledComponentsReportNothing) {
    Object& a = body("a", BodyKind::Kinematic, {0, 0});
    circle(a, 1, true);
    auto& h = a.add_component<Hits>();
    Object& b = body("b", BodyKind::Kinematic, {0.5f, 0});
    auto& bc = circle(b, 1);
    auto& bh = b.add_component<Hits>();
    a.set_layer(12);
    b.set_layer(15);
    // The circles overlap from the start, so the layer matrix alone keeps this first step silent.
    world.layers().set(12, 15, false);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{});
    // A pair that the matrix held back was never begun, so allowing it reports enter and not stay.
    world.layers().set(12, 15, true);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"enter2d b"});
    bh.set_enabled(false); // a disabled component hears nothing; the other side still does
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"stay2d b"});
    // This is the enter heard before the component was disabled. The stay of the last step is not
    // in it.
    EXPECT_EQ(bh.take(), Seen{"enter2d a"});
    bc.set_enabled(
        false); // a disabled collider: the other side gets exit, the disabled one nothing
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"exit2d b"});
    // Enabling the component again must not bring late events: the exit that passed while it was
    // off stays unheard.
    bh.set_enabled(true);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{});
    EXPECT_EQ(bh.take(), Seen{});
    // Disabling the collider ended the pair, so enabling it starts a new one, with enter on both
    // sides.
    bc.set_enabled(true);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"enter2d b"});
    EXPECT_EQ(bh.take(), Seen{"enter2d a"});
}

TEST_F(Physics2DWorld, DestroyedObjectLeavesQueriesAtOnceAndOtherSideGetsExit) {
    Object& a = body("a", BodyKind::Kinematic, {0, 0});
    circle(a, 1, true);
    auto& h = a.add_component<Hits>();
    Object& b = body("b", BodyKind::Kinematic, {0.5f, 0});
    circle(b, 1);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"enter2d b"});
    auto& phys = world.system<Physics2D>();
    // The query circle lies inside both colliders: a reaches to x = 1 and b is centred on the
    // query point.
    EXPECT_EQ(phys.overlap_circle({0.5f, 0}, 0.1f, ~0u).size(), 2u);
    // The query just below must miss b with no step or sync in between, while the exit for a waits
    // for the next step.
    world.destroy(b);
    EXPECT_EQ(phys.overlap_circle({0.5f, 0}, 0.1f, ~0u).size(), 1u);
    world.step(kStep);
    EXPECT_EQ(h.take(), Seen{"exit2d -"}); // the destroyed party's handles read empty
}

// A callback that destroys the other party stops that party's later events in the same step.
TEST_F(Physics2DWorld, DestroyInsideACallbackStopsLaterDelivery) {
    struct Killer : Component {
        PLATFORM_COMPONENT(Killer)
    public:
        void on_trigger_enter_2d(const Contact& c) override {
            // The handle is tested first because it reads empty once the other party is destroyed.
            if (c.other_object) world().destroy(*c.other_object);
        }
    };
    Object& a = body("a", BodyKind::Kinematic, {0, 0});
    circle(a, 1, true);
    a.add_component<Killer>();
    Object& b = body("b", BodyKind::Kinematic, {0.5f, 0});
    circle(b, 1);
    // The record is kept in a local because b and its Hits are destroyed during the step. An empty
    // record also shows that a is called before b, since b would otherwise have heard its own
    // enter.
    Seen heard;
    b.add_component<Hits>().sink = &heard;
    world.step(kStep);
    EXPECT_EQ(heard, Seen{});
}

TEST_F(Physics2DWorld, CollisionContactPointSitsAtReceiverHeightInTheDungeon) {
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& wall = world.create_object("wall");
    wall.set_position({5, 0, 7});
    box(wall, {1, 1});
    auto& wh = wall.add_component<Hits>();
    // The wall's near face is at x = 4.5 and the bullet's edge starts at 3.25. At speed 10 the gap
    // of 1.25 takes 0.125 seconds, about seven steps, well within the loop's limit of 20.
    Object& bullet = body("bullet", BodyKind::Dynamic, {3, 7}, 1.5f);
    circle(bullet, 0.25f);
    auto& bh = bullet.add_component<Hits>();
    bullet.get_component<Rigidbody2D>()->set_velocity({10, 0});
    // Stopping at the first event keeps the lists to a single entry, because further steps could
    // add stay or exit events.
    for (int i = 0; i < 20 && bh.seen.empty(); ++i) world.step(kStep);
    ASSERT_EQ(bh.seen, Seen{"hit2d wall"});
    EXPECT_EQ(wh.seen, Seen{"hit2d bullet"});
    Contact c = bh.contacts[0];
    EXPECT_NEAR(c.point.x, 4.5f, 0.05f);
    EXPECT_NEAR(c.point.y, 1.5f, 1e-4f); // the bullet's height
    EXPECT_NEAR(c.point.z, 7, 0.05f);
    EXPECT_NEAR(c.normal.x, -1, 1e-3f); // from the wall towards the bullet
    // Each receiver gets the normal pointing towards itself, so the wall's is the opposite of the
    // bullet's. The contact point also takes the wall's own height, 0.
    EXPECT_NEAR(wh.contacts[0].normal.x, 1, 1e-3f);
    EXPECT_NEAR(wh.contacts[0].point.y, 0, 1e-4f);
}

TEST_F(Physics2DWorld, QueriesUseMasksTriggersAndCreationOrder) {
    auto& phys = world.system<Physics2D>();
    phys.set_plane(Plane2D::XZ);
    // Made far to near, so creation order differs from any spatial order.
    Object& c3 = world.create_object("c3");
    // Creation order is c3, c1, c2, while the order along x is c1, c2, c3. A result sorted by
    // position would therefore fail the checks below.
    c3.set_position({2, 0, 0});
    auto& k3 = circle(c3, 0.5f);
    c3.set_layer(4);
    Object& c1 = world.create_object("c1");
    c1.set_position({-2, 0, 0});
    auto& k1 = box(c1, {1, 1}, true);
    c1.set_layer(4);
    Object& c2 = world.create_object("c2");
    c2.set_position({0, 0, 0.5f});
    auto& k2 = circle(c2, 0.5f);
    c2.set_layer(7);
    using V = std::vector<Collider2D*>;
    // The three calls differ by one thing each: everything, then without triggers, then only layer
    // 4. The order stays that of creation each time.
    EXPECT_EQ(phys.overlap_circle({0, 0}, 4, ~0u), (V{&k3, &k1, &k2}));
    EXPECT_EQ(phys.overlap_circle({0, 0}, 4, ~0u, false), (V{&k3, &k2}));
    EXPECT_EQ(phys.overlap_circle({0, 0}, 4, 1u << 4), (V{&k3, &k1}));
    // The box spans z from 0.4 to 3.6 and x from -0.25 to 0.25. It reaches c2, whose circle covers
    // z from 0 to 1, and misses c1 and c3 at x = -2 and 2.
    EXPECT_EQ(phys.overlap_box({0, 2}, {0.5f, 3.2f}, 0, ~0u), (V{&k2})); // along world z
    auto hit = phys.raycast({-5, 0}, {1, 0}, 15, 1u << 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &k3); // the trigger c1 is passed through
    // The near edge of k3 is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-3f);
    EXPECT_FALSE(phys.raycast({-5, 0}, {1, 0}, 15, 1u << 9));
    Object& c4 = world.create_object("c4");
    c4.set_position({4, 0, 0});
    c4.set_layer(4);
    auto& k4 = circle(c4, 0.5f);
    // The sync brings c4 in now, so the disabling that follows has to take effect without the help
    // of another sync.
    phys.sync_transforms();
    k3.set_enabled(false); // disabled after the sync: it leaves queries at once
    EXPECT_EQ(phys.overlap_circle({0, 0}, 4, 1u << 4), (V{&k1, &k4}));
    // With k3 gone the ray travels on to the next collider on layer 4 instead of stopping at x =
    // 1.5.
    EXPECT_EQ(phys.raycast({0, 0}, {1, 0}, 15, 1u << 4)->collider, &k4);
}

TEST_F(Physics2DWorld, BoundsMapIntoTheWorldAndStayValidWhileDisabled) {
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& o = world.create_object("unit");
    o.set_position({1, 2, 3});
    auto& c = box(o, {2, 4});
    c.offset = {1, 0};
    c.depth = 1.8f;
    c.set_enabled(false);
    // No step has run and the collider is off, so the bounds must come from the object and the
    // collider's settings. The offset (1, 0) moves the centre from x = 1 to 2, and depth 1.8 gives
    // 0.9 on each side along y.
    Bounds b = c.bounds();
    EXPECT_EQ(b.center, (Vec3{2, 2, 3}));
    EXPECT_EQ(b.extents.x, 1);
    EXPECT_NEAR(b.extents.y, 0.9f, 1e-6f);
    EXPECT_EQ(b.extents.z, 2); // extent z is the footprint's along world z
    EXPECT_EQ(c.closest_point({2.5f, 3}), (Vec2{2.5f, 3}));
    // The footprint covers x from 1 to 3 and z from 1 to 5, so only the first coordinate of (10,
    // 4) is clamped.
    EXPECT_EQ(c.closest_point({10, 4}), (Vec2{3, 4}));

    // This world keeps its default plane, XY. The capsule covers x from 0 to 6 and y from -0.5 to
    // 0.5, and with no depth set its extent along z is 0.
    World survivor;
    Object& s = survivor.create_object("beam");
    auto& cap = s.add_component<CapsuleCollider2D>();
    cap.size = {6, 1};
    cap.offset = {3, 0};
    Bounds sb = cap.bounds();
    EXPECT_EQ(sb.center, (Vec3{3, 0, 0}));
    EXPECT_EQ(sb.extents, (Vec3{3, 0.5f, 0}));
    Object& tpl = survivor.create_template("tpl"); // templates answer too
    // A scale of 2 doubles the default radius 0.5, which gives the extents of 1 below.
    tpl.set_local_scale({2, 2, 2});
    auto& tc = tpl.add_component<CircleCollider2D>();
    EXPECT_EQ(tc.bounds().extents, (Vec3{1, 1, 0}));
}

TEST_F(Physics2DWorld, DynamicBodiesArePushedOnlyByCollidingLayers) {
    Object& wall = world.create_object("wall");
    wall.set_position({2, 0, 0});
    box(wall, {1, 4});
    wall.set_layer(6);
    // Ghost and unit are 3 apart along y with radius 0.4, so they cannot touch each other. Both
    // are within the wall's height, which runs from y = -2 to 2.
    Object& ghost = body("ghost", BodyKind::Dynamic, {0, 1.5f});
    circle(ghost, 0.4f);
    ghost.set_layer(9);
    Object& unit = body("unit", BodyKind::Dynamic, {0, -1.5f});
    circle(unit, 0.4f);
    // Only layers 6 and 9 are parted. The unit keeps its default layer and still collides with the
    // wall.
    world.layers().set(6, 9, false);
    ghost.get_component<Rigidbody2D>()->set_velocity({5, 0});
    unit.get_component<Rigidbody2D>()->set_velocity({5, 0});
    for (int i = 0; i < 50; ++i) world.step(kStep);
    // Unhindered, the ghost covers 5 units in the one second simulated. The unit meets the wall's
    // face at x = 1.5 with its centre at 1.1, so it has to stay below 1.7.
    EXPECT_GT(ghost.position().x, 4);
    EXPECT_LT(unit.position().x, 1.7f);
}

// Who drives a position: a write by code (or a tween, or an agent) since the last fixed step
// wins, and the body goes on from there with its velocity.
TEST_F(Physics2DWorld, PositionsWrittenByCodeWinOverTheBody) {
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& o = body("unit", BodyKind::Dynamic, {0, 0}, 1);
    circle(o, 0.5f);
    auto& rb = *o.get_component<Rigidbody2D>();
    rb.set_velocity({1, 0});
    for (int i = 0; i < 10; ++i) world.step(kStep);
    EXPECT_NEAR(o.position().x, 0.2f, 1e-4f);
    // The body stands at x = 0.2 when code moves the object. If the body's pose won, the next step
    // would put the object back at 0.22; instead it goes on from 5 by 1 x 0.02, to 5.02.
    o.set_position({5, 1, 5});
    world.step(kStep);
    EXPECT_NEAR(o.position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(o.position().z, 5, 1e-4f);
    EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));
}

TEST(Plane2D, SceneNamesAndAngles) {
    EXPECT_EQ(parse_plane2d("xz"), Plane2D::XZ);
    EXPECT_EQ(parse_plane2d("xy"), Plane2D::XY);
    // Names match exactly in lower case, and an unknown name gives an empty result, not a default
    // plane.
    EXPECT_EQ(parse_plane2d("XZ"), std::nullopt);
    // A plane angle of 90 degrees turns world +x onto the second plane axis.
    Vec3 x = plane_rotation(Plane2D::XZ, 90) * Vec3::right();
    EXPECT_NEAR(x.z, 1, 1e-6f);
    Vec3 y = plane_rotation(Plane2D::XY, 90) * Vec3::right();
    EXPECT_NEAR(y.y, 1, 1e-6f);
    EXPECT_NEAR(plane_angle(Plane2D::XZ, Quat::euler(0, -90, 0)), 90, 1e-4f);
}

// A component made during a fixed step (a bullet spawned in a contact hook) hears no trigger or
// contact before its start has run, even when later fixed steps of the same frame find its pairs.
TEST_F(Physics2DWorld, ComponentsMadeInAFixedStepHearContactsOnlyAfterTheirStart) {
    // Records events as Hits does, and also counts those that arrive while started() is still
    // false. Enter and stay of both pair kinds go through check(), so an early call of either is
    // counted.
    struct StartedHits : Hits {
        PLATFORM_COMPONENT(StartedHits)
    public:
        int before_start = 0;
        void on_trigger_enter_2d(const Contact& c) override { check("enter2d", c); }
        void on_trigger_stay_2d(const Contact& c) override { check("stay2d", c); }
        void on_collision_enter_2d(const Contact& c) override { check("hit2d", c); }
        void on_collision_stay_2d(const Contact& c) override { check("hitstay2d", c); }
        void check(const char* hook, const Contact& c) {
            if (!started()) ++before_start;
            note(hook, c);
        }
    };
    struct Gun : Component {
        PLATFORM_COMPONENT(Gun)
    public:
        Handle<Object> bullet;
        void on_trigger_enter_2d(const Contact&) override {
            // The new bullet overlaps the gun's trigger as well, so its own enter reaches this
            // hook later. Without this guard each bullet would spawn another.
            if (bullet) return;
            Object& b = world().create_object("bullet");
            b.set_position(object().position());
            auto& rb = b.add_component<Rigidbody2D>();
            rb.settings.body_type = BodyKind::Kinematic;
            b.add_component<CircleCollider2D>().radius = 0.5f;
            b.add_component<StartedHits>();
            bullet = &b;
        }
    };
    Object& gun = body("gun", BodyKind::Kinematic, {0, 0});
    circle(gun, 0.5f, true);
    auto& g = gun.add_component<Gun>();
    // The target shares the gun's position, so the first fixed step already reports the enter that
    // makes the bullet.
    Object& target = body("target", BodyKind::Kinematic, {0, 0});
    circle(target, 0.5f);
    world.step(0.08f); // four fixed steps: the bullet is made in the first, overlapping both
    ASSERT_TRUE(g.bullet);
    auto* hits = g.bullet->get_component<StartedHits>();
    EXPECT_EQ(hits->before_start, 0);
    EXPECT_TRUE(hits->take().empty());
    world.step(kStep); // its start, then its first contacts (the pairs are stays by now)
    EXPECT_EQ(hits->before_start, 0);
    // The enters were found while the bullet had not started and are not repeated later. The gun's
    // collider is a trigger and the target's is not, hence one event of each kind.
    EXPECT_EQ(hits->take(), (Seen{"stay2d gun", "hitstay2d target"}));
}

// Injected contacts reach every live component of the receiver, as real ones do, and a
// throwing hook is logged without stopping the others.
TEST_F(Physics2DWorld, InjectedContactsReachLiveComponentsOnly) {
    // Added to the bullet ahead of the two Hits, so its exception would cut them off if it were
    // allowed to leave the delivery.
    struct Thrower : Component {
        PLATFORM_COMPONENT(Thrower)
    public:
        void on_trigger_stay_2d(const Contact&) override { throw std::runtime_error("boom"); }
    };
    Object& bullet = world.create_object("bullet");
    Object& unit = world.create_object("unit");
    bullet.add_component<Thrower>();
    auto& on = bullet.add_component<Hits>();
    auto& off = bullet.add_component<Hits>();
    off.set_enabled(false);
    world.step(0); // the starts: contacts reach started components only
    Contact c;
    c.other_object = &unit;
    LogCapture log;
    // Neither object has a collider or a body, so what is heard comes from this call alone.
    send_contact(bullet, ContactHook::TriggerStay2D, c);
    EXPECT_EQ(on.take(), Seen{"stay2d unit"});
    EXPECT_EQ(off.take(), Seen{});
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_TRUE(log.contains("on_trigger_stay_2d"));
}

TEST_F(Physics2DWorld, ForcesPushDynamicBodiesAlongThePlane) {
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Object& o = body("crate", BodyKind::Dynamic, {0, 0}, 1);
    circle(o, 0.5f);
    Object& k = body("spell", BodyKind::Kinematic, {5, 0}, 1);
    circle(k, 0.5f);
    // The second plane coordinate is world z in this plane, so the crate must move along z and
    // keep its height of 1.
    o.get_component<Rigidbody2D>()->add_force({0, 10});
    k.get_component<Rigidbody2D>()->add_force({0, 10}); // kinematic bodies ignore forces
    world.step(kStep);
    Vec2 v = o.get_component<Rigidbody2D>()->velocity();
    // The mass is pi x 0.25 = 0.785, so a force of 10 gives an acceleration of about 12.73 and a
    // velocity of about 0.255 after one step.
    EXPECT_NEAR(v.y, 10 / (3.14159265f * 0.25f) * kStep, 1e-3f); // F / m x dt, density 1
    EXPECT_EQ(v.x, 0);
    EXPECT_GT(o.position().z, 0);
    EXPECT_EQ(o.position().y, 1);
    EXPECT_EQ(k.get_component<Rigidbody2D>()->velocity(), (Vec2{0, 0}));
}

// A body added after the collider takes the collider over; removing it leaves a static collider.
TEST_F(Physics2DWorld, BodyAddedOrRemovedAfterTheCollider) {
    Object& o = world.create_object("crate");
    auto& c = circle(o, 0.5f);
    // This step lets the collider take part as a static one before the body arrives, so the body
    // has to take over a collider already in use.
    world.step(kStep);
    auto& rb = o.add_component<Rigidbody2D>();
    rb.settings.gravity_scale = 0;
    rb.set_velocity({5, 0});
    for (int i = 0; i < 10; ++i) world.step(kStep);
    // Ten steps at speed 5 make 5 x 0.2 = 1.
    EXPECT_NEAR(o.position().x, 1, 1e-3f);
    EXPECT_EQ(c.attached_body(), &rb);
    o.remove_component(rb);
    world.step(kStep);
    world.step(kStep);
    // A velocity left over from the removed body would carry the object 0.1 further in each of the
    // two steps.
    EXPECT_NEAR(o.position().x, 1, 1e-3f);
    auto& phys = world.system<Physics2D>();
    // The query looks at the place the body had moved the object to, so the static collider must
    // be there and not at the origin where it was made.
    EXPECT_EQ(phys.overlap_circle({1, 0}, 0.1f, ~0u), std::vector<Collider2D*>{&c});
}

// 2D queries see the poses of the frame's first query; sync_transforms brings moves in.
TEST_F(Physics2DWorld, QueriesSeeMovesAfterASync) {
    auto& phys = world.system<Physics2D>();
    Object& o = world.create_object("post");
    auto& c = circle(o, 0.5f);
    // This first query of the frame takes in the poses that later queries of the same frame use.
    EXPECT_EQ(phys.overlap_circle({0, 0}, 0.1f, ~0u), std::vector<Collider2D*>{&c});
    o.set_position({10, 0, 0});
    // The object is already at x = 10, yet it is still found at the origin, because no sync has
    // run since it moved.
    EXPECT_EQ(phys.overlap_circle({0, 0}, 0.1f, ~0u).size(), 1u);
    phys.sync_transforms();
    EXPECT_TRUE(phys.overlap_circle({0, 0}, 0.1f, ~0u).empty());
    o.set_position({20, 0, 0});
    world.step(kStep); // a new frame: the first query syncs again
    EXPECT_EQ(phys.overlap_circle({20, 0}, 0.1f, ~0u), std::vector<Collider2D*>{&c});
}
