// Dungeon layout benchmarks: planning layouts of 4 to 64 rooms from a seven-tile set, and a
// whole build of the dungeon object in a world (plan, copies of the tile templates, doorway
// marks, destruction of the previous layout) for a level of 8 rooms whose tiles hold 40 child
// objects each, and the same for the sample level "rouge16" on its real tile set (14 rooms of
// 90 to 200 objects each, with their rooms, floors, walls and doorways).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "dungeon/DungeonTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

std::vector<DoorwayShape> four_doors() {
    return {{DoorSide::East, 0, 4},
            {DoorSide::North, 0, 4},
            {DoorSide::West, 0, 4},
            {DoorSide::South, 0, 4}};
}

std::vector<TileShape> shapes() {
    return {{"start", TileRole::Start, 0, {0, 0}, {20, 20}, four_doors()},
            {"hall", TileRole::Combat, 0, {0, 0}, {24, 16}, four_doors()},
            {"den", TileRole::Combat, 0, {0, 0}, {18, 18}, four_doors()},
            {"arena", TileRole::Combat, 1, {0, 0}, {30, 30}, four_doors()},
            {"lair", TileRole::Combat, 2, {0, 0}, {36, 36}, four_doors()},
            {"shrine", TileRole::Mutation, 0, {0, 0}, {16, 16}, four_doors()},
            {"exit", TileRole::Exit, 0, {0, 0}, {12, 12}, four_doors()}};
}

void BM_PlanLayout(benchmark::State& state) {
    const std::vector<TileShape> set = shapes();
    RoomRequest asked;
    const auto rooms = static_cast<std::int32_t>(state.range(0));
    const std::int32_t combat = rooms - 3; // besides start, mutation and exit
    asked.combat[0] = combat / 2;
    asked.combat[1] = combat / 4;
    asked.combat[2] = combat - asked.combat[0] - asked.combat[1];
    asked.mutation = true;
    Random random(99);
    for (auto _ : state) benchmark::DoNotOptimize(plan_layout(set, asked, random));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlanLayout)->RangeMultiplier(2)->Range(4, 64);

std::string tile_text(const char* name, int role, int grade, int w, int d) {
    std::string children;
    for (int k = 0; k < 40; ++k)
        children += std::string(k ? "," : "") + R"({"name": "Piece", "position": [)" +
                    std::to_string(k % 8) + ", 0, " + std::to_string(k / 8) + "]}";
    return std::string(R"({"name": ")") + name + R"(", "components": [
        {"type": "BoxCollider", "enabled": false, "fields": {"size": [)" +
           std::to_string(w) + ", 4, " + std::to_string(d) + R"(]}},
        {"type": "RoomTile", "fields": {"role": )" +
           std::to_string(role) + R"(, "grade": )" + std::to_string(grade) +
           R"(, "doorways": [{"side": 0}, {"side": 1}, {"side": 2}, {"side": 3}]}}],
        "children": [)" +
           children + "]}";
}

void BM_BuildDungeonObject(benchmark::State& state) {
    register_platform_types(TypeRegistry::global());
    const auto dir = std::filesystem::temp_directory_path() / "vandrel_layout_bench";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "tiles.json")
        << "{\"templates\": [" << tile_text("Start", 0, 0, 20, 20) << ","
        << tile_text("Hall", 1, 0, 24, 16) << "," << tile_text("Arena", 1, 1, 30, 30) << ","
        << tile_text("Lair", 1, 2, 36, 36) << "," << tile_text("Exit", 3, 0, 12, 12) << "]}";
    std::ofstream(dir / "level.json") << R"({"objects": [{"name": "Dungeon", "components": [
        {"type": "DungeonLayout", "fields": {"tile_set": "tiles", "grade0_rooms": 3,
         "grade1_rooms": 2, "grade2_rooms": 1}}]}]})";
    World world;
    world.set_scene_directory(dir.string());
    world.load_scene_now("level");
    auto* layout = world.find("Dungeon")->get_component<DungeonLayout>();
    for (auto _ : state) {
        layout->build();
        world.step(0.02f); // the previous layout's copies are freed at the frame's end
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(layout->plan().rooms.size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildDungeonObject)->Unit(benchmark::kMicrosecond);

void BM_BuildSampleLevel(benchmark::State& state) {
    register_platform_types(TypeRegistry::global());
    dungeon::register_dungeon_types(TypeRegistry::global());
    World world;
    world.set_scene_directory(std::string(VANDREL_CONTENT_DIR) + "/scenes");
    Random::shared().seed(7);
    world.load_scene_now("rouge16");
    Object& dungeon = *world.find("Dungeon");
    auto* layout = dungeon.get_component<DungeonLayout>();
    // Inactive, the copies' starts (which want the game's hub) never run; the copying, the
    // created hooks and the freeing of the previous layout are measured.
    dungeon.set_active(false);
    std::size_t objects = 0;
    for (auto _ : state) {
        layout->build();
        objects = world.object_count();
        world.step(0.02f);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(layout->plan().rooms.size()));
}
BENCHMARK(BM_BuildSampleLevel)->Unit(benchmark::kMicrosecond);

} // namespace
