// The 2D space on its own: pair events for every body kind, layer filtering, queries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/physics2d/Space2D.h"

using namespace platform;

namespace {

ShapeDef2D circle(float r, bool trigger = false, int layer = 0) {
    ShapeDef2D d;
    d.kind = ShapeKind2D::Circle;
    d.radius = r;
    d.trigger = trigger;
    d.layer = layer;
    return d;
}

ShapeDef2D box(Vec2 size, bool trigger = false, int layer = 0) {
    ShapeDef2D d;
    d.kind = ShapeKind2D::Box;
    d.size = size;
    d.trigger = trigger;
    d.layer = layer;
    return d;
}

// Adds a body with one shape (body key = shape key) at `p`.
void add(Space2D& s, std::uint64_t key, BodyKind kind, Vec2 p, const ShapeDef2D& def,
         float gravity_scale = 0) {
    BodyDef2D b;
    b.body_type = kind;
    b.gravity_scale = gravity_scale;
    s.set_body(key, b);
    s.set_pose(key, p, 0);
    s.set_shape(key, key, def);
}

std::vector<PairPhase> phases_of(const Space2D& s, std::uint64_t a, std::uint64_t b) {
    std::vector<PairPhase> out;
    for (const auto& e : s.events())
        if (e.a == a && e.b == b) out.push_back(e.phase);
    return out;
}

} // namespace

// Every pair of body kinds but static-static reports, with stay every step while at rest.
TEST(Space2D, PairsOfEveryBodyKindEnterStayAndExit) {
    struct Case {
        BodyKind a, b;
        bool reports;
    };
    const Case cases[] = {
        {BodyKind::Kinematic, BodyKind::Kinematic, true},
        {BodyKind::Kinematic, BodyKind::Static, true},
        {BodyKind::Static, BodyKind::Kinematic, true},
        {BodyKind::Dynamic, BodyKind::Static, true},
        {BodyKind::Dynamic, BodyKind::Kinematic, true},
        {BodyKind::Static, BodyKind::Static, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a) * 10 + static_cast<int>(c.b));
        Space2D s;
        add(s, 1, c.a, {0, 0}, circle(0.5f, true));
        add(s, 2, c.b, {5, 0}, box({1, 1}));
        s.step(0.02f);
        EXPECT_TRUE(s.events().empty());
        s.set_pose(2, {0.6f, 0}, 0);
        s.step(0.02f);
        if (!c.reports) {
            EXPECT_TRUE(s.events().empty());
            continue;
        }
        ASSERT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Enter});
        EXPECT_TRUE(s.events()[0].trigger);
        for (int i = 0; i < 3; ++i) {
            s.step(0.02f);
            EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Stay});
        }
        s.set_pose(2, {5, 0}, 0);
        s.step(0.02f);
        EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Exit});
        s.step(0.02f);
        EXPECT_TRUE(s.events().empty());
    }
}

TEST(Space2D, LayerMatrixFiltersPairsAndDynamicResponse) {
    Space2D s({0, -10});
    add(s, 1, BodyKind::Static, {0, 0}, box({10, 1}, false, 3));
    add(s, 2, BodyKind::Dynamic, {0, 1}, box({1, 1}, false, 4), 1);
    unsigned masks[32];
    for (unsigned& m : masks) m = ~0u;
    masks[4] &= ~(1u << 3); // 4 and 3 do not collide: the box falls through the floor
    masks[3] &= ~(1u << 4);
    s.set_layer_masks(masks);
    for (int i = 0; i < 100; ++i) s.step(0.02f);
    EXPECT_LT(s.position(2).y, -5);
    for (const auto& e : s.events()) EXPECT_FALSE(e.a == 1 && e.b == 2);
}

