// The dungeon unit: the start of 50 units from the sample unit table, and one frame's worth of
// hits (beida) on 200 units.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/World.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/random/Random.h"

namespace {

// A world with a hub holding the sample unit and skill tables and bare templates.
struct Arena {
    platform::World world;
    data::jingtougenzong* hub = nullptr;

    Arena() {
        data::jingtougenzong::jing = nullptr;
        hub = &world.create_object("hub").add_component<data::jingtougenzong>();
        auto read = [](const char* path, data::Table& t) {
            data::TableSet::Gettext(platform::read_text_asset({path}, VANDREL_CONTENT_DIR), t);
        };
        read("tables/dungeon/00_units.tsv", hub->tables.guai_shuxing_str);
        read("tables/dungeon/05_skills.tsv", hub->tables.jineng_shanghaishuxing_peibiao_str);
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        hub->shezhi_cundang->guanka_int = 0;
        hub->guanka_cundang.push_back(std::make_shared<data::cundang>());
        hub->kong_game = &world.create_template("kong");
        for (int i = 0; i < 83; ++i) hub->yibanyuzhiti.push_back(&world.create_template("fx"));
        auto& run =
            world.create_object("run", &hub->object()).add_component<dungeon::changjing_kaishi>();
        hub->changjing = &run;
        run.dangqian_shengcheng =
            &world.create_object("room").add_component<dungeon::shengcheng_guai>();
    }
    ~Arena() { data::jingtougenzong::jing = nullptr; }

    combat::guaishuxing& unit(int kind, platform::Vec3 at) {
        platform::Object& o = world.create_object("unit");
        o.set_position(at);
        o.add_component<platform::Rigidbody2D>();
        o.add_component<platform::CircleCollider2D>().depth = 2;
        o.add_component<platform::CapsuleCollider>();
        o.add_component<platform::PathAgent>();
        o.add_component<platform::Seeker>();
        o.add_component<platform::AvoidanceAgent>();
        o.add_component<platform::ClipPlayer>();
        auto& u = o.add_component<combat::guaishuxing>();
        u.guai_leixing = kind;
        return u;
    }
};

// Kinds cycling over the eight characters and the first monster band.
int kind_at(int i) {
    return i % 4 == 0 ? 9 + (i / 4) % 8 : 50 + i % 8;
}

void BM_StartFiftyUnitsFromRows(benchmark::State& state) {
    Arena arena;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<combat::guaishuxing*> units;
        for (int i = 0; i < 50; ++i)
            units.push_back(&arena.unit(
                kind_at(i), {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3}));
        state.ResumeTiming();
        arena.world.step(0.02f); // every pending start runs in this frame
        benchmark::DoNotOptimize(units.back()->dangqian_shengmingzhi);
        state.PauseTiming();
        for (auto* u : units) arena.world.destroy(u->object());
        arena.world.step(0.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_StartFiftyUnitsFromRows)->Unit(benchmark::kMicrosecond);

void BM_BeidaOnTwoHundredUnits(benchmark::State& state) {
    Arena arena;
    combat::guaishuxing& player = arena.unit(9, {0, 0, -5});
    std::vector<combat::guaishuxing*> units;
    for (int i = 0; i < 200; ++i)
        units.push_back(&arena.unit(
            50 + i % 8, {static_cast<float>(i % 20) * 2, 0, static_cast<float>(i / 20) * 2}));
    arena.world.step(0.02f);
    for (auto* u : units) u->yuanshi_shengmingzhi = u->dangqian_shengmingzhi = 1e9f;
    player.shengming_qiequ = 0.1f;
    platform::Random::shared().seed(7);
    for (auto _ : state) {
        for (auto* u : units) u->beida(12.5f, &player.object(), {1, 0, 0}, 6, false);
        benchmark::DoNotOptimize(units.front()->dangqian_shengmingzhi);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BeidaOnTwoHundredUnits)->Unit(benchmark::kMicrosecond);

} // namespace
