// The dungeon layout: the planner over a table of requests and seeds (every room reachable from
// the start through joined doorways, no two footprints overlapping, the rooms in their order),
// replay from a seed, the errors of a tile set that cannot make the rooms, and the component
// that copies a tile set's templates as the dungeon object's children.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/PlatformTypes.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"
#include "platform/log/Log.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

// Tests the dungeon planner first as plain data and then through the component that uses it. The
// planner tests hand tile shapes, a room request and a seeded Random to plan_layout, and
// expect_sound walks the joins of the returned plan to check it. The scene tests write a tile set
// and a level as JSON, load the level and compare the dungeon object's children with the
// component's plan. A layout is drawn during the load, so a test that wants a known one must seed
// the shared random source before loading.
DoorwayShape door(DoorSide side, float offset = 0, float width = 4) {
    return {side, offset, width};
}

// Each door sits at the middle of its side with the same width, so two such rooms can join on any
// pair of opposite sides.
std::vector<DoorwayShape> four_doors(float width = 4) {
    return {door(DoorSide::East, 0, width), door(DoorSide::North, 0, width),
            door(DoorSide::West, 0, width), door(DoorSide::South, 0, width)};
}

// A small set: every role, every grade, footprints of several sizes, one off-centre.
std::vector<TileShape> sample_set() {
    // Positions in this list matter: the error test erases index 4 as the only grade-2 tile, gives
    // index 1, the hall, a bad doorway, and pops the last entry as the only exit. Add new tiles
    // with that in mind.
    return {
        {"start", TileRole::Start, 0, {0, 0}, {20, 20}, four_doors()},
        {"hall",
         TileRole::Combat,
         0,
         {0, 0},
         {24, 16},
         {door(DoorSide::East, 2), door(DoorSide::West, -2), door(DoorSide::North, 6),
          door(DoorSide::South, -6)}},
        {"den", TileRole::Combat, 0, {2, 1}, {18, 18}, four_doors()},
        {"arena", TileRole::Combat, 1, {0, 0}, {30, 30}, four_doors()},
        {"lair", TileRole::Combat, 2, {0, 0}, {36, 36}, four_doors()},
        {"shrine", TileRole::Mutation, 1, {0, 0}, {16, 16}, four_doors()},
        {"exit", TileRole::Exit, 0, {0, 0}, {12, 12}, four_doors()},
    };
}

// Counts combat rooms by grade. The start and exit are not asked for; each plan has them anyway.
RoomRequest request(std::int32_t g0, std::int32_t g1, std::int32_t g2, bool mutation) {
    RoomRequest r;
    r.combat[0] = g0;
    r.combat[1] = g1;
    r.combat[2] = g2;
    r.mutation = mutation;
    return r;
}

bool overlap(const Footprint& a, const Footprint& b) {
    // Joined rooms share an edge, so touching must not count as overlap, nor must a rounding error
    // below 1e-3. With a from 0 to 10 and b from 10 to 20 on x, 10 < 9.999 is false and the rooms
    // are apart.
    return a.min.x < b.max.x - 1e-3f && b.min.x < a.max.x - 1e-3f && a.min.y < b.max.y - 1e-3f &&
           b.min.y < a.max.y - 1e-3f;
}

