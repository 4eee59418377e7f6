// The survivor level at its peak load: the sample level guanka0 over its first scene, with 200
// live monsters of the sample templates chasing the player on the path grid, 60 live spells
// (40 blades orbiting the player and 20 lasting areas among the monsters) hitting them every
// 0.5 s with damage, numbers and the spells' buffs, and 150 crystals on the ground. Each
// iteration times one full frame of the world (one fixed step of 0.02 s: input, updates,
// physics with its contacts, routines, animation, destruction) and then one step of a bare
// Box2D world that mirrors the same bodies (kinematic bodies moved to their objects' poses, the
// same shapes, sensors and layer filter), so the ratio shows what the game adds to physics.
// Both are timed in this thread's processor time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "data/zhuizong.h"
#include "dungeon/DungeonTypes.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/settings/Settings.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuju.h"
#include "survivor/mofa_shuxing.h"

namespace {

// This thread's processor time in seconds: the other programs of a busy machine do not count.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
constexpr float kStep = 0.02f;
constexpr int kMonsters = 200, kOrbits = 40, kAreas = 20, kCrystals = 150;
constexpr float kImmortal = 1e9f;

// A spell record of `cells` (id 1 so that buffs from it are ignored as empty ones would not be).
std::shared_ptr<survivor::mofa_shuju> record(std::vector<std::pair<int, float>> cells) {
    auto r = std::make_shared<survivor::mofa_shuju>();
    r->zidan_num = 1;
    r->jiti.assign(120, 0.0f);
    r->jiti[0] = 1;
    for (auto [i, v] : cells) r->jiti[static_cast<std::size_t>(i)] = v;
    return r;
}

/// The sample level with its peak load, settled for two seconds.
struct PeakLevel {
    platform::World world;
    survivor::diren_shuxing* player = nullptr;

    PeakLevel() {
        platform::Settings s = platform::current_settings();
        s.data_dir = std::filesystem::temp_directory_path() / "vandrel_survivor_peak_bench";
        platform::set_current_settings(s);
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
        world.load_scene_now("survivor");
        world.step(kStep);
        world.load_scene_now("guanka0");
        world.step(kStep);
        world.step(kStep);
        data::zhuizong& hub = *data::zhuizong::jing.get();
        survivor::guanka_kaishi& level = *survivor::guanka_kaishi::jing.get();
        level.guai_pici_time = 1e9f; // no batches: the load is the one made here
        player = hub.play.get();
        player->yuanshi_shengming = player->dangqian_shengmingzhi = kImmortal;
        const platform::Object& monster = *hub.guaiyuzhiti[0].get();
        std::vector<survivor::diren_shuxing*> monsters;
        for (int i = 0; i < kMonsters; ++i) {
            float a = static_cast<float>(i) * 2.399963f; // the golden angle spreads them
            float r = 4 + 10 * std::sqrt(static_cast<float>(i) / kMonsters);
            platform::Object& m = world.instantiate(monster, {r * std::cos(a), r * std::sin(a), 0},
                                                    platform::Quat::identity());
            auto* u = m.get_component<survivor::diren_shuxing>();
            u->mubiao_tra = player->col;
            monsters.push_back(u);
        }
        world.step(kStep); // the monsters start
        for (auto* u : monsters) u->yuanshi_shengming = u->dangqian_shengmingzhi = kImmortal;
        // Blades orbiting the player on slots 0 to 3, lasting, hitting every 0.5 s.
        const platform::Object& blade = *hub.zidanyuzhiti[0].get();
        for (int i = 0; i < kOrbits; ++i)
            hub.mofa_zhizao(blade, {}, data::zhuizong::lay_int_play_wuqi, player, nullptr,
                            {1, 0, 0},
                            record({{3, 1},
                                    {4, 0.5f},
                                    {5, 1},
                                    {7, 1e6f},
                                    {8, 1},
                                    {10, 1},
                                    {11, 1e6f},
                                    {12, 4},
                                    {14, static_cast<float>(i % 4)},
                                    {25, 1},
                                    {35, 3}}));
        // Lasting areas placed among the monsters.
        const platform::Object& area = *hub.fanwei_yuzhiti[0].get();
        for (int i = 0; i < kAreas; ++i) {
            float a = static_cast<float>(i) * 0.314159f * 2;
            platform::Vec3 at{9 * std::cos(a), 9 * std::sin(a), 0};
            hub.mofa_zhizao(area, at, data::zhuizong::lay_int_play_wuqi, player, nullptr, at,
                            record({{3, 1},
                                    {4, 0.5f},
                                    {5, 2},
                                    {7, 1e6f},
                                    {8, 1},
                                    {10, 1},
                                    {12, 6},
                                    {25, 1},
                                    {35, 3}}));
        }
        // Crystals lying around, as dead monsters leave them.
        const platform::Object& crystal = *hub.yibanyuzhiti[11].get();
        for (int i = 0; i < kCrystals; ++i)
            world.instantiate(
                crystal,
                {static_cast<float>(i % 15) * 2 - 14, static_cast<float>(i / 15) * 2 - 9, 0},
                platform::Quat::identity());
        for (int i = 0; i < 100; ++i) world.step(kStep);
    }
    std::size_t crystals() const {
        std::size_t n = 0;
        for (platform::Object* r : world.roots()) n += r->tag() == "shuijing" ? 1 : 0;
        return n;
    }
    int live(const char* what) const {
        int n = 0;
        if (std::string(what) == "monsters") {
            for (auto* u : world.find_all<survivor::diren_shuxing>())
                n += u->guai_npc_shuxing == 0 && !u->siwang_bool ? 1 : 0;
        } else {
            n = static_cast<int>(world.find_all<survivor::mofa_shuxing>().size());
        }
        return n;
    }
};

/// A bare Box2D world holding the level's live 2D colliders as bodies of their own.
struct Mirror {
    b2World space{b2Vec2(0, 0)};
    std::vector<std::pair<b2Body*, platform::Handle<platform::Collider2D>>> moving;