TEST(Space2D, CollisionPairsCarryPointAndNormal) {
    Space2D s({0, -10});
    add(s, 1, BodyKind::Static, {0, 0}, box({10, 1}));
    add(s, 2, BodyKind::Dynamic, {0, 1.5f}, box({1, 1}), 1);
    std::vector<PairPhase> seen;
    for (int i = 0; i < 100; ++i) {
        s.step(0.02f);
        for (auto p : phases_of(s, 1, 2)) seen.push_back(p);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), PairPhase::Enter);
    EXPECT_EQ(seen.back(), PairPhase::Stay); // resting on the floor keeps reporting
    for (auto p : seen) EXPECT_NE(p, PairPhase::Exit);
    ASSERT_EQ(s.events().size(), 1u);
    const auto& e = s.events()[0];
    EXPECT_FALSE(e.trigger);
    EXPECT_NEAR(e.normal.y, 1, 1e-3f); // from the floor (a) towards the box (b)
    EXPECT_NEAR(e.point.y, 0.5f, 0.05f);
}

TEST(Space2D, TriggerFlagChangeWhileTouchingSwitchesPairKind) {
    Space2D s;
    add(s, 1, BodyKind::Kinematic, {0, 0}, circle(1, true));
    add(s, 2, BodyKind::Kinematic, {0.5f, 0}, circle(1));
    s.step(0.02f);
    s.set_shape(1, 1, circle(1, false));
    s.step(0.02f);
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].phase, PairPhase::Exit);
    EXPECT_TRUE(s.events()[0].trigger);
    EXPECT_EQ(s.events()[1].phase, PairPhase::Enter);
    EXPECT_FALSE(s.events()[1].trigger);
}

TEST(Space2D, RemovedShapeExitsOnce) {
    Space2D s;
    add(s, 1, BodyKind::Kinematic, {0, 0}, circle(1, true));
    add(s, 2, BodyKind::Kinematic, {0.5f, 0}, circle(1));
    s.step(0.02f);
    s.remove_body(2);
    s.step(0.02f);
    EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Exit});
    s.step(0.02f);
    EXPECT_TRUE(s.events().empty());
}

TEST(Space2D, OverlapQueriesFilterByMaskAndTriggersAndSortByKey) {
    Space2D s;
    add(s, 9, BodyKind::Static, {0, 0}, circle(0.5f, false, 1));
    add(s, 4, BodyKind::Static, {1, 0}, box({1, 1}, true, 1));
    add(s, 7, BodyKind::Dynamic, {-1, 0}, circle(0.5f, false, 2));
    add(s, 2, BodyKind::Static, {10, 0}, circle(0.5f, false, 1));
    using V = std::vector<std::uint64_t>;
    EXPECT_EQ(s.overlap_circle({0, 0}, 2, ~0u, true), (V{4, 7, 9}));
    EXPECT_EQ(s.overlap_circle({0, 0}, 2, ~0u, false), (V{7, 9}));
    EXPECT_EQ(s.overlap_circle({0, 0}, 2, 1u << 1, true), (V{4, 9}));
    EXPECT_EQ(s.overlap_box({0, 0}, {0.2f, 0.2f}, 0, ~0u, true), (V{9}));
    // A thin box turned 90 degrees reaches along y only.
    EXPECT_EQ(s.overlap_box({1, 3}, {0.1f, 6}, 0, ~0u, true), (V{4}));
    EXPECT_EQ(s.overlap_box({1, 3}, {0.1f, 6}, 90, ~0u, true), V{});
}

