// One dungeon wave: 30 monsters chasing the player and attacking it (melee swings and ranged
// shots through their clips), 150 live bullets and 10 area hits a second. The full frame
// (World::step) against the bare 2D and 3D physics step of the same bodies, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "../tests/combat/fight_fixture.h"
#include "combat/guai_gongji_wuqi.h"
#include "data/jianzao_shuxing.h"
#include "platform/anim/ClipNameEvents.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Physics3D.h"

namespace {

using combat_test::FightWorld;
using platform::Object;
using platform::Vec3;

// Builds a fight that stays at a steady load and times it in two ways. The wave's constructor
// prepares tables, templates and units, then plays frames until the fight is under way, all before
// any timing. Its frame method restores what the fight uses up, targets and bullets, and then
// steps the world. One benchmark repeats that method; the other runs only the two physics systems
// on an equally prepared wave.
constexpr int kMonsters = 30;
constexpr int kBullets = 150;
constexpr float kFrame = 1.0f / 60;

platform::ClipEntry named_clip(const std::string& name, float length) {
    return combat_test::clip(name, length, platform::attack_events_from_name(name, length));
}

// The wave after two seconds of play: every monster holds the player as its target.
struct Wave : FightWorld {
    Wave() {
        platform::navigation(world).pathfinder().set_straight_line_fallback(true);
        // Monsters: melee to 2, ranged 4 to 10, ranged release template 3 with type row 60.
        set_unit_row(combat_test::kMonsterKind, {{1, "5"},
                                                 {2, "1e9"},
                                                 {3, "1"},
                                                 {4, "2.5"},
                                                 {6, "2"},
                                                 {7, "4"},
                                                 {8, "10"},
                                                 {9, "5"},
                                                 {12, "0"},
                                                 {50, "3"},
                                                 {51, "60"}});
        set_skill(60, {{2, 9}, {3, 2}, {20, 100}});
        // The huge life leaves room for the hits of a long run, so the monsters keep a target.
        hub->guanka_cundang[0]->dangqian_shengmingzhi = 1e9f;
        // Bullets carry a 2D and a 3D collider, so they take part in both physics steps. The
        // templates must be complete before the first frame() launches from them.
        for (auto& t : hub->zidan_yuzhiti) {
            t->add_component<platform::Rigidbody2D>().settings.body_type =
                platform::BodyKind::Kinematic;
            t->add_component<platform::CircleCollider2D>().radius = 0.25f;
            t->add_component<platform::SphereCollider>().radius = 0.25f;
        }
        // The positional sounds of launches, hits, areas and deaths.
        world.create_object("bank").add_component<data::jianzao_shuxing>().hit_kaishi.assign(
            80, {"sounds/hit.json"});
        // Damage-number templates of every hit kind.
        for (int i : {1, 22, 23, 67, 68, 69, 70, 71})
            hub->yibanyuzhiti[static_cast<std::size_t>(i)]
                ->add_component<platform::FloatingNumber>();
        player = &fighter("player", combat_test::kPlayerKind, {0, 0, 0});
        // The player's row has to be in place before the step below, in which the units start.
        set_unit_row(
            combat_test::kPlayerKind,
            {{1, "1"}, {2, "1e9"}, {3, "1"}, {4, "4"}, {6, "2"}, {8, "10"}, {9, "5"}, {12, "1"}});
        for (int i = 0; i < kMonsters; ++i) {
            // Monsters stand 12 degrees apart at distances 6, 9 and 12 in turn: monster 4 is at 48
            // degrees and distance 9.
            const float a = 6.2831853f * static_cast<float>(i) / kMonsters;
            const float r = 6 + static_cast<float>(i % 3) * 3;
            combat::guaishuxing& m =
                fighter("monster" + std::to_string(i), combat_test::kMonsterKind,
                        {r * std::cos(a), 0, r * std::sin(a)});
            m.donghua_attack = {named_clip("m@Left Attack", 0.8f)};
            m.donghua_projectile = {named_clip("m@Projectile Attack", 1)};
            Object& weapon = world.create_object("weapon", &m.object());
            weapon.set_local_position({0, 0, 0.6f});
            weapon.add_component<platform::CapsuleCollider>().radius = 0.4f;
            auto& w = weapon.add_component<combat::guai_gongji_wuqi>();
            Object& muzzle = world.create_object("muzzle", &weapon);
            // Offsets add up along the parents: the muzzle sits 0.6 beyond the weapon, 1.2 ahead
            // of the monster.
            muzzle.set_local_position({0, 0, 0.6f});
            w.yuancheng_weizhi = &muzzle;
            monsters.push_back(&m);
        }
        world.step(kFrame); // every unit starts
        // Leaves frames at 120, a multiple of 6 and of 30, so the timed part begins with an area
        // hit and with monster 0 as first launcher.
        for (int f = 0; f < 120; ++f) frame();
    }