// Checks everything a plan promises; returns the number of rooms reached from the start.
void expect_sound(const LayoutPlan& plan, const std::vector<TileShape>& shapes,
                  const RoomRequest& asked) {
    // The 2 stands for the start and the exit: request(3, 2, 1, true) makes 2 + 6 + 1 = 9 rooms.
    const std::size_t total =
        2 + asked.combat[0] + asked.combat[1] + asked.combat[2] + (asked.mutation ? 1 : 0);
    // An ASSERT leaves this function only, and it works only in a function that returns void. It
    // must come first, as front() and back() need a plan that is not empty.
    ASSERT_EQ(plan.rooms.size(), total);
    EXPECT_EQ(plan.rooms.front().role, TileRole::Start);
    EXPECT_FLOAT_EQ(plan.rooms.front().position.x, 0);
    EXPECT_FLOAT_EQ(plan.rooms.front().position.y, 0);
    EXPECT_EQ(plan.rooms.back().role, TileRole::Exit);
    // Combat grades never fall along the order; the counts match the request.
    std::int32_t counts[3] = {0, 0, 0}, last_grade = 0, mutations = 0;
    for (const PlacedRoom& r : plan.rooms) {
        EXPECT_EQ(r.role, shapes[r.shape].role);
        if (r.role == TileRole::Mutation) ++mutations;
        // The mutation room may stand between combat rooms, so its grade must not take part in the
        // rising order.
        if (r.role != TileRole::Combat) continue;
        EXPECT_GE(r.grade, last_grade);
        last_grade = r.grade;
        // The grade is used as an index, so it has to be 0, 1 or 2.
        ++counts[r.grade];
    }
    for (int g = 0; g < 3; ++g) EXPECT_EQ(counts[g], asked.combat[g]) << "grade " << g;
    EXPECT_EQ(mutations, asked.mutation ? 1 : 0);
    // No overlaps.
    for (std::size_t a = 0; a < plan.rooms.size(); ++a)
        for (std::size_t b = a + 1; b < plan.rooms.size(); ++b)
            EXPECT_FALSE(overlap(footprint(shapes[plan.rooms[a].shape], plan.rooms[a].position),
                                 footprint(shapes[plan.rooms[b].shape], plan.rooms[b].position)))
                << "rooms " << a << " and " << b;
    // Joins are mutual, on opposite sides, of one width and at one point; every room reaches
    // the start through them.
    std::set<std::size_t> reached{0};
    // The walk keeps rooms still to be visited on a stack. A room is marked as reached when it is
    // pushed, so it is expanded once even where joins form a loop.
    std::vector<std::size_t> todo{0};
    while (!todo.empty()) {
        const std::size_t a = todo.back();
        todo.pop_back();
        const PlacedRoom& ra = plan.rooms[a];
        for (std::size_t d = 0; d < ra.joined.size(); ++d) {
            // joined runs parallel to the doorways of the room's shape: entry d is the index of
            // the room behind doorway d, or negative when nothing is joined there.
            if (ra.joined[d] < 0) continue;
            const auto b = static_cast<std::size_t>(ra.joined[d]);
            // at() throws on an index past the end, where [] would read foreign memory.
            const PlacedRoom& rb = plan.rooms.at(b);
            const DoorwayShape& da = shapes[ra.shape].doorways[d];
            // The size serves as "not found", since no doorway has that index. The loop then looks
            // for the doorway of b that leads back to a.
            std::size_t back = rb.joined.size();
            for (std::size_t k = 0; k < rb.joined.size(); ++k)
                if (rb.joined[k] == static_cast<std::int32_t>(a)) back = k;
            ASSERT_LT(back, rb.joined.size()) << "room " << b << " does not join back to " << a;
            const DoorwayShape& db = shapes[rb.shape].doorways[back];
            // Opposite sides are two apart in the enum, so 0 pairs with 2 and 1 with 3; for side
            // 3, (3 + 2) % 4 is 1.
            EXPECT_EQ((static_cast<int>(da.side) + 2) % 4, static_cast<int>(db.side));
            EXPECT_FLOAT_EQ(da.width, db.width);
            // Each point is worked out from its own room's position, so the two agree only if the
            // rooms were placed door to door.
            const Vec2 pa = doorway_point(shapes[ra.shape], da, ra.position);
            const Vec2 pb = doorway_point(shapes[rb.shape], db, rb.position);
            EXPECT_NEAR(pa.x, pb.x, 1e-3f);
            EXPECT_NEAR(pa.y, pb.y, 1e-3f);
            // insert reports true only for a room not seen before, which keeps the walk from going
            // back and forth across a join for ever.
            if (reached.insert(b).second) todo.push_back(b);
        }
    }
    EXPECT_EQ(reached.size(), plan.rooms.size()) << "some rooms are not connected";
}

bool same_plan(const LayoutPlan& a, const LayoutPlan& b) {
    if (a.rooms.size() != b.rooms.size()) return false;
    for (std::size_t i = 0; i < a.rooms.size(); ++i) {
        const PlacedRoom &x = a.rooms[i], &y = b.rooms[i];
        // Positions are compared exactly, because a replay has to repeat the same arithmetic, not
        // just come close. The joins are compared too, as rooms at equal positions could still be
        // joined differently.
        if (x.shape != y.shape || x.position.x != y.position.x || x.position.y != y.position.y ||
            x.joined != y.joined)
            return false;
    }
    return true;
}

} // namespace