TEST(Space2D, RaysHitNearestSolidOnMask) {
    Space2D s;
    add(s, 1, BodyKind::Static, {5, 0}, box({1, 1}, false, 7));
    add(s, 2, BodyKind::Static, {3, 0}, box({1, 1}, true, 7)); // trigger: ignored
    add(s, 3, BodyKind::Static, {8, 0}, box({1, 1}, false, 0));
    auto hit = s.raycast({0, 0}, {2, 0}, 15, 1u << 7);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->shape, 1u);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_EQ(s.raycast({0, 0}, {1, 0}, 15, 1u << 0)->shape, 3u);
    EXPECT_FALSE(s.raycast({0, 0}, {1, 0}, 4, 1u << 7)); // too short
    EXPECT_FALSE(s.raycast({0, 0}, {0, 0}, 15, ~0u));    // no direction
    EXPECT_FALSE(s.raycast({0, 0}, {1, 0}, 0, ~0u));     // zero length
    // Zero length after rounding (a short ray far out) and endless rays hit nothing either.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(s.raycast({100000, 0}, {1, 0}, 1e-3f, ~0u));
    EXPECT_FALSE(s.raycast({inf, 0}, {1, 0}, 15, ~0u));
    EXPECT_FALSE(s.raycast({0, 0}, {1, 0}, inf, ~0u));
    EXPECT_EQ(s.raycast({5, 0}, {1, 0}, 15, ~0u)->shape, 3u); // starts inside 1: skips it
}

TEST(Space2D, ClosestPointAndBoundsOfEachShapeKind) {
    Space2D s;
    add(s, 1, BodyKind::Static, {0, 0}, box({2, 2}));
    EXPECT_EQ(s.closest_point(1, {0.5f, 0.2f}), (Vec2{0.5f, 0.2f})); // inside: the point itself
    Vec2 c = s.closest_point(1, {3, 0.5f});
    EXPECT_NEAR(c.x, 1, 0.02f);
    EXPECT_NEAR(c.y, 0.5f, 1e-3f);

    ShapeDef2D cap;
    cap.kind = ShapeKind2D::Capsule;
    cap.size = {4, 1}; // lies along x, radius 0.5
    cap.offset = {2, 0};
    add(s, 2, BodyKind::Static, {10, 0}, cap);
    Vec2 lo, hi;
    s.shape_aabb(2, lo, hi);
    EXPECT_NEAR(lo.x, 10, 1e-4f);
    EXPECT_NEAR(hi.x, 14, 1e-4f);
    EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    Vec2 end = s.closest_point(2, {16, 0});
    EXPECT_NEAR(end.x, 14, 1e-3f);
    EXPECT_EQ(s.overlap_circle({13.9f, 0.45f}, 0.01f, ~0u, true),
              std::vector<std::uint64_t>{}); // rounded corner
    EXPECT_EQ(s.overlap_circle({12, 0.45f}, 0.01f, ~0u, true), std::vector<std::uint64_t>{2});

    ShapeDef2D poly;
    poly.kind = ShapeKind2D::Polygon;
    poly.points = {{0, 0}, {2, 0}, {0, 2}};
    add(s, 3, BodyKind::Static, {-10, 0}, poly);
    s.shape_aabb(3, lo, hi);
    EXPECT_EQ(lo, (Vec2{-10, 0}));
    EXPECT_EQ(hi, (Vec2{-8, 2}));
    EXPECT_EQ(s.overlap_circle({-8.6f, 1.6f}, 0.05f, ~0u, true),
              std::vector<std::uint64_t>{}); // past the slope
}

TEST(Space2D, PolygonPointLimits) {
    Space2D s;
    LogCapture log;
    ShapeDef2D many; // nine points: the ninth, far out at (0, 9), is cut
    many.kind = ShapeKind2D::Polygon;
    many.points = {{0, 0},    {1, 0},    {2, 0.1f}, {3, 0.3f}, {3, 1},
                   {2, 1.5f}, {1, 1.6f}, {0, 1},    {0, 9}};
    add(s, 2, BodyKind::Static, {20, 0}, many);
    EXPECT_TRUE(log.contains("only the first 8 are used"));
    EXPECT_EQ(s.overlap_circle({21, 1}, 0.1f, ~0u, true), std::vector<std::uint64_t>{2});
    EXPECT_TRUE(s.overlap_circle({20, 5}, 0.1f, ~0u, true).empty());

    ShapeDef2D line;
    line.kind = ShapeKind2D::Polygon;
    line.points = {{0, 0}, {1, 1}, {2, 2}};
    add(s, 1, BodyKind::Static, {0, 0}, line);
    EXPECT_TRUE(s.overlap_circle({1, 1}, 0.5f, ~0u, true).empty());
    line.points = {{0, 0}, {2, 0}, {2, 0.0001f}}; // Box2D would weld the last two
    add(s, 3, BodyKind::Static, {0, 5}, line);
    EXPECT_TRUE(s.overlap_circle({1.9f, 5}, 0.05f, ~0u, true).empty());
    EXPECT_TRUE(log.contains("span an area"));
}