    explicit Mirror(const platform::World& world) {
        space.SetAllowSleeping(false);
        for (platform::Collider2D* c : world.find_all<platform::Collider2D>()) {
            if (!c->is_live()) continue;
            const platform::Object& o = c->object();
            const auto* rb = o.get_component<platform::Rigidbody2D>();
            b2BodyDef bd;
            bd.type = rb != nullptr ? b2_kinematicBody : b2_staticBody;
            platform::Vec3 p = o.position();
            bd.position.Set(p.x, p.y);
            b2Body* body = space.CreateBody(&bd);
            b2FixtureDef fd;
            fd.isSensor = c->is_trigger;
            fd.filter.categoryBits = static_cast<std::uint16_t>(1u << (o.layer() % 16));
            fd.filter.maskBits = 0;
            for (int l = 0; l < 16; ++l)
                if (world.layers().collides(o.layer(), l))
                    fd.filter.maskBits = static_cast<std::uint16_t>(fd.filter.maskBits | 1u << l);
            platform::Bounds b = c->bounds();
            b2CircleShape circle;
            b2PolygonShape box;
            if (const auto* cc = dynamic_cast<const platform::CircleCollider2D*>(c)) {
                circle.m_radius = cc->radius;
                fd.shape = &circle;
            } else {
                box.SetAsBox(std::min(b.extents.x, 1000.0f), std::min(b.extents.y, 1000.0f),
                             b2Vec2(b.center.x - p.x, b.center.y - p.y), 0);
                fd.shape = &box;
            }
            body->CreateFixture(&fd);
            if (rb != nullptr) moving.push_back({body, c});
        }
    }
    void step() {
        for (auto& [body, c] : moving)
            if (const platform::Collider2D* col = c.get()) {
                platform::Vec3 p = col->object().position();
                body->SetTransform(b2Vec2(p.x, p.y), 0);
            }
        space.Step(kStep, 8, 3);
    }
};

void BM_SurvivorPeakFrameAgainstBarePhysics(benchmark::State& state) {
    PeakLevel level;
    Mirror bare(level.world);
    double frame_s = 0, bare_s = 0;
    for (auto _ : state) {
        const double a = cpu_seconds();
        level.world.step(kStep);
        const double b = cpu_seconds();
        bare.step();
        benchmark::ClobberMemory();
        const double c = cpu_seconds();
        frame_s += b - a;
        bare_s += c - b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frame_s / n * 1e6;
    state.counters["bare_physics_us"] = bare_s / n * 1e6;
    state.counters["ratio"] = frame_s / bare_s;
    state.counters["monsters"] = level.live("monsters");
    state.counters["spells"] = level.live("spells");
    state.counters["crystals"] = static_cast<double>(level.crystals());
    state.counters["moving_bodies"] = static_cast<double>(bare.moving.size());
}
BENCHMARK(BM_SurvivorPeakFrameAgainstBarePhysics)->Unit(benchmark::kMicrosecond);
// Fixed lengths, for comparing builds: the crowd gathers on the player as frames go by, so a
// frame costs more the longer the run; 250 frames are 5 s of play, 1500 are 30 s.
BENCHMARK(BM_SurvivorPeakFrameAgainstBarePhysics)->Iterations(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurvivorPeakFrameAgainstBarePhysics)->Iterations(1500)->Unit(benchmark::kMicrosecond);

} // namespace