TEST(LayoutPlan, PlacesConnectedRoomsWithoutOverlapOverRequestsAndSeeds) {
    const std::vector<TileShape> shapes = sample_set();
    // The last request has no combat or mutation room, so the exit must join the start directly.
    const RoomRequest requests[] = {request(1, 0, 0, false), request(2, 1, 0, true),
                                    request(3, 2, 1, true), request(6, 4, 2, true),
                                    request(0, 0, 0, false)};
    for (const RoomRequest& asked : requests)
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // Failures inside expect_sound point at lines shared by all 200 plans; the trace adds
            // which seed and request was running.
            SCOPED_TRACE("seed " + std::to_string(seed) + ", rooms " +
                         std::to_string(asked.combat[0]) + "/" + std::to_string(asked.combat[1]) +
                         "/" + std::to_string(asked.combat[2]));
            // A new generator for each plan, so a failing seed can be run again alone with the
            // same result.
            Random random(seed);
            expect_sound(plan_layout(shapes, asked, random), shapes, asked);
        }
}

TEST(LayoutPlan, SameSeedGivesSameLayoutAndSeedsDiffer) {
    const std::vector<TileShape> shapes = sample_set();
    const RoomRequest asked = request(3, 2, 1, true);
    // Two generators made from one seed, so both calls begin from the same state.
    Random a(77), b(77);
    EXPECT_TRUE(same_plan(plan_layout(shapes, asked, a), plan_layout(shapes, asked, b)));
    Random first(1);
    const LayoutPlan reference = plan_layout(shapes, asked, first);
    int different = 0;
    for (std::uint64_t seed = 2; seed < 12; ++seed) {
        Random r(seed);
        if (!same_plan(reference, plan_layout(shapes, asked, r))) ++different;
    }
    // Seeds 2 to 11 give ten layouts. Two may match the reference by chance without failing the
    // test.
    EXPECT_GE(different, 8) << "layouts hardly vary with the seed";
}

TEST(LayoutPlan, TileSetThatCannotMakeTheRoomsIsAnError) {
    std::vector<TileShape> no_grade2 = sample_set();
    // Index 4 is "lair", the only grade-2 tile in the set.
    no_grade2.erase(no_grade2.begin() + 4);
    std::vector<TileShape> no_exit = sample_set();
    no_exit.pop_back();
    // Every combat tile opens only to the west, so nothing can follow the first one.
    std::vector<TileShape> dead_end = {
        {"start", TileRole::Start, 0, {0, 0}, {20, 20}, {door(DoorSide::East)}},
        {"cell", TileRole::Combat, 0, {0, 0}, {10, 10}, {door(DoorSide::West)}},
        {"exit", TileRole::Exit, 0, {0, 0}, {10, 10}, {door(DoorSide::West)}}};
    // Doorway widths that never match.
    std::vector<TileShape> widths = dead_end;
    // The start's only door becomes 6 wide while the cell keeps the default 4, so the first combat
    // room already has nowhere to join.
    widths[0].doorways = {door(DoorSide::East, 0, 6)};
    std::vector<TileShape> bad_door = sample_set();
    // The hall is 24 wide, so its north side runs from -12 to 12. A door 4 wide at offset 11 would
    // span 9 to 13. It is pushed after the hall's four doors, hence "doorway 4" in the message.
    bad_door[1].doorways.push_back(door(DoorSide::North, 11));
    // Some rows fix which error comes first. The negative count is tried on a set without an exit
    // tile, yet the count must be reported. In the dead-end row the plan has four rooms: the
    // cell's one door is used up joining the start, so the second cell, room 3, cannot be placed.
    struct Case {
        const char* name;
        const std::vector<TileShape>* shapes;
        RoomRequest asked;
        const char* message;
    } cases[] = {
        {"no grade-2 tile", &no_grade2, request(1, 0, 1, false),
         "no tile for a grade-2 combat room"},
        {"no mutation tile", &dead_end, request(1, 0, 0, true), "no tile for the mutation room"},
        {"no exit tile", &no_exit, request(1, 0, 0, false), "no tile for the exit room"},
        {"dead end", &dead_end, request(2, 0, 0, false),
         "cannot place room 3 of 4 (a grade-0 combat room)"},
        {"widths differ", &widths, request(1, 0, 0, false),
         "cannot place room 2 of 3 (a grade-0 combat room)"},
        {"doorway off its side", &bad_door, request(1, 0, 0, false),
         "tile 'hall': doorway 4 does not lie on a side"},
        {"negative count", &no_exit, request(-1, 0, 0, false), "negative count"},
    };
    for (const Case& c : cases) {
        // Created anew in each round, so a row's outcome does not depend on the rows before it.
        Random random(5);
        try {
            plan_layout(*c.shapes, c.asked, random);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

// ---- The component, over a tile-set file and a level scene.

namespace {

class LayoutScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any load, since scene files name their component types as text and
        // these are looked up in the registry.
        register_platform_types(TypeRegistry::global());
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrel_layout_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        world.set_scene_directory(dir_.string());
        write("tiles", tile_set_text);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }
    void write_level(const std::string& name, const std::string& tile_set, int grade0,
                     std::int64_t seed = 0) {
        // The dungeon object stands away from the origin, so tiles placed without regard to their
        // parent would be noticed. A seed of 0, the default, leaves the choice to the shared
        // random source; the tests use another value to fix the layout.
        write(name, R"({"objects": [{"name": "Dungeon", "position": [5, 0, 5], "components": [
            {"type": "DungeonLayout", "fields": {"tile_set": ")" +
                        tile_set + R"(", "grade0_rooms": )" + std::to_string(grade0) +
                        R"(, "seed": )" + std::to_string(seed) + R"(}}]}]})");
    }
    // Valid only after a level has been loaded, since the result of find is dereferenced
    // unchecked. Each load replaces the object, so call this again instead of keeping the
    // reference.
    Object& dungeon() { return *world.find("Dungeon"); }

    // A start tile and a combat tile with a door on each side (the west door carries a plug
    // and a door leaf), and an exit tile.
    static constexpr const char* tile_set_text = R"({"templates": [
      {"name": "Start", "components": [
        {"type": "BoxCollider", "enabled": false, "fields": {"size": [20, 4, 20], "center": [0, 2, 0]}},
        {"type": "RoomTile", "fields": {"role": 0, "doorways": [
          {"side": 0}, {"side": 1}, {"side": 2}, {"side": 3}]}}]},
      {"name": "Hall", "components": [
        {"type": "BoxCollider", "enabled": false, "fields": {"size": [24, 4, 16], "center": [0, 2, 0]}},
        {"type": "RoomTile", "fields": {"role": 1, "doorways": [
          {"side": 0}, {"side": 1}, {"side": 2, "open": ["leaf"], "closed": ["plug"]}, {"side": 3}]}}],
       "children": [{"id": "leaf", "name": "Leaf"}, {"id": "plug", "name": "Plug"}]},
      {"name": "Exit", "components": [
        {"type": "BoxCollider", "enabled": false, "fields": {"size": [12, 4, 12], "center": [0, 2, 0]}},
        {"type": "RoomTile", "fields": {"role": 3, "doorways": [
          {"side": 0}, {"side": 1}, {"side": 2}, {"side": 3}]}}]}
    ]})";

    std::filesystem::path dir_;
    World world;
};