// Scene data may give zero, huge or non-finite sizes; Box2D aborts the process on some of them
// (a dynamic body with a zero radius at offset 3 has no inertia left about its centre of mass).
// Each shape here sits on a dynamic body next to a kinematic trigger: the space steps, the pair
// reports, and the shape's bounds are finite.
TEST(Space2D, BadShapeNumbersFromSceneDataAreMadeSafe) {
    const float inf = std::numeric_limits<float>::infinity(),
                nan = std::numeric_limits<float>::quiet_NaN();
    auto with = [](ShapeKind2D kind, auto change) {
        ShapeDef2D d;
        d.kind = kind;
        change(d);
        return d;
    };
    struct Case {
        const char* what;
        ShapeDef2D def;
    };
    const Case cases[] = {
        {"zero radius off the centre", with(ShapeKind2D::Circle,
                                            [](ShapeDef2D& d) {
                                                d.radius = 0, d.offset = {3, 0};
                                            })},
        {"zero capsule off the centre", with(ShapeKind2D::Capsule,
                                             [](ShapeDef2D& d) {
                                                 d.size = {0, 0}, d.offset = {3, 0};
                                             })},
        {"huge radius", with(ShapeKind2D::Circle, [](ShapeDef2D& d) { d.radius = 1e20f; })},
        {"endless box", with(ShapeKind2D::Box,
                             [&](ShapeDef2D& d) {
                                 d.size = {inf, 1};
                             })},
        {"radius not a number", with(ShapeKind2D::Circle, [&](ShapeDef2D& d) { d.radius = nan; })},
        {"angle not a number", with(ShapeKind2D::Box, [&](ShapeDef2D& d) { d.angle = nan; })},
        {"endless offset", with(ShapeKind2D::Capsule,
                                [&](ShapeDef2D& d) {
                                    d.offset = {inf, 0};
                                })},
        {"endless polygon point", with(ShapeKind2D::Polygon,
                                       [&](ShapeDef2D& d) {
                                           d.points = {{0, 0}, {1, 0}, {0, 1}, {inf, 0}};
                                       })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Space2D s;
        add(s, 1, BodyKind::Dynamic, {0, 0}, c.def);
        add(s, 2, BodyKind::Kinematic, s.closest_point(1, {0, 0}), circle(0.5f, true));
        for (int i = 0; i < 3; ++i) s.step(0.02f);
        EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Stay});
        Vec2 lo, hi;
        s.shape_aabb(1, lo, hi);
        EXPECT_TRUE(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) &&
                    std::isfinite(hi.y));
        shape_aabb(c.def, {0, 0}, 0, lo, hi); // what a collider's bounds read
        EXPECT_TRUE(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) &&
                    std::isfinite(hi.y));
    }
}

