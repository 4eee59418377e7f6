// The room controller: the spawn grid, waves by grade, spawns landing together, the entry
// guards and the seal, the clearing by grade, the markers, and the start room.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "dungeon/dimian_shuxing.h"
#include "dungeon/weiqiang_shuxing.h"
#include "room_fixture.h"

namespace {

using dungeon_test::kFrame;
using dungeon_test::RoomWorld;
using platform::Vec3;

// Compares each axis with a tolerance of 1e-4, because positions come out of float sums and
// rotations and need not match bit for bit.
bool near(Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}

// A blocker stops movement when its 2D collider is not a trigger. The collider is dereferenced
// unchecked, so the object passed in must have one.
bool solid(platform::Object& blocker) {
    return !blocker.get_component<platform::Collider2D>()->is_trigger;
}

// Expected points keep 2 units clear of each side of the box's world bounds and step by 1, with
// the far limit excluded. For 10 by 10 the span is -5 to 5, so each axis runs from -3 to 2, which
// gives 6 times 6, or 36 points.
TEST(Rooms, SpawnGridByBoxSizeObstaclesAndRotation) {
    struct Obstacle {
        int layer;
        Vec3 at, size;
    };
    struct Case {
        const char* name;
        Vec3 size;
        float turn; // degrees about y
        std::optional<Obstacle> obstacle;
        // Points left once obstacles are taken out. The 2.2 wide wall covers -1.1 to 1.1, so it
        // removes -1, 0 and 1 on both axes: 36 - 9 = 27.
        std::size_t points;
        // These also fix the order of the grid: z runs fastest within each x. When the decoration
        // removes (2, 0, 2), the last point is therefore (2, 0, 1) and not (1, 0, 2).
        Vec3 first, last;
    };
    const Case cases[] = {
        {"4 wide: no point across x", {4, 1, 10}, 0, {}, 0, {}, {}},
        {"4.5 wide: one column", {4.5f, 1, 10}, 0, {}, 6, {-0.25f, 0, -3}, {-0.25f, 0, 2}},
        {"10 by 10", {10, 1, 10}, 0, {}, 36, {-3, 0, -3}, {2, 0, 2}},
        {"a wall leaves out the points inside it",
         {10, 1, 10},
         0,
         Obstacle{6, {0, 1, 0}, {2.2f, 2, 2.2f}},
         27,
         {-3, 0, -3},
         {2, 0, 2}},
        {"decoration counts as an obstacle",
         {10, 1, 10},
         0,
         Obstacle{11, {2, 0.5f, 2}, {0.5f, 1, 0.5f}},
         35,
         {-3, 0, -3},
         {2, 0, 1}},
        {"the ground does not",
         {10, 1, 10},
         0,
         Obstacle{9, {0, -0.1f, 0}, {30, 0.2f, 30}},
         36,
         {-3, 0, -3},
         {2, 0, 2}},
        {"a wall above the lowered box is not met",
         {10, 1, 10},
         0,
         Obstacle{6, {0, 2.5f, 0}, {2.2f, 1, 2.2f}},
         36,
         {-3, 0, -3},
         {2, 0, 2}},
        {"turned 45 degrees: its world bounds",
         {6, 1, 6},
         45,
         {},
         25,
         {2 - 3 * std::sqrt(2.0f), 0, 2 - 3 * std::sqrt(2.0f)},
         {6 - 3 * std::sqrt(2.0f), 0, 6 - 3 * std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomWorld w(1, 0, {}, c.size);
        // A turned box is measured by its axis-aligned world bounds. A 6 by 6 box at 45 degrees
        // has a half extent of 3 * sqrt(2), about 4.243, so points run from -2.243 to 1.757, five
        // on each axis.
        w.spawn_box->set_local_rotation(platform::Quat::euler(0, c.turn, 0));
        if (c.obstacle) {
            platform::Object& o = w.world.create_object("Obstacle");
            o.set_layer(c.obstacle->layer);
            o.set_position(c.obstacle->at);
            o.add_component<platform::BoxCollider>().size = c.obstacle->size;
        }
        auto* box = w.spawn_box->get_component<platform::BoxCollider>();
        // Builds the grid directly from one box, so this test needs neither the start-up delay nor
        // a running clock.
        w.room->quyu_chushihua({box});
        const auto& grid = w.room->shengcheng_quyu;
        ASSERT_EQ(grid.size(), c.points);
        // The obstacle list gets one entry when the obstacle is neither on ground layer 9 nor
        // above the box. The raised wall's underside is at 2.5 - 0.5 = 2, out of the box's reach.
        EXPECT_EQ(w.room->bounds.size(),
                  c.obstacle && c.obstacle->layer != 9 && c.obstacle->at.y < 2 ? 1u : 0u);
        // front() and back() are undefined on an empty vector, so the case without points must
        // stop here.
        if (c.points == 0) continue;
        EXPECT_TRUE(near(grid.front(), c.first));
        EXPECT_TRUE(near(grid.back(), c.last));
    }
}

TEST(Rooms, SpawnGridWaitsHalfASecondAndTakesEveryBoxUnderTheSpawnAreas) {
    RoomWorld w(1, 0, {}, {10, 1, 10});
    platform::Object& second = w.world.create_object("SecondBox", w.room->fangmen[9].get());
    second.set_local_position({20, 0.5f, 0});
    // A 4.5 wide box yields a single point: 20 - 2.25 + 2 = 19.75 on x and -2.25 + 2 = -0.25 on z.
    second.add_component<platform::BoxCollider>().size = {4.5f, 1, 4.5f};
    // At 60 frames a second, 20 frames are a third of a second, short of the delay; the next 20
    // bring it to two thirds, past it.
    w.frames(20);
    EXPECT_FALSE(w.room->chushihua);
    EXPECT_TRUE(w.room->shengcheng_quyu.empty());
    w.frames(20);
    EXPECT_TRUE(w.room->chushihua);
    EXPECT_EQ(w.room->quyu1.size(), 2u);
    EXPECT_EQ(w.room->shengcheng_quyu.size(), 36u + 1u); // the second box, box by box
    EXPECT_TRUE(near(w.room->shengcheng_quyu.back(), {19.75f, 0, -0.25f}));
}

// A wave has 9 monsters for grade 0 and 9 more for each further grade. Mutation 27 makes that half
// as many again, rounding halves up: 13.5 becomes 14 and 40.5 becomes 41.
TEST(Rooms, WaveCountsByGradeAndMutation) {
    struct Case {
        int grade;
        bool mutation27;
        // The waves left are counted before the call, which takes one off, so 1 here means the
        // third and last wave.
        int sub_level, waves_left_before;
        int monsters, bosses;
    };
    const Case cases[] = {
        {0, false, 0, 3, 9, 0},  {1, false, 0, 3, 18, 0}, {2, false, 0, 3, 27, 0},
        {0, true, 0, 3, 14, 0},  {1, true, 0, 3, 27, 0},  {2, true, 0, 3, 41, 0},
        {0, false, 3, 1, 9, 1},  // third wave of a chapter's last sub-level: the boss too
        {0, false, 3, 2, 9, 0},  // its second wave: no boss
        {1, false, 2, 1, 18, 0}, // third wave of another sub-level: no boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + (c.mutation27 ? ", mutation 27" : "") +
                     ", sub-level " + std::to_string(c.sub_level) + ", waves left " +
                     std::to_string(c.waves_left_before));
        RoomWorld w(1, c.grade);
        w.frames(1);
        w.until_ready();
        dungeon::changjing_kaishi& run = *w.hub->changjing;
        run.xiaoguanka = c.sub_level;
        run.daguanka = 0;
        if (c.mutation27) run.ints_tubian = {27};
        w.room->chuguai_cishu = c.waves_left_before;
        w.room->chuguai_guai();
        EXPECT_EQ(w.room->chuguai_cishu, c.waves_left_before - 1);
        EXPECT_EQ(w.room->wancheng_bool, 1);
        // Each spawn has its own warning, the boss included: the third wave with a boss shows 9 +
        // 1 = 10.
        EXPECT_EQ(w.count_named("general62"), c.monsters + c.bosses); // the warnings
        // 160 frames are about 2.67 s, just past the 2.5 s landing delay, so the whole wave is in
        // the list.
        w.frames(160);
        ASSERT_EQ(w.room->guaizong.size(), static_cast<std::size_t>(c.monsters + c.bosses));
        int bosses = 0;
        for (const auto& m : w.room->guaizong) {
            const int kind = m->get_component<combat::guaishuxing>()->guai_leixing;
            if (kind == 146)
                ++bosses;
            else
                EXPECT_TRUE(kind >= 50 && kind <= 53) << kind;
        }
        EXPECT_EQ(bosses, c.bosses);
    }
}

// Steps frame by frame to catch the moment the list fills, then checks the delay, the routes, the
// life of the warnings and the effect of a stopped clock.
TEST(Rooms, SpawnsOfAWaveLandTogether2_5SecondsLater) {
    RoomWorld w(1, 0);
    w.frames(1);
    w.until_ready();
    const float started = w.world.clock().now();
    w.room->chuguai_cishu = 3;
    w.room->chuguai_guai();
    EXPECT_TRUE(w.room->chuguai_zhong);
    float landed_at = -1;
    // The cap of 200 frames, about 3.3 s, ends the loop if nothing lands. landed_at then stays at
    // -1 and the lower time check below fails.
    for (int i = 0; i < 200 && landed_at < 0; ++i) {
        w.frames(1);
        const std::size_t n = w.room->guaizong.size();
        if (n == 0) {
            EXPECT_TRUE(w.room->chuguai_zhong);
            continue;
        }
        EXPECT_EQ(n, 9u); // all in the same frame
        landed_at = w.world.clock().now();
    }
    // The landing falls on a frame boundary, so it may come up to one frame late but not early,
    // apart from float error.
    EXPECT_GE(landed_at - started, 2.5f - 1e-4f);
    EXPECT_LT(landed_at - started, 2.5f + kFrame);
    EXPECT_FALSE(w.room->chuguai_zhong);
    // A fresh monster's route has two points: the spot where it landed and a target that must be
    // one of the grid's points.
    for (const auto& m : w.room->guaizong) {
        const auto& route = m->get_component<combat::guaishuxing>()->path_lubiao_v3;
        ASSERT_EQ(route.size(), 2u);
        EXPECT_TRUE(near(route[0], m->position()));
        EXPECT_NE(std::find_if(w.room->shengcheng_quyu.begin(), w.room->shengcheng_quyu.end(),
                               [&](Vec3 p) { return near(p, route[1]); }),
                  w.room->shengcheng_quyu.end());
    }
    EXPECT_EQ(w.count_named("general62"), 9); // warnings stay 2 s after the landing
    // 115 frames after the landing are about 1.92 s, so the warnings are still there; 10 more make
    // about 2.08 s and they are gone.
    w.frames(115);
    EXPECT_EQ(w.count_named("general62"), 9);
    w.frames(10);
    EXPECT_EQ(w.count_named("general62"), 0);
    // Frozen at time scale 0: nothing lands.
    w.room->chuguai_guai();
    w.world.clock().set_time_scale(0);
    // 300 frames would be 5 s at normal speed, twice the landing delay. The 9 monsters counted
    // next are those of the first wave.
    w.frames(300);
    EXPECT_EQ(w.room->guaizong.size(), 9u);
    EXPECT_TRUE(w.room->chuguai_zhong);
}

// Entry seals the room only if the grid is ready, the type is not 0, the visitor is tagged as the
// player and the room is not already current. Each refused case breaks just one of these
// conditions.
TEST(Rooms, EntryGuards) {
    struct Case {
        const char* name;
        bool ready;
        int type;
        const char* tag;
        bool already_current;
        bool seals;
    };
    const Case cases[] = {
        {"combat room", true, 1, "Player", false, true},
        {"mutation room becomes a combat room", true, 2, "Player", false, true},
        {"grid not built yet", false, 1, "Player", false, false},
        {"start or cleared room", true, 0, "Player", false, false},
        {"not the player", true, 1, "Untagged", false, false},
        {"already the current room", true, 1, "Player", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type-0 case is built as a combat room and switched below, because a real start room
        // makes itself current and places the player during start-up.
        RoomWorld w(c.type == 0 ? 1 : c.type);
        combat::guaishuxing& p = w.player();
        p.object().set_tag(c.tag);
        w.frames(1);
        w.until_ready();
        // Overwrites the flag after set-up, so the case without a grid differs from the others in
        // this flag alone.
        w.room->chushihua = c.ready;
        w.room->fangjian_leixing = c.type;
        dungeon::changjing_kaishi& run = *w.hub->changjing;
        run.dangqian_shengcheng = c.already_current ? w.room : nullptr;
        // The contact is filled in by hand and passed straight to the handler, so the result does
        // not depend on physics overlaps.
        platform::Contact contact;
        contact.other_collider = p.col.get();
        contact.other_object = &p.object();
        w.room->on_trigger_enter(contact);
        EXPECT_EQ(run.dangqian_shengcheng.get() == w.room, c.seals || c.already_current);
        EXPECT_EQ(w.room->wancheng_bool, c.seals ? 1 : 0);
        // Sealing starts the first wave at once, taking the count from 3 to 2; a refused entry
        // leaves it at 3.
        EXPECT_EQ(w.room->chuguai_cishu, c.seals ? 2 : 3);
        EXPECT_EQ(w.room->fangjian_leixing, c.seals ? 1 : c.type);
        EXPECT_EQ(w.door_state(0), c.seals ? "guanmen" : "kaimen");
        EXPECT_EQ(solid(*w.room->fangmen[5]), c.seals);
        EXPECT_EQ(w.confiner->volume.get() != nullptr, c.seals);
        if (c.seals) {
            EXPECT_FALSE(w.room->dangqian->active_self()); // marker hidden
        }
    }
}

// The room is moved, turned and given an off-centre box, so a position, rotation or centre that
// was not carried over to the camera's limit box would show up.
TEST(Rooms, SealHoldsTheCameraInTheShrunkBoundsBox) {
    RoomWorld w(1, 0, {50, 0, 30});
    w.bounds_object->set_local_rotation(platform::Quat::euler(0, 30, 0));
    auto* b = w.bounds_object->get_component<platform::BoxCollider>();
    b->center = {1, 0, 2};
    w.frames(1);
    w.until_ready();
    w.room->chuguai();
    platform::Object& limit = *w.paths->box_game;
    EXPECT_TRUE(near(limit.position(), {50, 0, 30}));
    const platform::Quat r = limit.rotation(), want = w.bounds_object->rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 rather than the components one by one.
    EXPECT_NEAR(std::fabs(r.x * want.x + r.y * want.y + r.z * want.z + r.w * want.w), 1, 1e-5);
    EXPECT_TRUE(near(w.paths->box->center, {1, 0, 2}));
    EXPECT_TRUE(near(w.paths->box->size, {20, 4, 10}));
    EXPECT_TRUE(w.paths->box->is_trigger);
    EXPECT_EQ(w.confiner->volume.get(), w.paths->box.get());
    for (int k : {5, 6}) {
        EXPECT_TRUE(solid(*w.room->fangmen[static_cast<std::size_t>(k)]));
        EXPECT_TRUE(w.room->fangmen[static_cast<std::size_t>(k)]
                        ->get_component<platform::ParticleSystem>()
                        ->is_playing());
    }
}

// Tasks 1, 4 and 7 count as met from the moment of the seal, and task 3 does so with two mutations
// but not with one. Tasks 0, 5 and 8 start unmet.
TEST(Rooms, TaskDrawnAtTheSeal) {
    struct Case {
        int task;
        int mutations;
        bool met;
    };
    const Case cases[] = {{1, 0, true}, {4, 0, true},  {7, 0, true},  {3, 1, false},
                          {3, 2, true}, {0, 2, false}, {5, 0, false}, {8, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.task));
        RoomWorld w;
        w.frames(1);
        w.until_ready();
        w.hub->changjing->ints_tubian.assign(static_cast<std::size_t>(c.mutations), 1);
        // Forced after set-up and right before the seal, so the seal's draw is the one that
        // receives this number.
        platform::Random::shared().force_ints({c.task});
        w.room->fengbi_quyu(true);
        EXPECT_EQ(w.room->dangqian_renwu, c.task);
        EXPECT_EQ(w.room->renwu_wancheng, c.met);
        // The seal stamps its time, which the quick-clear task later measures from.
        EXPECT_FLOAT_EQ(w.room->kaishi_chuguai_time, w.world.clock().now());
    }
}

TEST(Rooms, ClearingByGrade) {
    struct Case {
        int grade;
        const char* marker;
    };
    const Case cases[] = {{0, "general76"}, {1, "general76"}, {2, "general77"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade));
        RoomWorld w(1, c.grade);
        w.frames(1);
        EXPECT_EQ(w.anchor->active_self(), c.grade != 2); // a grade-2 room hides it until cleared
        w.until_ready();
        w.room->chuguai();
        // Damage gathered by the room is added to the store's total at the clearing, 10 + 1234 =
        // 1244, and the room's own sum goes back to 0 so that it is not counted twice.
        w.room->shanghai_zonghe = 1234;
        w.store->rshang_fen = 10;
        w.room->wancheng();
        EXPECT_EQ(w.room->wancheng_bool, 2);
        EXPECT_EQ(w.room->fangjian_leixing, 0);
        EXPECT_EQ(w.door_state(0), "kaimen");
        EXPECT_EQ(w.door_state(1), "kaimen");
        EXPECT_FALSE(solid(*w.room->fangmen[5]));
        EXPECT_FALSE(w.room->fangmen[5]->get_component<platform::ParticleSystem>()->is_playing());
        EXPECT_EQ(w.confiner->volume.get(), nullptr);
        EXPECT_TRUE(w.anchor->active_self());
        ASSERT_TRUE(w.room->dangqian);
        EXPECT_EQ(w.room->dangqian->name(), c.marker);
        // Exactly one marker of that name may exist, so clearing must not leave a duplicate
        // behind.
        EXPECT_EQ(w.count_named(c.marker), 1);
        EXPECT_TRUE(near(w.room->dangqian->position(), w.anchor->position()));
        EXPECT_EQ(w.store->rshang_fen, 1244);
        EXPECT_EQ(w.room->shanghai_zonghe, 0);
        // Entering it again does nothing.
        combat::guaishuxing& p = w.player();
        // With no current room set, the guard for an already current room cannot be what refuses
        // the entry; the cleared room's type 0 has to do it.
        w.hub->changjing->dangqian_shengcheng = nullptr;
        platform::Contact contact;
        contact.other_object = &p.object();
        w.room->on_trigger_enter(contact);
        EXPECT_EQ(w.room->wancheng_bool, 2);
        EXPECT_EQ(w.hub->changjing->dangqian_shengcheng.get(), nullptr);
    }
}

TEST(Rooms, QuickClearTaskIsJudgedAtTheClearing) {
    for (float sealed_for : {90.0f, 90.1f}) {
        SCOPED_TRACE(sealed_for);
        RoomWorld w;
        // This test runs no frames before the clearing, so it fills in by hand the bounds box, the
        // task and the seal time.
        w.room->bounds_box = w.room->fangmen[4]->get_component<platform::BoxCollider>();
        w.room->dangqian_renwu = 5;
        // Backdates the seal instead of running the clock for 90 s.
        w.room->kaishi_chuguai_time = w.world.clock().now() - sealed_for;
        w.room->wancheng();
        // The limit is inclusive: exactly 90 s meets the task and 90.1 s does not.
        EXPECT_EQ(w.room->renwu_wancheng, sealed_for <= 90.0f);
    }
}

// A mutation room shows general75 whatever its grade here. Otherwise grades above 0 show
// general74, and at grade 0 a combat room shows general78 and a start room nothing.
TEST(Rooms, MarkersShownAtSetUp) {
    struct Case {
        int type, grade;
        const char* marker; // null: none
    };
    const Case cases[] = {{1, 0, "general78"}, {1, 1, "general74"}, {1, 2, "general74"},
                          {2, 0, "general75"}, {2, 2, "general75"}, {0, 0, nullptr},
                          {0, 1, "general74"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", grade " + std::to_string(c.grade));
        RoomWorld w(c.type, c.grade);
        // A type-0 room places the player when it starts; with one already in the world it need
        // not create one from a template.
        w.player();
        w.frames(1);
        w.until_ready();
        if (c.marker == nullptr) {
            EXPECT_FALSE(w.room->dangqian);
            continue;
        }
        ASSERT_TRUE(w.room->dangqian);
        EXPECT_EQ(w.room->dangqian->name(), c.marker);
        // Each marker replaced the one before it.
        EXPECT_EQ(w.count_named("general78") + w.count_named("general74") +
                      w.count_named("general75"),
                  1);
    }
}

// A live player is moved exactly to the bounds centre, while a newly created one appears 2 units
// above it.
TEST(Rooms, StartRoomPlacesThePlayerAtItsBoundsCentre) {
    for (bool has_player : {true, false}) {
        SCOPED_TRACE(has_player ? "moves the live player" : "creates the player");
        RoomWorld w(0, 0, {50, 0, 30});
        platform::Object& hero = w.world.create_template("Hero");
        // Disabled on the template, so the component's own behaviour does not run on the created
        // copy and disturb the position checked below.
        hero.add_component<combat::guaishuxing>().set_enabled(false);
        w.hub->npcyuzhiti = {&hero};
        platform::Object* p = has_player ? &w.player({0, 1, 0}).object() : nullptr;
        // Another room started first: the start room still becomes the current room.
        w.hub->changjing->shengcheng_guai.push_back(nullptr);
        w.hub->changjing->dangqian_shengcheng = nullptr;
        w.frames(1);
        // The null entry pushed above takes index 0, so this room gets number 1.
        EXPECT_EQ(w.room->fangjian_int, 1);
        EXPECT_EQ(w.hub->changjing->dangqian_shengcheng.get(), w.room);
        // Creating the player makes the follow camera track it, so the camera's target leads to
        // the new object.
        if (p == nullptr) p = w.paths->cine->follow.get();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(near(p->position(), has_player ? Vec3{50, 0, 30} : Vec3{50, 2, 30}));
        EXPECT_EQ(w.door_state(0), "kaimen");
    }
}

} // namespace

