// Floating numbers (spawn, follow, drift, lifetime, groups, record) and area indicators.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/fx/FloatingNumberSystem.h"
#include "platform/fx/FxTypes.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// Covers floating numbers spawned from a template, then the fill and line handling of area
// indicators. The fixture registers the fx types and builds a template with a one second lifetime,
// a fixed drift and a Label on a child object. Its spawn() packs arguments into a
// FloatingNumberSpawn and passes it to spawn_floating_number; the tests then step the world and
// read positions, texts and records back. Numbers can vanish during a step or a later spawn, so
// the tests keep a Handle to the object instead of the returned pointer.
class Numbers : public ::testing::Test {
protected:
    void SetUp() override {
        register_fx_types(TypeRegistry::global());
        tpl = &world.create_template("Number");
        auto& n = tpl->add_component<FloatingNumber>();
        n.lifetime = 1.0f;
        // Equal bounds leave a single possible value for a drawn drift, so the tests can state
        // exact positions: nothing sideways, 2 units up.
        n.drift_x = {0, 0};
        n.drift_y = {2, 2};
        world.create_template("Text").set_parent(tpl);
        tpl->child(0).add_component<Label>();
    }
    // An empty key puts the number in no group and a null follow gives it no target. The result
    // points into the world, so take a Handle from it before anything can destroy the number.
    FloatingNumber* spawn(float value, Vec3 at, std::string key = "", Object* follow = nullptr) {
        FloatingNumberSpawn s;
        s.at = at;
        s.value = value;
        s.group_key = std::move(key);
        s.follow = follow;
        return spawn_floating_number(world, *tpl, s);
    }
    World world;
    Object* tpl = nullptr;
};

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(FloatingNumberText, IntegerPartOfTheMagnitude) {
    // The fraction is cut, not rounded (12.7 gives 12), the sign is dropped, and values with no
    // integer part to show, NaN and infinity, read as 0.
    const std::vector<std::pair<float, const char*>> cases = {
        {12.7f, "12"},
        {-12.0f, "12"},
        {0.5f, "0"},
        {5, "5"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"}};
    for (auto [v, text] : cases) EXPECT_EQ(FloatingNumber::text_for(v), text) << v;
}

TEST_F(Numbers, SpawnFollowDriftAndLifetimeOnScaledTime) {
    Object& unit = world.create_object("Unit");
    // Taken before the spawn, so the comparison further down spans the moment the drift is drawn.
    std::uint64_t shared_before = Random::shared().state();
    FloatingNumber* n = spawn(-12.7f, {1, 0, 3}, "hit", &unit);
    ASSERT_NE(n, nullptr);
    Handle<Object> obj(&n->object());
    EXPECT_EQ(n->object().get_component_in_children<Label>()->text, "12");
    EXPECT_EQ(Random::shared().state(), shared_before)
        << "drift draws leave the shared source alone";

    const auto& rec = world.system<FloatingNumberSystem>().records();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].text, "12");
    EXPECT_EQ(rec[0].group_key, "hit");
    EXPECT_EQ(rec[0].followed, "Unit");
    expect_near(rec[0].at, {1, 0, 3});

    world.step(0.5f); // eased: half the time gives 3/4 of the drift
    // The full drift is 2 units, so three quarters of it is 1.5 above the start height of 0.
    expect_near(obj->position(), {1, 1.5f, 3});
    unit.set_position({10, 0, 0}); // the number follows its target
    // A zero step refreshes the position without ageing the number: the drift stays at 1.5 while
    // the offset of 1 from the unit gives x = 10 + 1.
    world.step(0.0f);
    expect_near(obj->position(), {11, 1.5f, 3});

    world.clock().set_time_scale(0); // paused: frozen, not gone
    // Ten steps make 5 unscaled seconds, five lifetimes; the age stays at 0.5 because it follows
    // the scaled clock.
    for (int i = 0; i < 10; ++i) world.step(0.5f);
    ASSERT_TRUE(obj);
    EXPECT_FLOAT_EQ(obj->get_component<FloatingNumber>()->age(), 0.5f);

    world.clock().set_time_scale(1);
    world.destroy(unit); // the target goes: the number stays where it was
    // The age becomes 0.75, still inside the lifetime; the next step of 0.3 takes it to 1.05 and
    // ends the number.
    world.step(0.25f);
    ASSERT_TRUE(obj);
    world.step(0.3f);
    EXPECT_FALSE(obj) << "gone after its lifetime";
}

