// Core runtime costs: one frame over many updating objects, and deep copies of a template.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

using namespace platform;

// Builds each world before its timed loop, so only the repeated work is measured. World steps
// drive the spinning components of the first benchmark. The second copies a tree of objects linked
// by handles and destroys each copy at once, with the freeing step kept out of the timing.
class Spinner : public Component {
    PLATFORM_COMPONENT(Spinner)
public:
    float angle = 0;
    void update() override { angle += 90.0f * world().clock().delta(); }
};

class Linked : public Component {
    PLATFORM_COMPONENT(Linked)
public:
    Handle<Object> root;
    Handle<Object> next;
    std::vector<Handle<Object>> siblings;
    float value = 1;
    void reflect(Visitor& v) override {
        visit(v, "root", root);
        visit(v, "next", next);
        visit(v, "siblings", siblings);
        visit(v, "value", value);
    }
};

void BM_StepTenThousandObjects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.create_object("O").add_component<Spinner>();
    world.step(1.0f / 60); // the starts
    for (auto _ : state) world.step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StepTenThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_CopyTwentyObjectTemplate(benchmark::State& state) {
    World world;
    Object& tpl = world.create_template("Tpl");
    std::vector<Object*> all{&tpl};
    // Parent index (i - 1) / 3 gives a tree of up to three children a node: parts 1 to 3 hang
    // under the template, part 4 under part 1.
    for (int i = 1; i < 20; ++i) all.push_back(&world.create_object("Part", all[(i - 1) / 3]));
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto& l = all[i]->add_component<Linked>();
        l.root = &tpl;
        // The links form a ring: the last part points back to the template.
        l.next = all[(i + 1) % all.size()];
        l.siblings = {Handle<Object>(all[0]), Handle<Object>(all[i / 2]), Handle<Object>()};
    }
    int made = 0;
    for (auto _ : state) {
        Object& copy = world.instantiate(tpl);
        benchmark::DoNotOptimize(&copy);
        world.destroy(copy);
        // Destroyed copies wait for a step, so up to 256 of them (5,120 objects) pile up between
        // untimed steps.
        if (++made % 256 == 0) {
            state.PauseTiming();
            world.step(0); // frees the destroyed copies
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

} // namespace