namespace {

// Floors are looked up under slot 10 and walls under slot 11. Both get a link back to the room,
// and the wall also hangs a lamp on its anchor.
TEST(Rooms, StartGivesFloorsAndWallsTheirRoomAndSetsThemUp) {
    RoomWorld w(0);
    w.player();
    platform::Object& floor = w.world.create_object("Floor", w.room->fangmen[10].get());
    auto& f = floor.add_component<dungeon::dimian_shuxing>();
    platform::Object& wall = w.world.create_object("Wall", w.room->fangmen[11].get());
    auto& wl = wall.add_component<dungeon::weiqiang_shuxing>();
    platform::Object& anchor = w.world.create_object("LampAnchor", &wall);
    wl.diandeng = {&anchor};
    // With a single lamp template in the hub, whichever one the wall picks must be this one.
    w.hub->diandeng = {&w.world.create_template("Lamp")};
    w.frames(1);
    ASSERT_EQ(w.room->dimianshuxing.size(), 1u);
    EXPECT_EQ(w.room->dimianshuxing[0].get(), &f);
    EXPECT_EQ(f.dangqian_shengchengguai.get(), w.room);
    EXPECT_EQ(wl.dangqian_shengchengguai.get(), w.room);
    // Stops the test when the count is wrong, since child(0) below needs a lamp to exist.
    ASSERT_EQ(anchor.child_count(), 1u); // the wall's lamp
    EXPECT_EQ(anchor.child(0).name(), "Lamp");
}

} // namespace