    // One frame of the wave: the bullets topped up to 150, an area hit every sixth frame
    // (10 a second), then the world's frame.
    void frame() {
        const float now = world.clock().now();
        for (auto* m : monsters)
            if (!m->mubiao_tra) {
                // Only a monster without a target gets the player and a new start time; doing this
                // every frame would keep resetting the time of those already chasing.
                m->mubiao_tra_fuzhi(*player);
                m->zhuizong_time0 = now;
            }
        int live = 0;
        // Templates are skipped because they carry the bullet component too without being in
        // flight. Only root objects are counted.
        for (Object* o : world.roots())
            if (!o->is_template() && o->get_component<combat::zidan_shuxing>()) ++live;
        const combat::BuffRef type = hub->buff_fuzhi_num(60, {});
        // Launches just the shortfall, from successive monsters: with 147 live at frame 40,
        // monsters 10, 11 and 12 fire one each.
        for (int k = 0; live < kBullets; ++live, ++k) {
            combat::guaishuxing& from =
                *monsters[static_cast<std::size_t>((frames + k) % kMonsters)];
            hub->zidan_shanghai_dan(*hub->zidan_yuzhiti[3], from.object().position(), 1,
                                    data::jingtougenzong::lay_int_guai_wuqi, &from.object(), {},
                                    player->col.get(), player->object().position(), {}, type, {});
        }
        // The target moves on by one monster a hit and wraps after 180 frames: frame 186 gives 31
        // % 30, monster 1. The fourth argument below alternates, 0 at frame 0, 1 at frame 6, 0 at
        // frame 12.
        if (frames % 6 == 0) {
            const Vec3 at =
                monsters[static_cast<std::size_t>(frames / 6 % kMonsters)]->object().position();
            hub->fanwei_shanghai(3, 1, at, frames % 12 == 0 ? 0 : 1, 20);
        }
        // Stepping comes last, so this frame's launches and area hit are part of the measured
        // step.
        world.step(kFrame);
        ++frames;
    }

    combat::guaishuxing* player = nullptr;
    // Borrowed pointers, used by every frame() without a check: no monster may be destroyed while
    // the wave runs.
    std::vector<combat::guaishuxing*> monsters;
    int frames = 0;
};

void BM_DungeonWave_FullFrame(benchmark::State& state) {
    Wave wave;
    for (auto _ : state) wave.frame();
    state.counters["monsters"] = kMonsters;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DungeonWave_FullFrame)->Unit(benchmark::kMicrosecond);

void BM_DungeonWave_BarePhysicsStep(benchmark::State& state) {
    Wave wave;
    auto& p2 = wave.world.system<platform::Physics2D>();
    auto& p3 = wave.world.system<platform::Physics3D>();
    // Does not call frame(), so no bullets are added and no targets are set here. An iteration is
    // one fixed step of each system, while a full frame advances the world by kFrame; keep the two
    // lengths in mind when comparing times.
    for (auto _ : state) {
        p2.run(wave.world, platform::Phase::FixedStep, platform::Clock::kFixedStep);
        p3.run(wave.world, platform::Phase::FixedStep, platform::Clock::kFixedStep);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DungeonWave_BarePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
