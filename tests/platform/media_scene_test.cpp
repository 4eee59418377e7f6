// The animation and media components read from a scene file and run in its world.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputTypes.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

// Loads a fixture scene into a world, checks that component fields arrive from the file and that
// stepping the world drives the components, then checks that writing and reloading the scene gives
// the same text. Component types go into the global registry before a scene is loaded, since
// loading has to find them by then. Both tests register them and build their own worlds, so either
// can run alone.
TEST(MediaScene, ComponentsLoadFromSceneDataAndRun) {
    TypeRegistry& r = TypeRegistry::global();
    register_anim_types(r);
    register_particles_types(r);
    register_render_types(r);
    register_audio_types(r);
    register_input_types(r);
    World world;
    world.set_scene_directory(std::string(VANDREL_TEST_FIXTURES) + "/media");
    world.load_scene_now("media");

    Object* door = world.find("door");
    ASSERT_NE(door, nullptr);
    auto* anim = door->get_component<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->machine().current_state(), "guanmen");
    anim->set_trigger("open");
    // The trigger is only a request; the machine takes the transition during a step, so the state
    // is read after one.
    world.step(0.1f);
    EXPECT_EQ(anim->machine().current_state(), "kaimen");
    EXPECT_EQ(anim->machine().current_clip_state()->clip_name(), "kaimen");

    Object* trap = world.find("spike trap");
    auto* player = trap->get_component<ClipPlayer>();
    // Stops the test here on a wrong count, because indexing an empty list below would be
    // undefined.
    ASSERT_EQ(player->clips.size(), 1u);
    EXPECT_EQ(player->clips[0].name(), "jianqiang_gongji");
    EXPECT_FLOAT_EQ(player->clips[0].speed, 0.5f);

    auto* ps = trap->get_component<ParticleSystem>();
    EXPECT_EQ(ps->shape().kind, ParticleShapeKind::Sphere);
    EXPECT_EQ(ps->main().scaling, ParticleScaling::Hierarchy);
    EXPECT_EQ(ps->collision().collides_with, 4096);
    // Nothing here calls play: the system has started by itself by the end of the first step.
    EXPECT_TRUE(ps->is_playing());
    // 30 steps of 0.05 add 1.5 s to the 0.1 s already run, well past the 0.83 s needed, so the
    // system must have ended without a stop call.
    for (int i = 0; i < 30; ++i) world.step(0.05f); // (2 + 0.5) / 3 s and a little more
    EXPECT_FALSE(ps->is_playing());

    auto* sprite = trap->get_component<SpriteRenderer>();
    EXPECT_EQ(sprite->sprite_name(), "spritesheet_0");
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.3f}));
    EXPECT_EQ(sprite->sorting_order, -3);
    ASSERT_EQ(sprite->materials.size(), 1u);
    EXPECT_EQ(sprite->materials[0].path, "materials/sprite.json");

    auto* source = trap->get_component<AudioSource>();
    EXPECT_FLOAT_EQ(source->min_distance, 45);
    EXPECT_FLOAT_EQ(source->clip_length(), 0.4f);

    Object* hud = world.find("hud");
    auto* stick = hud->get_component<OnScreenJoystick>();
    // Compares addresses: the reference in the file must resolve to the very object living in this
    // world, not to a copy.
    EXPECT_EQ(stick->target.get(), trap);
    EXPECT_EQ(stick->center, (Vec2{100, 100}));
    EXPECT_EQ(hud->get_component<LineRenderer>()->positions.size(), 2u);
    EXPECT_EQ(hud->get_component<TrailRenderer>()->end_color, Color::clear());
}

namespace {
// Gathers the world's roots in the order the world lists them. That order matters, because the
// round trip compares whole texts.
SceneContent scene_of(const World& w) {
    SceneContent c;
    for (Object* o : w.roots()) c.objects.push_back(o);
    return c;
}
} // namespace

TEST(MediaScene, WrittenSceneReadsBackTheSame) {
    TypeRegistry& r = TypeRegistry::global();
    register_anim_types(r);
    register_particles_types(r);
    register_render_types(r);
    register_audio_types(r);
    register_input_types(r);
    World world;
    world.set_scene_directory(std::string(VANDREL_TEST_FIXTURES) + "/media");
    world.load_scene_now("media");
    // Written before any step, so the text holds the state as loaded, with no animation or
    // particle progress in it.
    std::string first = write_scene(scene_of(world));
    std::string dir = ::testing::TempDir() + "media_roundtrip";
    std::filesystem::create_directories(dir);
    // The file name without its extension is the scene name loaded below, from the same directory.
    save_scene_file(dir + "/again.json", scene_of(world));
    // A second, empty world makes sure that what is compared came from the saved file and not from
    // objects already present.
    World again;
    again.set_scene_directory(dir);
    again.load_scene_now("again");
    EXPECT_EQ(write_scene(scene_of(again)), first);
    // Equal texts would also result if the writer left the clip out both times, so this looks for
    // its path in the text itself.
    EXPECT_NE(first.find("clips/spike_trap_attack.json"), std::string::npos);
}
