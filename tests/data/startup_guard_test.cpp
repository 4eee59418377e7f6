// A bad table during a hub's start-up ends that start-up with the table's message in the debug
// log; the program goes on.
#include <gtest/gtest.h>

#include "data/TableSet.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// Stands in for a hub: its start loads the tables, then would go on with the rest.
class LoadingHub : public platform::Component {
    PLATFORM_COMPONENT(LoadingHub)
public:
    data::TableSet tables;
    data::MemoryTextSource source;
    bool finished = false;
    int updates = 0;
    void start() override {
        tables.peibiao(source);
        (void)tables.guai_shuxing_str.int_at(1, 2); // a start-up read of a number
        finished = true;
    }
    void update() override { ++updates; }
};

TEST(StartupGuard, BadCellStopsTheStartUpWithItsMessage) {
    platform::LogCapture log;
    platform::World world;
    auto& hub = world.create_object("hub").add_component<LoadingHub>();
    for (int k = 0; k < data::TableSet::kSlotCount; ++k) {
        std::string path = "slot" + std::to_string(k);
        hub.tables.donghua_peibiao.push_back({path});
        hub.source.put(path, "head\nunit\t10\tlots");
    }
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_FALSE(hub.finished);
    EXPECT_TRUE(log.contains("table slot 0 (guai_shuxing_str), row 1, column 2")) << [&] {
        std::string all;
        for (auto& t : log.texts()) all += t + "\n";
        return all;
    }();
    EXPECT_EQ(hub.tables.guai_shuxing_str.text_at(1, 2), "lots"); // loaded before the read
    EXPECT_GE(hub.updates, 1);                                    // later calls run normally
}

} // namespace
