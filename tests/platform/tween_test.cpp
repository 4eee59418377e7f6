// Tweens: timing, easing ends, delays, completion, chains, kill by target, time bases.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {
// Drives a tweener by hand with chosen time steps and checks the values it writes and the
// callbacks it runs. The fixture's value() makes a tween over the float of a or b; it stays still
// until advance(scaled, real) is called, so the deltas added up so far decide what each
// expectation is. The TweenWorld tests reach the tweener through a World instead, where
// world.step() passes the time on and the targets are objects and bodies.
struct Target : Live {
    float v = 0;
    Vec3 p;
};

// GoogleTest builds a new fixture for each test, so no tween carries over. The targets sit on the
// heap so that a test can end one mid-tween with a.reset().
struct TweenFixture : ::testing::Test {
    Tweener tw;
    std::unique_ptr<Target> a = std::make_unique<Target>();
    std::unique_ptr<Target> b = std::make_unique<Target>();
    // The lambdas hold a raw pointer, which does not keep the target alive: once it is gone they
    // must not be called again. The address passed first is what count, kill, pause and play look
    // tweens up by.
    TweenRef value(Target& t, float end, float d) {
        Target* raw = &t;
        return tw.to(
            &t, [raw] { return raw->v; }, [raw](float x) { raw->v = x; }, end, d);
    }
};
} // namespace

TEST_F(TweenFixture, LinearByDefaultAndExactEnd) {
    a->v = 2;
    int done = 0;
    // From 2 to 10 in 1 s: 2 + 8 * 0.25 = 4, then 2 + 8 * 0.75 = 8. The callback reads the value
    // itself, so the end must be written before completion is reported.
    value(*a, 10, 1).on_complete([&] {
        ++done;
        EXPECT_FLOAT_EQ(a->v, 10);
    });
    tw.advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a->v, 4);
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a->v, 8);
    EXPECT_EQ(done, 0);
    tw.advance(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(a->v, 10);
    EXPECT_EQ(done, 1);
    tw.advance(1, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.size(), 0u);
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the curves being numbered from 0 without gaps. Both ends are compared
    // exactly, since a tween lands on its end value when the factor is exactly 1.
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(ease(e, 0), 0.0f) << i;
        EXPECT_EQ(ease(e, 1), 1.0f) << i;
        EXPECT_EQ(ease(e, 2), 1.0f) << i;
        EXPECT_EQ(ease(e, -1), 0.0f) << i;
    }
    struct Mid {
        Ease e;
        float t, v;
    };
    const Mid mids[] = {{Ease::Linear, 0.5f, 0.5f},    {Ease::InQuad, 0.5f, 0.25f},
                        {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
                        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
                        {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutFlash, 0.75f, 0.875f}};
    for (const auto& m : mids) EXPECT_NEAR(ease(m.e, m.t), m.v, 1e-6) << static_cast<int>(m.e);
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f); // overshoots before settling
}

TEST_F(TweenFixture, EasedTweenEndsOnItsValue) {
    value(*a, 4, 1).ease(Ease::InQuad);
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a->v, 1);
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a->v, 4);
}

TEST_F(TweenFixture, DelayAndStartValueReadWhenItStarts) {
    value(*a, 10, 1).delay(0.5f);
    tw.advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a->v, 0);
    a->v = 6; // moved by someone else during the delay
    // Uses up the rest of the delay, and the tween takes 6 as its start. Had it kept the 0 seen at
    // creation, the next half second would end on 5.
    tw.advance(0.25f, 0.25f);
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a->v, 8); // half way from 6 to 10
}