std::vector<Vec3> tile_positions(const Object& dungeon) {
    std::vector<Vec3> out;
    // Positions in child order serve as the fingerprint of a layout; they are compared exactly.
    for (const Object* c : dungeon.children()) out.push_back(c->position());
    return out;
}

} // namespace

TEST_F(LayoutScene, LevelSceneBuildsItsRoomsAsOrderedChildren) {
    write_level("level", "tiles", 3);
    world.load_scene_now("level");
    Object& d = dungeon();
    // Three combat rooms plus the start and the exit.
    ASSERT_EQ(d.child_count(), 5u);
    EXPECT_EQ(d.child(0).name(), "Start");
    EXPECT_EQ(d.child(4).name(), "Exit");
    // The start room sits at the dungeon object's origin.
    EXPECT_EQ(d.child(0).position(), (Vec3{5, 0, 5}));
    for (std::size_t i = 0; i < d.child_count(); ++i) {
        const Object& tile = d.child(i);
        const auto* room = tile.get_component<RoomTile>();
        ASSERT_NE(room, nullptr);
        // Child order, room_index and the order of the plan are the same, and that lets the code
        // below pair child i with plan().rooms[i].
        EXPECT_EQ(room->room_index, static_cast<std::int32_t>(i));
        // Each copy's doorways carry the plan's joins; the west doorway of a hall shows its leaf
        // when joined and its plug when not.
        int joined = 0;
        for (std::size_t k = 0; k < room->doorways.size(); ++k) {
            const TileDoorway& door = room->doorways[k];
            EXPECT_EQ(door.joined,
                      dungeon().get_component<DungeonLayout>()->plan().rooms[i].joined[k] >= 0);
            joined += door.joined ? 1 : 0;
            for (const auto& o : door.open) EXPECT_EQ(o->active_self(), door.joined);
            for (const auto& o : door.closed) EXPECT_EQ(o->active_self(), !door.joined);
        }
        // Even the start and the exit need at least one joined door; a tile with none could not be
        // entered.
        EXPECT_GE(joined, 1) << tile.name() << " is not joined to any room";
        if (tile.name() == "Hall") {
            // The leaf and plug are looked up by name under this tile, to show that the copy's own
            // children are switched and not those of another copy.
            ASSERT_NE(tile.find_child("Leaf"), nullptr);
            EXPECT_EQ(tile.find_child("Leaf")->active_self(), room->doorways[2].joined);
            EXPECT_EQ(tile.find_child("Plug")->active_self(), !room->doorways[2].joined);
        }
        // The tiles' box colliders cover disjoint ground.
        const Bounds a = tile.get_component<BoxCollider>()->bounds();
        // Starting at i + 1 takes each pair of tiles once and never compares a tile with itself.
        for (std::size_t j = i + 1; j < d.child_count(); ++j) {
            const Bounds b = d.child(j).get_component<BoxCollider>()->bounds();
            // A gap along x or along z is enough. Height is left out because the tiles stand side
            // by side on the ground, and 1e-3 lets joined tiles touch.
            const bool apart = a.max().x <= b.min().x + 1e-3f || b.max().x <= a.min().x + 1e-3f ||
                               a.max().z <= b.min().z + 1e-3f || b.max().z <= a.min().z + 1e-3f;
            EXPECT_TRUE(apart) << "tiles " << i << " and " << j << " overlap";
        }
    }
}

