// The 3D shapes and the Bullet space on their own: geometry, trigger pairs, queries, rays.
#include <gtest/gtest.h>

#include "platform/physics3d/Space3D.h"

using namespace platform;

namespace {
// Checks the axes one by one with an absolute tolerance, so a failure shows which axis is off. The
// ray test passes 1e-3 for its hit point and normal; the geometry tests keep the tighter default.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Despite the name, `direction` picks the long axis: 0 is x, 1 is y, 2 is z, before `rot` is
// applied. `h` is the full height with both caps included, so r 0.5 and h 2 reach 1 from the
// centre.
Shape3D capsule_y(Vec3 c, float r, float h, int direction = 1, Quat rot = Quat::identity()) {
    Shape3D s;
    s.kind = ShapeKind3D::Capsule;
    s.center = c;
    s.radius = r;
    s.height = h;
    s.direction = direction;
    s.rotation = rot;
    return s;
}
} // namespace

TEST(Shape3D, BoundsOfEachKindAndAxis) {
    struct Case {
        Shape3D shape;
        Bounds expected;
    };
    // Expected bounds are a centre and half sizes. A capsule of height 3 reaches 1.5 along its
    // axis and its radius 0.5 across it. Turning the box 90 degrees about y swaps its x and z half
    // sizes, so (2, 1, 0.5) becomes (0.5, 1, 2).
    const Case cases[] = {
        {Shape3D::sphere({1, 2, 3}, 0.5f), {{1, 2, 3}, {0.5f, 0.5f, 0.5f}}},
        {capsule_y({0, 1, 0}, 0.5f, 2, 1), {{0, 1, 0}, {0.5f, 1, 0.5f}}},
        {capsule_y({0, 0, 0}, 0.5f, 3, 0), {{0, 0, 0}, {1.5f, 0.5f, 0.5f}}},
        {capsule_y({0, 0, 0}, 0.5f, 3, 2), {{0, 0, 0}, {0.5f, 0.5f, 1.5f}}},
        {capsule_y({0, 0, 0}, 1, 1, 1), {{0, 0, 0}, {1, 1, 1}}}, // shorter than its caps: a sphere
        {Shape3D::box({0, 0, 0}, {2, 1, 0.5f}, Quat::euler(0, 90, 0)), {{0, 0, 0}, {0.5f, 1, 2}}},
    };
    for (const Case& c : cases) {
        Bounds b = c.shape.bounds();
        expect_near(b.center, c.expected.center);
        expect_near(b.extents, c.expected.extents);
    }
}