TEST_F(TweenFixture, ZeroLengthWritesEndOnFirstAdvance) {
    int done = 0;
    value(*a, 3, 0).on_complete([&] { ++done; });
    EXPECT_FLOAT_EQ(a->v, 0); // nothing inside the call
    tw.advance(0, 0);
    EXPECT_FLOAT_EQ(a->v, 3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, ChainKeepsTotalLengthAndRunsCallbacksInOrder) {
    std::vector<std::string> order;
    TweenRef up = value(*a, 2, 1).on_complete([&] { order.push_back("up"); });
    TweenRef hold = tw.interval(8).on_complete([&] { order.push_back("hold"); });
    TweenRef down = value(*a, 1, 1).on_complete([&] { order.push_back("down"); });
    // Unlinked, the three would start together and down would finish at 1 s, long before hold.
    // Linked, up ends at 1 s, hold at 9 s and down at 10 s, so up and down do not fight over the
    // same float.
    up.then(hold).then(down);
    float t = 0;
    while (t < 9.95f) {
        tw.advance(0.3f, 0.3f);
        t += 0.3f;
    }
    // 10.2 s: the chain of 10 s is done, not one frame late per link.
    tw.advance(0.3f, 0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"up", "hold", "down"}));
    EXPECT_FLOAT_EQ(a->v, 1);

    // Two tweens completing in one advance call back in creation order.
    order.clear();
    value(*b, 1, 0.5f).on_complete([&] { order.push_back("first"); });
    // Ends at 0.25 s, before the other's 0.5 s, so ordering the callbacks by end time would give
    // the opposite result.
    value(*a, 1, 0.25f).on_complete([&] { order.push_back("second"); });
    tw.advance(1, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenFixture, KillByTargetStopsWhereItIsWithoutCallbacks) {
    int done = 0;
    TweenRef first = value(*a, 10, 1).on_complete([&] { ++done; });
    TweenRef after = value(*b, 5, 1).on_complete([&] { ++done; });
    first.then(after);
    TweenRef other = value(*b, 0, 2);
    tw.advance(0.5f, 0.5f);
    EXPECT_EQ(tw.count(a.get()), 1);
    // Returns 1 although two tweens end here: after has b as its target and goes along uncounted.
    // The tween on b that is not linked to first keeps running.
    EXPECT_EQ(tw.kill(a.get()), 1);
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(after.active()); // the chain waiting on it goes too
    EXPECT_TRUE(other.active());
    tw.advance(2, 2);
    EXPECT_FLOAT_EQ(a->v, 5); // stayed where the kill found it
    EXPECT_EQ(done, 0);
}

TEST_F(TweenFixture, DestroyedTargetStopsSafely) {
    int done = 0;
    value(*a, 10, 1).on_complete([&] { ++done; });
    tw.advance(0.5f, 0.5f);
    // Frees the float that the getter and setter point to. The next advance would pass the tween's
    // end, so the tweener must find the target dead before it touches the value or reports
    // completion.
    a.reset();
    tw.advance(1, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.size(), 0u);
}

TEST_F(TweenFixture, ScaledTimeFreezesRealTimeRunsPauseAndPlay) {
    value(*a, 1, 1);
    value(*b, 1, 1).real_time();
    tw.advance(0, 0.5f); // paused game: scaled delta 0
    EXPECT_FLOAT_EQ(a->v, 0);
    EXPECT_FLOAT_EQ(b->v, 0.5f);
    tw.pause(a.get());
    tw.advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a->v, 0);
    tw.play(a.get());
    // The quarter second spent paused is not made up: a has run 0.25 s in total, not 0.5 s.
    tw.advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a->v, 0.25f);
}

TEST_F(TweenFixture, CallbackErrorsAreLoggedAndOthersGoOn) {
    LogCapture log;
    int done = 0;
    // Both tweens end in the same advance and this one was made first, so the other callback runs
    // just if the throw is caught on the way.
    value(*a, 1, 0.1f).on_complete([] { throw std::runtime_error("boom"); });
    value(*b, 1, 0.1f).on_complete([&] { ++done; });
    tw.advance(1, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.contains("boom"));
}

TEST_F(TweenFixture, TweensMadeInCallbacksStartNextAdvance) {
    value(*a, 1, 0.5f).on_complete([&] { value(*b, 1, 1); });
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b->v, 0);
    tw.advance(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(b->v, 0.5f);
}