TEST_F(LayoutScene, SharedSeedReplaysTheLayout) {
    write_level("level", "tiles", 4);
    // Must come before the load, because building the rooms during the load takes its seed from
    // this source.
    Random::shared().seed(1234);
    world.load_scene_now("level");
    const std::vector<Vec3> first = tile_positions(dungeon());
    // Copied now, as the next load destroys the component that holds it.
    const std::int64_t seed = dungeon().get_component<DungeonLayout>()->built_seed;
    // Reloading draws a new layout; seeding the shared source again replays the first one.
    bool differs = false;
    // A single reload could repeat the first layout by chance, so up to six are tried and the loop
    // stops at the first difference.
    for (int k = 0; k < 6 && !differs; ++k) {
        world.load_scene_now("level");
        differs = tile_positions(dungeon()) != first;
    }
    EXPECT_TRUE(differs) << "every load gave the same layout";
    Random::shared().seed(1234);
    world.load_scene_now("level");
    EXPECT_EQ(tile_positions(dungeon()), first);
    // The reported seed, given as a fixed seed, gives it too.
    write_level("fixed", "tiles", 4, seed);
    // The shared source is not seeded again here and has moved on since the last load, so a match
    // can only come from the seed in the file.
    world.load_scene_now("fixed");
    EXPECT_EQ(tile_positions(dungeon()), first);
}

TEST_F(LayoutScene, TileSetThatCannotMakeTheRoomsNamesSceneAndSet) {
    // The set has a start tile alone, so it lacks both a combat and an exit tile; the expected
    // message is the one about the combat room.
    write("no_exit", R"({"templates": [
      {"name": "Start", "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 4, 20]}},
        {"type": "RoomTile", "fields": {"role": 0, "doorways": [{"side": 0}]}}]}]})");
    write_level("level_a", "no_exit", 1);
    write_level("level_b", "missing_set", 1);
    // Each message begins with the scene and the tile set. For the missing set only this beginning
    // is checked, since what follows describes the failed reading of the file.
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {{"level_a", "level_a: tile set 'no_exit': no tile for a grade-0 combat room"},
                 {"level_b", "level_b: tile set 'missing_set': "}};
    for (const Case& c : cases) {
        LogCapture log;
        // The count is a running total, so the test compares it with the value from just before
        // the load and expects exactly one more.
        const std::size_t errors = reported_error_count();
        // Does not throw although the rooms cannot be made: the failure is reported and the level
        // itself is loaded, so dungeon() works below.
        world.load_scene_now(c.scene);
        EXPECT_EQ(reported_error_count(), errors + 1) << c.scene;
        EXPECT_TRUE(log.contains(c.message)) << c.scene;
        // A failed build leaves no rooms behind, not even the start tile that the set does have.
        EXPECT_EQ(dungeon().child_count(), 0u);
        EXPECT_FALSE(dungeon().get_component<DungeonLayout>()->built);
        // Called directly, build() throws to its caller, unlike during the load, where the same
        // failure is only reported.
        EXPECT_THROW(dungeon().get_component<DungeonLayout>()->build(), LayoutError);
    }
}