TEST(Shape3D, BoundsContainsIsInclusive) {
    Bounds b = Bounds::from_min_max({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.contains({2, 2, 2}));
    EXPECT_TRUE(b.contains({0, 1, 0}));
    EXPECT_FALSE(b.contains({2.001f, 1, 1}));
    // `size()` is the full edge length, twice the extents.
    expect_near(b.size(), {2, 2, 2});
    expect_near(b.min(), {0, 0, 0});
}

TEST(Shape3D, ClosestPointOnCapsuleAndBox) {
    // The cap centres lie half the height less the radius from the middle: 1.5 - 0.5 = 1, so y is
    // 1 - 1 and 1 + 1.
    Shape3D cap = capsule_y({0, 1, 0}, 0.5f, 3);             // cap centres at y 0 and 2
    expect_near(cap.closest_point({2, 1, 0}), {0.5f, 1, 0}); // side
    expect_near(cap.closest_point({0, 5, 0}), {0, 2.5f, 0}); // top cap
    // Below the lower cap centre (0, 0, 0) the nearest point lies on the ray from that centre
    // towards the query, one radius out.
    expect_near(cap.closest_point({3, -3, 0}), Vec3{0, 0, 0} + Vec3{3, -3, 0}.normalized() * 0.5f);
    expect_near(cap.closest_point({0.2f, 1.5f, 0}), {0.2f, 1.5f, 0}); // inside: the point itself
    Shape3D turned = capsule_y({0, 0, 0}, 0.5f, 3, 1, Quat::euler(0, 0, 90)); // lies along x
    expect_near(turned.closest_point({0, 0, 4}), {0, 0, 0.5f});
    EXPECT_NEAR(std::fabs(turned.closest_point({5, 0, 0}).x), 1.5f, 1e-4f);

    Shape3D box = Shape3D::box({0, 0, 0}, {1, 1, 1}, Quat::euler(0, 45, 0));
    Vec3 c = box.closest_point({5, 0, 0});
    EXPECT_NEAR(c.x, std::sqrt(2.0f), 1e-4f); // the rotated box's corner points along x
    // Along x the turned box reaches about 1.414, so 1.3 is inside. The point (1.3, 0, 1.3) lies
    // about 1.84 out along a face normal, where the box ends at 1.
    EXPECT_TRUE(box.contains({1.3f, 0, 0}));
    EXPECT_FALSE(box.contains({1.3f, 0, 1.3f}));
}

// `set_shape` takes key, shape, layer, trigger flag and owner. Keys go in as 30, 10, 20, 40, so
// the ascending results can't come from insertion order.
TEST(Space3D, OverlapsFilterByMaskAndTriggersInKeyOrder) {
    Space3D s;
    s.set_shape(30, Shape3D::sphere({0, 0, 0}, 0.5f), 2, false, 1);
    s.set_shape(10, Shape3D::box({1, 0, 0}, {0.5f, 0.5f, 0.5f}), 3, true, 2);
    s.set_shape(20, capsule_y({-1, 0, 0}, 0.4f, 2), 2, false, 3);
    s.set_shape(40, Shape3D::sphere({9, 0, 0}, 0.5f), 2, false, 4);
    using V = std::vector<std::uint64_t>;
    EXPECT_EQ(s.overlap(Shape3D::sphere({0, 0, 0}, 1), ~0u), (V{10, 20, 30}));
    // The last argument drops triggers, which removes box 10 although it overlaps.
    EXPECT_EQ(s.overlap(Shape3D::sphere({0, 0, 0}, 1), ~0u, false), (V{20, 30}));
    EXPECT_EQ(s.overlap(Shape3D::sphere({0, 0, 0}, 1), 1u << 3), (V{10}));
    // A thin capsule from (0, 3, 0) down to (0, 0.6, 0) reaches the sphere only at r 0.2.
    EXPECT_EQ(s.overlap(Shape3D::capsule({0, 3, 0}, {0, 0.6f, 0}, 0.2f), ~0u), (V{30}));
    // The lower end now reaches down to 0.8 - 0.2 = 0.6, above the sphere's top at 0.5. Ending at
    // 0.6 it reached 0.4.
    EXPECT_EQ(s.overlap(Shape3D::capsule({0, 3, 0}, {0, 0.8f, 0}, 0.2f), ~0u), V{});
    // An oriented box: long along x it reaches 40; turned 90 degrees about y it does not.
    EXPECT_EQ(s.overlap(Shape3D::box({5, 0, 0}, {4, 0.1f, 0.1f}), 1u << 2), (V{40}));
    // Unturned, the box spans x 1 to 9 and meets shape 40, which starts at 8.5. Turned, it spans
    // only 4.9 to 5.1 in x.
    EXPECT_EQ(s.overlap(Shape3D::box({5, 0, 0}, {4, 0.1f, 0.1f}, Quat::euler(0, 90, 0)), 1u << 2),
              V{});
    s.set_shape(50, Shape3D::box({0, 5, 0}, {3, 0.005f, 3}), 2, false, 5); // a thin plate
    // The plate's top is at 5.005. This sphere's lowest point is 5.0 and touches it; the next
    // one's is 5.1 and must miss, so padding around thin shapes may not reach that far.
    EXPECT_EQ(s.overlap(Shape3D::sphere({2.5f, 5.3f, 0}, 0.3f), 1u << 2), (V{50}));
    EXPECT_EQ(s.overlap(Shape3D::sphere({2.5f, 5.4f, 0}, 0.3f), 1u << 2), V{});
    // Setting a key that is already present replaces its shape, and the next query sees the new
    // place without any update call.
    s.set_shape(40, Shape3D::sphere({2, 0, 0}, 0.5f), 2, false, 4); // moved
    EXPECT_EQ(s.overlap(Shape3D::sphere({2, 0, 0}, 0.1f), ~0u), (V{40}));
}

TEST(Space3D, TriggerPairsEnterStayExitByLayerAndOwner) {
    Space3D s;
    unsigned masks[32];
    for (unsigned& m : masks) m = ~0u;
    // The bit is cleared in both directions, which keeps the layer table symmetric for layers 1
    // and 5.
    masks[1] &= ~(1u << 5);
    masks[5] &= ~(1u << 1);
    s.set_layer_masks(masks);
    s.set_shape(1, Shape3D::box({0, 0, 0}, {1, 1, 1}), 0, true, 100); // room trigger, no body
    s.set_shape(2, Shape3D::sphere({5, 0, 0}, 0.5f), 0, false, 200);  // unit
    s.set_shape(3, Shape3D::sphere({0, 0, 0}, 0.5f), 5, false, 300);  // layer 5 meets layer 0
    s.set_shape(4, Shape3D::sphere({0, 0, 0}, 0.5f), 0, false, 100);  // same owner as the trigger
    s.set_shape(5, Shape3D::box({0, 0, 0}, {1, 1, 1}), 1, true, 500); // layer 1 never meets 5
    // Collects all phases recorded for one pair, lower key first. Comparing whole vectors also
    // catches a pair reported twice, or an event left over from an earlier `update_pairs`.
    auto phases = [&](std::uint64_t a, std::uint64_t b) {
        std::vector<PairEvent3D::Phase> out;
        for (const auto& e : s.events())
            if (e.a == a && e.b == b) out.push_back(e.phase);
        return out;
    };
    using P = PairEvent3D::Phase;
    s.update_pairs();
    EXPECT_TRUE(phases(1, 2).empty());
    EXPECT_EQ(phases(1, 3), std::vector<P>{P::Enter});
    EXPECT_TRUE(phases(1, 4).empty());
    EXPECT_TRUE(phases(3, 5).empty());
    EXPECT_EQ(phases(1, 5), std::vector<P>{P::Enter}); // two triggers meet too
    // The sphere now starts at x 0.9, just inside the room's face at 1.
    s.set_shape(2, Shape3D::sphere({1.4f, 0, 0}, 0.5f), 0, false, 200);
    s.update_pairs();
    EXPECT_EQ(phases(1, 2), std::vector<P>{P::Enter});
    EXPECT_EQ(phases(1, 3), std::vector<P>{P::Stay});
    s.update_pairs();
    EXPECT_EQ(phases(1, 2), std::vector<P>{P::Stay});
    // Removing a shape that was in a pair must still give an Exit at the next update, though the
    // shape itself is gone by then.
    s.remove_shape(3);
    s.set_shape(2, Shape3D::sphere({5, 0, 0}, 0.5f), 0, false, 200);
    s.update_pairs();
    EXPECT_EQ(phases(1, 2), std::vector<P>{P::Exit});
    EXPECT_EQ(phases(1, 3), std::vector<P>{P::Exit});
    // Strictly less means sorted by a, then b, with no pair listed twice.
    for (std::size_t i = 1; i < s.events().size(); ++i)
        EXPECT_LT(std::make_pair(s.events()[i - 1].a, s.events()[i - 1].b),
                  std::make_pair(s.events()[i].a, s.events()[i].b));
}

TEST(Space3D, RaysIgnoreTriggersAndShapesTheyStartIn) {
    Space3D s;
    s.set_shape(1, Shape3D::box({5, 0, 0}, {0.5f, 0.5f, 0.5f}), 6, false, 1);
    s.set_shape(2, Shape3D::box({3, 0, 0}, {0.5f, 0.5f, 0.5f}), 6, true, 2);
    s.set_shape(3, Shape3D::sphere({8, 0, 0}, 0.5f), 11, false, 3);
    s.set_shape(4, Shape3D::sphere({0, 0, 0}, 1), 6, false, 4);
    unsigned mask = (1u << 6) | (1u << 11); // 2112
    auto hit = s.raycast({0, 0, 0}, {1, 0, 0}, 20, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, 1u); // not 4 (starts inside) nor 2 (trigger)
    // The box's near face is at 5 - 0.5 = 4.5, and its normal points back at the ray's start.
    expect_near(hit->point, {4.5f, 0, 0}, 1e-3f);
    expect_near(hit->normal, {-1, 0, 0}, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    auto all = s.raycast_all({0, 0, 0}, {1, 0, 0}, 20, mask);
    ASSERT_EQ(all.size(), 2u);
    // Hits come nearest first: box 1 at 4.5, then sphere 3 at 7.5.
    EXPECT_EQ(all[1].shape, 3u);
    EXPECT_EQ(s.raycast_all({0, 0, 0}, {1, 0, 0}, 20, 1u << 11).size(), 1u);
    EXPECT_FALSE(s.raycast({0, 0, 0}, {1, 0, 0}, 0, mask));   // zero length
    EXPECT_FALSE(s.raycast({-5, 0, 0}, {0, 0, 0}, 10, mask)); // no direction
    EXPECT_FALSE(s.raycast({0, 0, 0}, {1, 0, 0}, 4, mask));   // too short
}