// The pair pass decides two circles by their centres unless they are near the boundary.
TEST(Space2D, CircleVerdictLeavesOnlyTheBoundaryToTheExactTest) {
    struct Case {
        Vec2 a, b;
        float ra, rb;
        int verdict;
    };
    const Case cases[] = {
        {{0, 0}, {0.5f, 0}, 0.5f, 0.5f, 1},           // deep overlap
        {{3, 3}, {3, 3}, 0.4f, 0.4f, 1},              // one centre
        {{0, 0}, {3, 4}, 1, 1, -1},                   // far apart
        {{0, 0}, {1, 0}, 0.5f, 0.5f, 0},              // tangent
        {{0, 0}, {1.0002f, 0}, 0.5f, 0.5f, 0},        // a gap below the margin
        {{0, 0}, {0.9998f, 0}, 0.5f, 0.5f, 0},        // an overlap below the margin
        {{0, 0}, {1.01f, 0}, 0.5f, 0.5f, -1},         // a gap above it
        {{5e4f, 0}, {5e4f + 1.2f, 0}, 0.5f, 0.5f, 0}, // far out, rounding grows
        {{5e4f, 0}, {5e4f + 4, 0}, 0.5f, 0.5f, -1},
        {{0, 0}, {0, 0}, 0.0001f, 0.0001f, 0}, // smaller than the margin: exact test
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circles_overlap_verdict(c.a, c.ra, c.b, c.rb), c.verdict)
            << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
        EXPECT_EQ(circles_overlap_verdict(c.b, c.rb, c.a, c.ra), c.verdict);
    }
}

// Circle pairs at and near the boundary touch exactly when Box2D's overlap test says so (a
// tangent pair touches, a gap of a fraction of a millimetre does not), near the origin and far out.
TEST(Space2D, CirclePairsTouchByTheExactTestAtTheBoundary) {
    struct Case {
        float gap;
        bool touching;
    };
    const Case cases[] = {{-2e-3f, true}, {0, true}, {2e-4f, false}, {2e-3f, false}};
    for (float x : {0.0f, 1000.0f})
        for (const Case& c : cases) {
            Space2D s;
            add(s, 1, BodyKind::Dynamic, {x, 0}, circle(0.5f, true));
            add(s, 2, BodyKind::Static, {x + 1 + c.gap, 0}, circle(0.5f));
            add(s, 3, BodyKind::Kinematic, {x, 5}, circle(0.5f));
            add(s, 4, BodyKind::Kinematic, {x + 1 + c.gap, 5}, circle(0.5f));
            s.step(1.0f / 60);
            std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
            for (const PairEvent2D& e : s.events()) pairs.push_back({e.a, e.b});
            std::vector<std::pair<std::uint64_t, std::uint64_t>> want;
            if (c.touching) want = {{1, 2}, {3, 4}};
            EXPECT_EQ(pairs, want) << "x " << x << " gap " << c.gap;
        }
}

// A body that changes kind keeps its pair with a kinematic body touching it; a shape removed
// from a static body, or replaced by one out of reach, leaves the kinematic body's pairs.
TEST(Space2D, PairsWithKinematicBodiesFollowKindChangesAndShapeChanges) {
    Space2D s;
    add(s, 1, BodyKind::Kinematic, {0, 0}, circle(0.5f, true));
    add(s, 2, BodyKind::Dynamic, {0.6f, 0}, circle(0.5f, true));
    add(s, 3, BodyKind::Static, {-0.6f, 0}, circle(0.5f));
    add(s, 4, BodyKind::Static, {0, 0.6f}, circle(0.5f));
    s.step(0.02f);
    ASSERT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Enter});
    const BodyKind kinds[] = {BodyKind::Kinematic, BodyKind::Static, BodyKind::Dynamic,
                              BodyKind::Static, BodyKind::Kinematic};
    for (BodyKind k : kinds) {
        BodyDef2D def;
        def.body_type = k;
        def.gravity_scale = 0;
        s.set_body(2, def);
        s.step(0.02f);
        EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Stay})
            << static_cast<int>(k);
    }
    s.remove_shape(3);
    s.set_shape(4, 4, circle(0.05f));
    s.step(0.02f);
    EXPECT_EQ(phases_of(s, 1, 3), std::vector<PairPhase>{PairPhase::Exit});
    EXPECT_EQ(phases_of(s, 1, 4), std::vector<PairPhase>{PairPhase::Exit});
    EXPECT_EQ(phases_of(s, 1, 2), std::vector<PairPhase>{PairPhase::Stay});
}
