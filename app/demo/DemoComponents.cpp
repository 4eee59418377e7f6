/*
 * Runs a small cycle of copies: the spawner's routine makes them, each copy moves every update and
 * schedules its own destruction at start, and its end is reported to the counter, which may quit
 * the world. The spawner raises spawned directly, while expiry goes through the type registry by
 * operation name.
 */
#include "demo/DemoComponents.h"

#include "platform/random/Random.h"

namespace demo {

using namespace platform;

void DemoCounter::count_expired() {
    ++expired;
    if (quit_after > 0 && expired >= quit_after) world().quit();
}

std::string DemoCounter::summary() const {
    return "spawned " + std::to_string(spawned) + ", expired " + std::to_string(expired);
}

void DemoSpawner::start() {
    start_routine(spawn_loop());
}

Routine DemoSpawner::spawn_loop() {
    for (std::int32_t made = 0; limit == 0 || made < limit; ++made) {
        // The wait comes first, so the first copy appears one interval after the start.
        co_await WaitSeconds{interval};
        Object* tpl = prefab.get();
        // The template is looked up again after each wait, as it may be gone by then; that ends
        // the spawning for good.
        if (!tpl) co_return;
        Random& r = Random::shared();
        Vec3 at = object().position() + Vec3{r.range(-spread, spread), 0, r.range(-spread, spread)};
        Object& copy = world().instantiate(*tpl, at, Quat::identity());
        copy.set_name(tpl->name() + " " + std::to_string(made + 1));
        if (DemoCounter* c = counter.get()) ++c->spawned;
    }
}

void DemoMover::update() {
    object().translate(velocity * world().clock().delta());
}

void DemoExpire::start() {
    world().destroy(object(), lifetime);
}

void DemoExpire::on_destroyed() {
    // The name must match the one given in register_demo_types.
    if (DemoCounter* c = counter.get()) TypeRegistry::global().call(*c, "count_expired");
}

void register_demo_types(TypeRegistry& registry) {
    registry.add<DemoCounter>().op("count_expired", &DemoCounter::count_expired);
    registry.add<DemoSpawner>();
    registry.add<DemoMover>();
    registry.add<DemoExpire>();
}

} // namespace demo
