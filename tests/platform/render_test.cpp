// Renderers as data: sprites, lines, trails, meshes, tile maps and per-renderer materials.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {
// Each test gets a fresh World and one white material filed under "materials/unit.json". The
// library is process-wide and outlives the fixture, so TearDown clears it; otherwise a later test
// would find this material still there. The tests set renderer fields or write through a material
// instance, then step the world or instantiate a copy and read the state back.
struct RenderWorld : ::testing::Test {
    World world;
    void SetUp() override {
        auto m = std::make_shared<Material>("unit", "lit");
        m->declare_color("_BaseColor", Color::white());
        m->declare_float("_FillProgress", 0);
        MaterialLibrary::global().add("materials/unit.json", m);
    }
    void TearDown() override { MaterialLibrary::global().clear(); }
};
} // namespace

TEST_F(RenderWorld, MaterialsStaySharedUntilWrittenThroughTheirOwnInstance) {
    Object& a = world.create_object("a");
    Object& b = world.create_object("b");
    auto& ra = a.add_component<MeshRenderer>();
    auto& rb = b.add_component<SkinnedMeshRenderer>();
    ra.materials = {{"materials/unit.json"}};
    rb.materials = {{"materials/unit.json"}};
    // Compares pointers: both slots name the same path and must resolve to one object, whatever
    // the renderer type.
    EXPECT_EQ(ra.shared_material(), rb.shared_material());
    // Has to stand before set_color, because the first write is what makes the instance.
    EXPECT_FALSE(ra.has_instance());
    ra.set_color("_BaseColor", {1, 0, 0, 1});
    EXPECT_TRUE(ra.has_instance());
    EXPECT_EQ(ra.material(), ra.material()); // made once
    EXPECT_EQ(ra.material()->color("_BaseColor"), (Color{1, 0, 0, 1}));
    // Red went to ra's instance only; rb and the library entry, checked next, still hold white.
    EXPECT_EQ(rb.shared_material()->color("_BaseColor"), Color::white());
    EXPECT_EQ(MaterialLibrary::global().get("materials/unit.json")->color("_BaseColor"),
              Color::white());

    // A copy starts from the original's instance but writes to its own.
    Object& c = world.instantiate(a);
    auto* rc = c.get_component<MeshRenderer>();
    // The copy's shared material is ra's instance, so it starts red and not the library's white.
    EXPECT_EQ(rc->shared_material(), ra.material());
    rc->set_color("_BaseColor", {0, 1, 0, 1});
    EXPECT_EQ(ra.material()->color("_BaseColor"), (Color{1, 0, 0, 1}));

    // Assigning a material points the slot at it; the next write makes an instance of it.
    auto pet = std::make_shared<Material>("pet");
    pet->declare_color("_BaseColor", {0, 0, 1, 1});
    rb.set_material(pet);
    EXPECT_EQ(rb.shared_material(), pet);
    rb.set_float("_Nothing", 1); // undeclared on the pet material: ignored
    // material() hands out an instance, so the pointer differs from pet while the blue carries
    // over.
    EXPECT_NE(rb.material(), pet);
    EXPECT_EQ(rb.material()->color("_BaseColor"), (Color{0, 0, 1, 1}));
}

TEST_F(RenderWorld, HitFlashTweenOnTheRendererInstance) {
    Object& a = world.create_object("unit");
    auto& r = a.add_component<MeshRenderer>();
    r.materials = {{"materials/unit.json"}};
    // material() makes the instance, and the tween is given that same object, so the library's
    // material is not animated.
    auto mat = r.material();
    mat->set_color("_BaseColor", {1, 0, 0, 1});
    tween_color(world.system<TweenSystem>().tweens(), mat, "_BaseColor", Color::white(), 0.75f);
    // 0.375 of 0.75 s is half way: green runs from 0 to 1 and reads 0.5. Red is 1 at both ends and
    // would show nothing.
    world.step(0.375f);
    EXPECT_NEAR(mat->color("_BaseColor").g, 0.5f, 1e-5);
    // The total is now 0.875 s, past the 0.75 s end, so exact white means the tween stops at its
    // target and does not overshoot.
    world.step(0.5f);
    EXPECT_EQ(mat->color("_BaseColor"), Color::white());
}

TEST_F(RenderWorld, SpriteLineAndTileMapStateIsKeptAndCopied) {
    Object& o = world.create_object("unit");
    auto& s = o.add_component<SpriteRenderer>();
    s.sprite = "Characters/chara_01/spritesheet_3";
    s.color = {1, 1, 1, 0.3f};
    s.flip_x = true;
    s.sorting_order = -7;
    auto& t = o.add_component<TilemapRenderer>();
    t.color = {0.5f, 0.5f, 1, 1};
    auto& l = o.add_component<LineRenderer>();
    l.set_position(1, {0, 0, 5});
    l.width_multiplier = 0.5f;
    l.start_color = Color::clear();
    // The name is what follows the last slash of the sprite path.
    EXPECT_EQ(s.sprite_name(), "spritesheet_3");
    ASSERT_EQ(l.position_count(), 2u);
    EXPECT_EQ(l.positions[0], Vec3{});
    Object& c = world.instantiate(o);
    auto* cs = c.get_component<SpriteRenderer>();
    EXPECT_EQ(cs->sprite, s.sprite);
    EXPECT_EQ(cs->color, s.color);
    EXPECT_TRUE(cs->flip_x);
    EXPECT_EQ(cs->sorting_order, -7);
    EXPECT_EQ(c.get_component<TilemapRenderer>()->color, t.color);
    EXPECT_EQ(c.get_component<LineRenderer>()->positions, l.positions);
    s.set_enabled(false);
    EXPECT_FALSE(s.enabled());
}

TEST_F(RenderWorld, TrailKeepsPointsForItsTime) {
    Object& o = world.create_object("blade");
    auto& trail = o.add_component<TrailRenderer>();
    trail.time = 0.35f;
    for (int i = 0; i < 5; ++i) {
        // Moved before the step, so the frame ending at 0.1 * (i + 1) s records x = i.
        o.set_position({static_cast<float>(i), 0, 0});
        world.step(0.1f);
    }
    // Points of the last 0.35 s: frames at 0.2, 0.3, 0.4 (and 0.5 now).
    ASSERT_EQ(trail.points().size(), 4u);
    EXPECT_EQ(trail.points().back().position, (Vec3{4, 0, 0}));
    // No point is added at 0.6 s, but the old ones still age: the limit is now 0.25 s, which drops
    // 0.2 and leaves 0.3, 0.4 and 0.5.
    trail.emitting = false;
    world.step(0.1f);
    EXPECT_EQ(trail.points().size(), 3u);
    trail.time = 0;
    world.step(0.1f);
    EXPECT_TRUE(trail.points().empty());
}
