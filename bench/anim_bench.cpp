// Per-frame cost of the animation and tween phases: 500 clip players whose clips carry events
// (each event calls a named operation), and 2,000 tweens on object transforms.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

class BenchReceiver : public Component {
    PLATFORM_COMPONENT(BenchReceiver)
public:
    int hits = 0;
    void hit() { ++hits; }
};

std::shared_ptr<const Clip> bench_clip(int events, float length) {
    Clip c;
    c.name = "bench@Attack";
    c.length = length;
    c.loop = true;
    for (int i = 0; i < events; ++i)
        c.events.push_back(
            {length * static_cast<float>(i) / static_cast<float>(events), "hit", {}});
    return std::make_shared<const Clip>(std::move(c));
}

// 500 players, each looping a clip with `events` events over `length` seconds, with a cross-
// faded restart every 30 frames on a tenth of them; one frame of 1/60 s per iteration.
void BM_ClipPlayers(benchmark::State& state) {
    TypeRegistry::global().add<BenchReceiver>().op("hit", &BenchReceiver::hit);
    register_anim_types(TypeRegistry::global());
    World world;
    auto clip = bench_clip(static_cast<int>(state.range(0)), 0.5f);
    std::vector<ClipPlayer*> players;
    for (int i = 0; i < 500; ++i) {
        Object& o = world.create_object("unit");
        auto& p = o.add_component<ClipPlayer>();
        o.add_component<BenchReceiver>();
        p.play(ClipEntry::of(clip), 0);
        players.push_back(&p);
    }
    world.step(1.0f / 60);
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (std::size_t i = 0; i < players.size(); i += 10)
                players[i]->play(ClipEntry::of(clip), 0, Fade::fraction(0.25f));
        world.step(1.0f / 60);
    }
    long hits = 0;
    for (auto* p : players) hits += p->object().get_component<BenchReceiver>()->hits;
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(frame + 1));
}
BENCHMARK(BM_ClipPlayers)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The animation phase alone (advance, events, end callbacks) for the same 500 players, without
// the rest of the frame.
void BM_AnimationPhase(benchmark::State& state) {
    TypeRegistry::global().add<BenchReceiver>().op("hit", &BenchReceiver::hit);
    World world;
    auto clip = bench_clip(static_cast<int>(state.range(0)), 0.5f);
    for (int i = 0; i < 500; ++i) {
        Object& o = world.create_object("unit");
        o.add_component<ClipPlayer>().play(ClipEntry::of(clip), 0);
        o.add_component<BenchReceiver>();
    }
    world.step(1.0f / 60);
    AnimationSystem& anim = world.system<AnimationSystem>();
    for (auto _ : state) anim.run(world, Phase::Animation, 1.0f / 60);
}
BENCHMARK(BM_AnimationPhase)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// 2,000 long tweens (moves, scales and material colours), one advance per iteration.
void BM_Tweens(benchmark::State& state) {
    World world;
    Tweener& tw = world.system<TweenSystem>().tweens();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 2000; ++i) {
        Object& o = world.create_object("t");
        switch (i % 3) {
        case 0:
            tween_move(tw, o, {10, 0, 5}, 1e6f).ease(Ease::InOutQuad);
            break;
        case 1:
            tween_scale(tw, o, 2.0f, 1e6f);
            break;
        default: {
            auto m = std::make_shared<Material>("m");
            m->declare_color("_BaseColor", Color::white());
            materials.push_back(m);
            tween_color(tw, m, "_BaseColor", {1, 0, 0, 1}, 1e6f);
        }
        }
    }
    for (auto _ : state) tw.advance(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = static_cast<double>(tw.size());
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

// The whole frame of a world holding the 2,000 tweens (for comparison with BM_Tweens).
void BM_TweensInWorldStep(benchmark::State& state) {
    World world;
    Tweener& tw = world.system<TweenSystem>().tweens();
    for (int i = 0; i < 2000; ++i) tween_move(tw, world.create_object("t"), {10, 0, 5}, 1e6f);
    for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_TweensInWorldStep)->Unit(benchmark::kMicrosecond);

} // namespace