TEST_F(Numbers, GroupKeepsItsNewestNumbers) {
    std::vector<Handle<Object>> hits;
    for (int i = 0; i < 4; ++i)
        hits.emplace_back(&spawn(static_cast<float>(i + 1), {}, "orc1")->object());
    Handle<Object> other(&spawn(9, {}, "orc22")->object());
    Handle<Object> loose(&spawn(9, {})->object());
    // No world step has run, so the fourth spawn itself pushed out the oldest number of its group.
    EXPECT_FALSE(hits[0]);
    EXPECT_TRUE(hits[1] && hits[2] && hits[3] && other && loose);
    // The group lists its oldest survivor first: 2, 3, 4.
    auto group = world.system<FloatingNumberSystem>().group("orc1");
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0]->text(), "2");
    EXPECT_EQ(group[2]->text(), "4");
    // Records outlive their numbers: 4 + 1 + 1 spawns, the evicted one included.
    EXPECT_EQ(world.system<FloatingNumberSystem>().records().size(), 6u);
}

TEST_F(Numbers, DriftAlongTheCameraAndFacingIt) {
    Object& cam = world.create_object("Camera");
    cam.set_rotation(Quat::euler(0, 90, 0)); // looking along +x: its right is -z
    FloatingNumberSpawn s;
    s.at = {0, 0, 0};
    s.value = 3;
    s.camera = &cam;
    // Makes the ranges below replace the template's own; otherwise the sideways drift would be 0.
    s.set_drift = true;
    s.drift_x = {2, 3};
    s.drift_y = {2.5f, 4};
    FloatingNumber* n = spawn_floating_number(world, *tpl, s);
    Handle<Object> obj(&n->object());
    // Just short of the lifetime, so the drift is almost complete while the object still exists.
    world.step(0.999f);
    Vec3 p = obj->position();
    // The number started at the origin, so projecting its position on the camera axes gives the
    // drift itself.
    float along_right = dot(p, cam.right());
    float along_up = dot(p, cam.up());
    EXPECT_GE(along_right, 2 * 0.99f);
    EXPECT_LE(along_right, 3.0f);
    EXPECT_GE(along_up, 2.5f * 0.99f);
    EXPECT_LE(along_up, 4.0f);
    Quat q = obj->rotation(), c = cam.rotation();
    // Two unit quaternions q and -q mean the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(q.x * c.x + q.y * c.y + q.z * c.z + q.w * c.w), 1.0f, 1e-4f);

    tpl->get_component<FloatingNumber>()->lifetime = 0; // kept as a bar: never ends
    Handle<Object> bar(&spawn(36, {})->object());
    for (int i = 0; i < 5; ++i) world.step(1.0f);
    EXPECT_TRUE(bar);

    Object& bare = world.create_template("NoNumber");
    // Must exist before the failing spawn to catch the message that names the template.
    LogCapture log;
    EXPECT_EQ(spawn_floating_number(world, bare, s), nullptr);
    EXPECT_TRUE(log.contains("NoNumber"));
}

TEST(AreaIndicators, FillProgressClampsAndScatterLinesAreMade) {
    register_fx_types(TypeRegistry::global());
    World world;
    Object& o = world.create_object("Warn");
    auto& circle = o.add_component<CircleIndicator>();
    auto& arc = o.add_component<ArcIndicator>();
    auto& line = o.add_component<LineIndicator>();
    auto& scatter = o.add_component<ScatterLineIndicator>();
    const std::vector<std::pair<float, float>> fills = {
        {0.3f, 0.3f}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [in, out] : fills) {
        circle.set_fill_progress(in);
        arc.set_fill_progress(in);
        line.set_fill_progress(in);
        scatter.set_fill_progress(in);
        EXPECT_FLOAT_EQ(circle.fill_progress(), out);
        EXPECT_FLOAT_EQ(arc.fill_progress(), out);
        EXPECT_FLOAT_EQ(line.fill_progress(), out);
        EXPECT_FLOAT_EQ(scatter.fill_progress(), out);
    }
    line.set_length(-2);
    EXPECT_FLOAT_EQ(line.length(), 0);

    // By name, as scene data and tools call it.
    EXPECT_TRUE(TypeRegistry::global().call(circle, "set_fill_progress", Arg::of(0.75f)));
    EXPECT_FLOAT_EQ(circle.fill_progress(), 0.75f);

    scatter.add_lines(2); // plain lines
    Object& line_tpl = world.create_template("Line");
    line_tpl.add_component<LineIndicator>().set_width(0.25f);
    scatter.line_template.reset(&line_tpl);
    TypeRegistry::global().call(scatter, "add_lines", Arg::of(1));
    // Adds nothing, so the total stays at 2 plain lines + 1 from the template.
    scatter.add_lines(0);
    auto lines = scatter.line_indicators();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(o.child_count(), 3u);
    EXPECT_EQ(&lines[2]->object(), &o.child(2));
    EXPECT_FLOAT_EQ(lines[2]->width(), 0.25f);
    EXPECT_FLOAT_EQ(lines[0]->width(), 0.5f);
    // Destroying a child is enough to drop it from the list; the scatter indicator needs no call.
    world.destroy(o.child(0));
    EXPECT_EQ(scatter.line_indicators().size(), 2u);
}