TEST(TweenRotate, RelativeTurnGoesAllTheWayRound) {
    Quat start = Quat::euler(0, 30, 0);
    // A full turn ends where it began, so blending the start and end rotations would not move at
    // all. Scaling the angle does: a quarter of 360 is 90, and 30 + 90 = 120 about y.
    Quat quarter = rotated_by(start, {0, 360, 0}, 0.25f, true);
    EXPECT_NEAR(angle_between(quarter, Quat::euler(0, 120, 0)), 0, 0.05f);
    Quat half = rotated_by(start, {0, 360, 0}, 0.5f, true);
    EXPECT_NEAR(angle_between(half, start), 180, 0.05f);
    EXPECT_NEAR(angle_between(rotated_by(start, {0, 360, 0}, 1, true), start), 0, 0.05f);
    // About local x after a yaw: the local axis is the turned one.
    Quat yaw = Quat::euler(0, 90, 0);
    // The yaw points forward along +x. Pitching 90 about the turned x axis sends it straight down,
    // hence y = -1; about the world's x axis, which it lies on, the pitch changes nothing.
    Vec3 f = rotated_by(yaw, {90, 0, 0}, 1, true) * Vec3::forward();
    EXPECT_NEAR(f.y, -1, 1e-4);
    Vec3 g = rotated_by(yaw, {90, 0, 0}, 1, false) *
             Vec3::forward(); // world x turns +x-facing forward not at all
    EXPECT_NEAR(g.x, 1, 1e-4);
}

TEST(TweenMaterial, ColourTweenAndKillByMaterial) {
    Tweener tw;
    auto m = std::make_shared<Material>("flash");
    m->declare_color("_BaseColor", Color::white());
    m->set_color("_BaseColor", {1, 0, 0, 1});
    tween_color(tw, m, "_BaseColor", Color::white(), 0.75f);
    tw.advance(0.375f, 0.375f);
    EXPECT_FLOAT_EQ(m->color("_BaseColor").g, 0.5f);
    EXPECT_EQ(tw.kill(m.get()), 1);
    tween_float(tw, m, "_Undeclared", 1, 1);
    // Capturing starts after the tween is made, so the one warning counted comes from the advances
    // and not from the call.
    LogCapture log;
    tw.advance(0.5f, 0.5f);
    tw.advance(0.5f, 0.5f);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u); // unknown property: ignored, logged once
    m.reset();
    EXPECT_EQ(tw.size(), 0u);
}

#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/random/Random.h"
#include "platform/tween/TweenSystem.h"

// A 2D body's tween moves it in the scene's plane (the dungeon's ground: the height stays),
// physics takes the body along, and the tween stops with the body.
TEST(TweenWorld, BodyPositionTweenMovesTheBodyInTheScenePlane) {
    World world;
    // On this plane a 2D point (x, y) stands for world (x, z), so {4, 6} means (4, 2, 6) for a
    // unit at height 2.
    world.system<Physics2D>().set_plane(Plane2D::XZ);
    Tweener& tw = world.system<TweenSystem>().tweens();
    Object& unit = world.create_object("unit");
    unit.set_position({0, 2, 0});
    auto& body = unit.add_component<Rigidbody2D>();
    body.settings.body_type = BodyKind::Kinematic;
    unit.add_component<CircleCollider2D>();
    Object& probe = world.create_object("probe");
    probe.set_position({4, 0, 6});
    probe.add_component<CircleCollider2D>().radius = 0.1f;
    int done = 0;
    tween_body_position(tw, body, {4, 6}, 1).on_complete([&] { ++done; });
    world.step(0.5f);
    EXPECT_NEAR(body.position().x, 2, 1e-4);
    EXPECT_NEAR(body.position().y, 3, 1e-4);
    EXPECT_FLOAT_EQ(unit.position().y, 2);
    world.step(0.5f);
    world.step(0.02f); // a fixed step places the body where the tween left it
    EXPECT_EQ(done, 1);
    EXPECT_EQ(unit.position(), (Vec3{4, 2, 6}));
    auto& physics = world.system<Physics2D>();
    auto found = physics.overlap_circle({4, 6}, 0.2f, ~0u);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->object(), &unit);
    tween_body_position(tw, body, {0, 0}, 1).on_complete([&] { ++done; });
    world.step(0.5f);
    world.destroy(unit);
    world.step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.size(), 0u);
}

// Errors in tween callbacks name the target's object and the operation, as every guarded call.
TEST(TweenWorld, CallbackErrorsNameTheObjectAndTheOperation) {
    World world;
    Tweener& tw = world.system<TweenSystem>().tweens();
    Object& unit = world.create_object("Goblin");
    auto& body = unit.add_component<Rigidbody2D>();
    LogCapture log;
    // The throwing setter does not end the tween: its completion still runs in the second step.
    // The tween on the body, a component, is reported under the name of its object.
    tw.to(
          &unit, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad set"); }, 1, 1)
        .on_complete([] { throw std::runtime_error("bad end"); });
    tw.to(
          &body, [] { return 0.0f; }, [](float) {}, 1, 0.5f)
        .on_complete([] { throw std::runtime_error("bad body end"); });
    world.step(0.5f);
    world.step(0.5f);
    EXPECT_TRUE(log.contains("error in tween update on 'Goblin': bad set"));
    EXPECT_TRUE(log.contains("error in tween completion on 'Goblin': bad end"));
    EXPECT_TRUE(log.contains("error in tween completion on 'Goblin': bad body end"));
}

TEST(TweenWorld, TransformTweensRunInTheTweenPhaseAndStopWithTheirObject) {
    World world;
    Tweener& tw = world.system<TweenSystem>().tweens();
    Object& parent = world.create_object("parent");
    parent.set_position({10, 0, 0});
    Object& o = world.create_object("unit", &parent);
    tween_move(tw, o, {14, 0, 0}, 1);            // world position
    tween_local_move(tw, parent, {10, 0, 2}, 1); // the parent moves in z meanwhile
    tween_scale(tw, o, 3.0f, 1).ease(Ease::OutQuad);
    // Turns 180 degrees a second: 90 after the first half second, and back to the start after 2 s.
    tween_rotate_by(tw, o, {0, 360, 0}, 2);
    world.step(0.5f);
    EXPECT_NEAR(o.local_scale().x, 1 + 2 * 0.75f, 1e-5);
    EXPECT_NEAR(angle_between(o.local_rotation(), Quat::euler(0, 90, 0)), 0, 0.05f);
    world.step(0.5f);
    EXPECT_NEAR(o.position().x, 14, 1e-4);
    EXPECT_NEAR(parent.position().z, 2, 1e-5);
    EXPECT_EQ(o.local_scale(), (Vec3{3, 3, 3}));
    world.step(1);
    EXPECT_NEAR(angle_between(o.local_rotation(), Quat::identity()), 0, 0.05f);

    tween_scale(tw, o, Vec3{1, 2, 3}, 1);
    int done = 0;
    tw.to(
          &o, [] { return 0.0f; }, [](float) {}, 1, 1)
        .on_complete([&] { ++done; });
    EXPECT_EQ(tw.count(&o), 2);
    world.step(0.5f);
    world.destroy(o);
    world.step(1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.size(), 0u);
}

TEST(TweenWorld, ScaleShakeDrawsAtStartAndEndsOnTheStartScale) {
    World world;
    Tweener& tw = world.system<TweenSystem>().tweens();
    Object& text = world.create_object("kill text");
    RandomStateGuard keep;
    Random::shared().seed(7);
    int done = 0;
    tween_shake_scale(tw, text, 0.4f, 1, 10, 90, true).on_complete([&] { ++done; });
    // Taken right after the call. Finding the same state after 20 steps of 0.02 s, the shake's
    // whole 0.4 s, means the random draws were made up front.
    std::uint64_t after_make = Random::shared().state();
    float biggest = 0;
    for (int i = 0; i < 20; ++i) {
        world.step(0.02f);
        biggest = std::max(biggest, distance(text.local_scale(), Vec3::one()));
        EXPECT_LE(distance(text.local_scale(), Vec3::one()), 1.0001f); // never beyond the strength
    }
    EXPECT_EQ(Random::shared().state(), after_make); // nothing drawn while it runs
    EXPECT_GT(biggest, 0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(text.local_scale(), Vec3::one());

    // A shake given its own source draws only from that one.
    Random own(3);
    const std::uint64_t shared = Random::shared().state(), fresh = own.state();
    tween_shake_scale(tw, text, own, 0.4f);
    EXPECT_EQ(Random::shared().state(), shared);
    EXPECT_NE(own.state(), fresh);
}
