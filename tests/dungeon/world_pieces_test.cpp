// The dungeon world pieces: the exit portal (time scale exactly 1, once), fall zones by side,
// floors dressed with pieces, traps and props, walls with traps and lamps (trap counts at
// level 5), and the spike trap that hits a unit once per attack.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/combat_fixture.h"
#include "combat/texie_shuxing.h"
#include "dungeon/DungeonTypes.h"
#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/diaoguai.h"
#include "dungeon/dimian_bianyuan.h"
#include "dungeon/dimian_shuxing.h"
#include "dungeon/screens_fixture.h"
#include "dungeon/tianjiangwu_shuxing.h"
#include "dungeon/weiqiang_shuxing.h"
#include "dungeon/xianjing_gongji.h"
#include "dungeon/xianjing_jianqiang_weizhi.h"
#include "dungeon/xianjing_shuxing.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace {

using combat::guaishuxing;
using combat_test::HubWorld;
using platform::Object;
using platform::Random;
using platform::Vec3;

// Builds a contact by hand, so the tests can call the trigger handlers directly and in a chosen
// order, without moving bodies or running physics.
platform::Contact contact_with(Object& o) {
    platform::Contact c;
    c.other_object = &o;
    c.other_collider = o.get_component<platform::Collider3D>();
    return c;
}

// A hub with the dressing lists the pieces read: floor pieces (the middle one with
// `middle_children` children), floor and wall traps, props and two lamps.
struct DressedHub : HubWorld {
    // `level` sets the range that trap counts are drawn from, and `middle_children` sets how many
    // slabs can carry a trap.
    explicit DressedHub(int level, int middle_children = 6) {
        hub->shezhi_cundang->guanka_int = level;
        Object& middle = world.create_template("Middle");
        for (int i = 0; i < middle_children; ++i) world.create_object("Slab", &middle);
        hub->dimian_zhong = {&middle};
        hub->dimian_zuo = {&world.create_template("SideA"), &world.create_template("SideB")};
        // Each side piece has exactly one slab. A floor with one middle piece and two sides
        // therefore offers middle_children + 2 places for traps, 8 by default, whichever sides are
        // drawn.
        for (Object* side : {hub->dimian_zuo[0].get(), hub->dimian_zuo[1].get()})
            world.create_object("Slab", side);
        // These two templates get the trap component so that their copies can be counted by
        // traps_under().
        for (int k : {65, 66}) {
            Object& trap = *hub->yibanyuzhiti[static_cast<std::size_t>(k)];
            trap.add_component<dungeon::xianjing_shuxing>();
        }
        for (const char* name : {"Crate", "Barrel", "Bones", "Urn"})
            hub->guai_ludi.push_back(&world.create_template(name));
        hub->diandeng = {&world.create_template("LampA"), &world.create_template("LampB")};
        // Type 1 is a room that gets dressed. Type 0 is a start room, which stays bare, so tests
        // for that case change this value afterwards.
        room->fangjian_leixing = 1;
    }

    // A floor with its three anchors and `own` more children of its own.
    dungeon::dimian_shuxing& floor(int own = 0) {
        // Child order matters to the tests: the anchors are children 0 to 2, and the floor's own
        // pieces follow from index 3.
        Object& f = world.create_object("Floor");
        auto& d = f.add_component<dungeon::dimian_shuxing>();
        for (int i = 0; i < 3; ++i) d.dimian_zhong.emplace_back(&world.create_object("Anchor", &f));
        for (int i = 0; i < own; ++i) {
            Object& piece = world.create_object("Piece", &f);
            // Renderer and collider start switched off and the decor below starts on, the opposite
            // of what a trap base ends up with, so that a changed piece can be told from an
            // untouched one.
            piece.add_component<platform::MeshRenderer>().set_enabled(false);
            piece.add_component<platform::BoxCollider>().set_enabled(false);
            world.create_object("Decor", &piece);
        }
        d.dangqian_shengchengguai = room;
        return d;
    }

    // A wall with `markers` trap markers and two lamp anchors.
    dungeon::weiqiang_shuxing& wall(int markers) {
        // Markers are added before the lamp anchors. The trap count is limited by the number of
        // markers, and the lamps use the anchors listed in `diandeng`.
        Object& w = world.create_object("Wall");
        auto& d = w.add_component<dungeon::weiqiang_shuxing>();
        for (int i = 0; i < markers; ++i)
            world.create_object("Marker", &w).add_component<dungeon::xianjing_jianqiang_weizhi>();
        for (int i = 0; i < 2; ++i) d.diandeng.emplace_back(&world.create_object("LampAnchor", &w));
        d.dangqian_shengchengguai = room;
        return d;
    }
};

// Counts by component rather than by object name, so it works alike for a whole floor, a wall, a
// single piece or a slab.
std::size_t traps_under(const Object& o) {
    return o.get_components_in_children<dungeon::xianjing_shuxing>().size();
}

// The portal needs three things at once: a time scale of exactly 1, the "Player" tag and a unit
// component. The refused rows break one of them at a time, so a failure points at the condition
// that was lost.
TEST(ExitPortal, WinsOnlyAtTimeScaleOneOnlyForThePlayerUnitAndOnce) {
    screens_test::ScreenWorld w;
    auto unit_object = [&](const char* name, const char* tag, bool with_unit) -> Object& {
        Object& o = w.world.create_object(name);
        o.set_tag(tag);
        o.add_component<platform::CapsuleCollider>();
        // The unit component is disabled, yet the player still wins below: the portal asks whether
        // the component is there, not whether it is enabled.
        if (with_unit) o.add_component<guaishuxing>().set_enabled(false);
        return o;
    };
    Object& player = unit_object("player", "Player", true);
    Object& tagged_only = unit_object("tagged", "Player", false);
    Object& monster = unit_object("monster", "Untagged", true);
    auto& portal = w.world.create_object("portal").add_component<dungeon::chuansongmen_shuxing>();
    Object& victory = w.screen(data::jiemian_kongzhi::kVictory);
    // Hidden by hand, so that seeing it active later can only come from the portal.
    victory.set_active(false);
    struct Case {
        Object* who;
        float scale;
    } refused[] = {{&player, 2}, {&player, 0}, {&player, 0.5f}, {&tagged_only, 1}, {&monster, 1}};
    for (const Case& c : refused) {
        w.world.clock().set_time_scale(c.scale);
        portal.on_trigger_stay(contact_with(*c.who));
        // A refused contact must not use the portal up. The same portal goes through all five
        // refusals and still has to work for the player afterwards.
        EXPECT_FALSE(portal.guanbi) << c.who->name() << " at scale " << c.scale;
        EXPECT_FALSE(victory.active_self());
    }
    // Back at speed 1 while standing in it: the level is won at once.
    w.world.clock().set_time_scale(1);
    portal.on_trigger_stay(contact_with(player));
    EXPECT_TRUE(portal.guanbi);
    EXPECT_TRUE(victory.active_self()) << "the victory panel";
    EXPECT_EQ(w.time_scale(), 0) << "the victory pauses";
    // Only once: back to speed 1 and still standing in it, nothing more happens.
    victory.set_active(false);
    // The victory left the time scale at 0, which alone would refuse the contact. Setting it back
    // to 1 makes `guanbi` the only thing that can stop a second win.
    w.world.clock().set_time_scale(1);
    portal.on_trigger_stay(contact_with(player));
    EXPECT_FALSE(victory.active_self());
    EXPECT_EQ(w.time_scale(), 1);
}

// The order of contacts matters: the pet goes first, because the monster's death leaves the
// animator in the flash state and would hide a wrong flash for the pet.
TEST(FallZone, RemovesPetsKillsMonstersAndLeavesThePlayer) {
    HubWorld w;
    auto& zone = w.world.create_object("zone").add_component<dungeon::diaoguai>();
    Object& camera = w.world.create_object("camera");
    auto& flash = camera.add_component<platform::Animator>();
    flash.controller.states = {{"idle", {}, 1}, {"texie_diaoxue", {}, 1}};
    auto& texie = camera.add_component<combat::texie_shuxing>();
    texie.animators = {&flash};
    w.hub->texie = &texie;
    guaishuxing& pet = w.bare_unit("pet", combat::kSidePet);
    guaishuxing& monster = w.bare_unit("monster", combat::kSideMonster);
    guaishuxing& player = w.bare_unit("player", combat::kSidePlayer);
    Object& bystander = w.world.create_object("crate");
    // The monster has to be in the room's live list beforehand, or the check that its death
    // empties the list would pass without proving anything.
    w.room->guaizong = {&monster.object()};
    // A handle reads as empty as soon as its object is destroyed, so the removal can be checked
    // right after the contact, without a world step.
    platform::Handle<Object> pet_object = &pet.object();
    zone.on_trigger_stay(contact_with(pet.object()));
    EXPECT_FALSE(pet_object) << "a pet is removed at once";
    EXPECT_FALSE(pet.siwang_bool) << "without a death";
    EXPECT_NE(flash.machine().current_state(), "texie_diaoxue") << "no hurt flash for a pet";
    zone.on_trigger_stay(contact_with(monster.object()));
    EXPECT_TRUE(monster.siwang_bool);
    EXPECT_TRUE(w.room->guaizong.empty()) << "the death leaves the room's live list";
    EXPECT_EQ(flash.machine().current_state(), "texie_diaoxue") << "the camera's hurt flash";
    zone.on_trigger_stay(contact_with(player.object()));
    // The crate has no unit component, so this contact checks that the zone copes with an object
    // that has no side.
    zone.on_trigger_stay(contact_with(bystander));
    EXPECT_FALSE(player.siwang_bool);
    EXPECT_FALSE(player.object().destroying());
}

// The count is drawn from 2 up to but not including the level, then limited to the candidates
// minus 1. At level 9 the range allows 2 to 8, but 8 candidates limit it to 7; with 2 candidates
// the limit of 1 even goes below the lower bound.
TEST(RoomFloor, TrapCountsByLevelAndCandidates) {
    struct Case {
        int level, middle_children, lo, hi;
    } cases[] = {
        {5, 6, 2, 4}, // [2, 5): 2 to 4 traps
        {1, 6, 2, 2}, // the empty range [2, 1) gives its lower bound
        {2, 6, 2, 2}, // [2, 2)
        {5, 0, 1, 1}, // candidates: the two side slabs, at most their number minus 1
        {9, 6, 2, 7}, // 8 candidates cap the count at 7
    };
    for (const Case& c : cases) {
        // Both start outside any possible count, so the first seed replaces them. Because the
        // smallest and largest counts are compared exactly, a range that is too narrow fails just
        // like one that is too wide.
        int lo = 100, hi = -1;
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            DressedHub w(c.level, c.middle_children);
            // The random source is shared by the whole process, so it is seeded again for each
            // floor; seeds 1 to 150 then give the same counts on each run.
            Random::shared().seed(seed);
            dungeon::dimian_shuxing& f = w.floor();
            f.chushihua();
            const int n = static_cast<int>(traps_under(f.object()));
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
        EXPECT_EQ(lo, c.lo) << "level " << c.level << ", " << c.middle_children << " slabs";
        EXPECT_EQ(hi, c.hi) << "level " << c.level << ", " << c.middle_children << " slabs";
    }
}

TEST(RoomFloor, DressesPiecesAndTrapBasesButLeavesStartRoomsAlone) {
    DressedHub w(5);
    dungeon::dimian_shuxing& start_floor = w.floor();
    // The room becomes a start room after the floor was built, which works because the floor holds
    // the room itself and its type is looked at in chushihua().
    w.room->fangjian_leixing = 0;
    start_floor.chushihua();
    for (const auto& a : start_floor.dimian_zhong) EXPECT_EQ(a->child_count(), 0u);
    EXPECT_EQ(traps_under(start_floor.object()), 0u);

    w.room->fangjian_leixing = 1;
    // Pieces (middle 0, sides 0 and 1), 4 traps, candidates 3, 4, 5 and 1, no prop swap.
    Random::shared().force_ints({0, 0, 1, 4, 3, 4, 5, 1, 1});
    // The three own pieces are candidates 0 to 2 and the middle piece's slabs begin at 3. The
    // forced picks 3, 4 and 5 therefore land on slabs 0 to 2, and pick 1 lands on the second own
    // piece, which is child 4 of the floor.
    dungeon::dimian_shuxing& f = w.floor(3);
    f.chushihua();
    // Forced values live in the shared random source, so any left over would leak into later draws
    // and tests.
    Random::shared().clear_forced();
    EXPECT_EQ(f.dimian_zhong[0]->child(0).name(), "Middle");
    EXPECT_EQ(f.dimian_zhong[1]->child(0).name(), "SideA");
    EXPECT_EQ(f.dimian_zhong[2]->child(0).name(), "SideB");
    const auto traps = f.object().get_components_in_children<dungeon::xianjing_shuxing>();
    // Stops the test on a wrong count, since the checks that follow assume the four forced picks.
    ASSERT_EQ(traps.size(), 4u);
    for (auto* t : traps) EXPECT_EQ(t->dangqian_shengchengguai.get(), w.room);
    // Candidates: the floor's own pieces (children 3 to 5), then the middle piece's slabs.
    for (std::size_t i = 3; i < 6; ++i) {
        Object& piece = f.object().child(i);
        // Child 4 is the one own piece that was picked: it gets the trap, and its renderer and
        // collider are switched on. Its neighbours 3 and 5 must stay as they were built.
        const bool base = i == 4;
        EXPECT_EQ(traps_under(piece), base ? 1u : 0u) << "piece " << i;
        EXPECT_EQ(piece.get_component<platform::MeshRenderer>()->enabled(), base);
        EXPECT_EQ(piece.get_component<platform::BoxCollider>()->enabled(), base);
        EXPECT_EQ(piece.find_child("Decor")->active_self(), !base) << "a base's children go dark";
    }
    const Object& middle = f.dimian_zhong[0]->child(0);
    for (std::size_t i = 0; i < middle.child_count(); ++i)
        EXPECT_EQ(traps_under(middle.child(i)), i < 3 ? 1u : 0u) << "slab " << i;
}

// The anchors at children 0 to 2 cannot be drawn, so a floor with n children offers n - 3 to swap.
// With 6 children that cuts the five props to 3, with 3 children nothing is left to swap, and with
// 20 all five fit.
TEST(RoomFloor, PropSwapTakesNoMoreChildrenThanItCanDraw) {
    struct Case {
        int children, swaps;
    } cases[] = {{6, 3}, {3, 0}, {20, 5}};
    for (const Case& c : cases) {
        DressedHub w(5);
        dungeon::dimian_shuxing& f = w.floor(c.children - 3);
        // Swap drawn, 5 props, then child indices from 3 up (repeats are drawn again).
        Random::shared().force_ints({0, 0, 3, 3, 4, 5, 6, 7, 8});
        // Called directly instead of through chushihua(), so no draws for pieces or traps come
        // before the swap draw and the forced list starts with it.
        f.diban_zhizao();
        Random::shared().clear_forced();
        // Props are recognised by name, as a copy carries the name of its template.
        std::size_t props = 0;
        for (Object* child : f.object().children())
            for (const auto& p : w.hub->guai_ludi) props += child->name() == p->name() ? 1 : 0;
        EXPECT_EQ(props, static_cast<std::size_t>(c.swaps)) << c.children << " children";
        // The total must stay the same, because each prop takes the place of the child it
        // replaces.
        EXPECT_EQ(f.object().child_count(), static_cast<std::size_t>(c.children));
    }
}

// In the last row the value 2 comes up twice as a pick. The repeat does not use up one of the
// three swaps, so children 2, 3 and 8 are all taken.
TEST(FloorEdge, PlacesItsPieceAndSometimesSwapsUpToThreeChildrenForProps) {
    struct Case {
        std::vector<std::int32_t> draws;
        std::vector<std::size_t> swapped; // child indices taken, in choosing order
    } cases[] = {
        {{0, 5}, {}},                                             // 5 of 18: no swap
        {{0, 0, 0, 4, 0, 0}, {4}},                                // limit 1: one child
        {{0, 0, 13, 2, 13, 2, 13, 3, 13, 8, 0, 1, 2}, {2, 3, 8}}, // limit 3, a repeat drawn again
    };
    for (const Case& c : cases) {
        DressedHub w(5);
        w.hub->dimian_bianyuan = {&w.world.create_template("EdgePiece")};
        Object& edge = w.world.create_object("Edge");
        Object& anchor = w.world.create_object("Anchor", &edge);
        // Counting starts at 1 because the anchor is already child 0, so "Spot4" is child 4. The
        // spots get different positions, which lets a prop be matched to the child it replaced.
        for (int i = 1; i < 10; ++i) {
            Object& spot = w.world.create_object("Spot" + std::to_string(i), &edge);
            spot.set_local_position({static_cast<float>(i), 0, 1});
        }
        edge.add_component<dungeon::dimian_bianyuan>().gameObjects = {&anchor};
        std::vector<Vec3> spots;
        // Positions are read before the step, because the swapped children no longer exist after
        // it.
        for (std::size_t i : c.swapped) spots.push_back(edge.child(i).position());
        for (std::int32_t d : c.draws) Random::shared().force_ints({d}); // piece, swap, then picks
        // The edge does its work when the world starts it, so the forced values have to be queued
        // before this step.
        w.world.step(0.02f);
        Random::shared().clear_forced();
        ASSERT_EQ(anchor.child_count(), 1u);
        EXPECT_EQ(anchor.child(0).name(), "EdgePiece");
        EXPECT_EQ(anchor.child(0).local_position(), (Vec3{-30, 0, 4}));
        // The swapped children are gone; props stand where they were, children of the edge.
        EXPECT_EQ(edge.child_count(), 10u);
        // Collected by position and compared without regard to order, since new props need not sit
        // at the child index of what they replaced.
        std::vector<Vec3> props;
        for (Object* child : edge.children())
            for (const auto& p : w.hub->guai_ludi)
                if (child->name() == p->name()) props.push_back(child->position());
        ASSERT_EQ(props.size(), spots.size());
        for (const Vec3& at : spots)
            EXPECT_NE(std::find(props.begin(), props.end(), at), props.end());
    }
}

// With 20 markers the limit of 19 is out of reach, so the room's range decides the count. With 4
// markers the grade 2 range of 1 to 9 is cut to 3.
TEST(RoomWall, TrapCountsAtLevelFiveAndLampsOnEveryAnchor) {
    struct Case {
        int level, type, grade, markers, lo, hi;
    } cases[] = {
        {5, 1, 2, 20, 1, 9}, // grade 2: [1, 10)
        {5, 1, 1, 20, 1, 4}, // other grades: [1, 5)
        {5, 2, 0, 20, 1, 4}, // a mutation room too
        {5, 1, 2, 4, 1, 3},  // at most the markers minus 1
        {1, 1, 0, 20, 1, 1}, // the empty range [1, 1)
        {5, 0, 2, 20, 0, 0}, // a start room's wall has no traps
    };
    for (const Case& c : cases) {
        int lo = 100, hi = -1;
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            DressedHub w(c.level);
            // Type and grade belong to the room, and have to be set before chushihua() draws the
            // traps.
            w.room->fangjian_leixing = c.type;
            w.room->fangjian_tubian_leixing = c.grade;
            Random::shared().seed(seed);
            dungeon::weiqiang_shuxing& wall = w.wall(c.markers);
            wall.chushihua();
            const int n = static_cast<int>(traps_under(wall.object()));
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // This loop also runs for the start room row, so lamps go up there too, although such
            // a wall gets no traps.
            for (const auto& anchor : wall.diandeng) {
                // Stops here if the lamp is missing or doubled, because the next checks read child
                // 0.
                ASSERT_EQ(anchor->child_count(), 1u);
                EXPECT_EQ(anchor->child(0).local_position(), (Vec3{0, 8.4f, 0.6f}));
                EXPECT_EQ(anchor->child(0).name(), wall.diandeng[0]->child(0).name())
                    << "one lamp template for the whole wall";
            }
        }
        EXPECT_EQ(lo, c.lo) << "level " << c.level << ", grade " << c.grade;
        EXPECT_EQ(hi, c.hi) << "level " << c.level << ", grade " << c.grade;
    }
}

// The trap has two parts that work together: the body starts an attack and ends it, and the hit
// box deals the damage, remembering in the body's `list` whom it has already hit.
TEST(SpikeTrap, HitsAUnitOncePerAttack) {
    HubWorld w;
    w.set_skill(283, {{6, 7}});
    Object& trap = w.world.create_object("trap");
    auto& animator = trap.add_component<platform::Animator>();
    animator.controller.states = {{"idle", {}, 1}, {"jianqiang_gongji", {}, 1}};
    auto& body = trap.add_component<dungeon::xianjing_shuxing>();
    Object& spikes = w.world.create_object("spikes", &trap);
    spikes.add_component<platform::BoxCollider>().is_trigger = true;
    auto& hitbox = spikes.add_component<dungeon::xianjing_gongji>();
    guaishuxing& player = w.bare_unit("player", combat::kSidePlayer);
    player.object().set_tag("Player");
    player.object().set_position({3, 0, 4});
    player.object().add_component<platform::CapsuleCollider>();
    // Both life values start at 100, so the expected results can be read off directly: one hit of
    // 7 leaves 93 and a second leaves 86.
    player.yuanshi_shengmingzhi = player.dangqian_shengmingzhi = 100;
    guaishuxing& monster = w.bare_unit("monster", combat::kSideMonster);
    w.world.step(0.02f); // starts: the body takes its animator, the hit box its body
    ASSERT_EQ(hitbox.xianjing.get(), &body);

    // The monster is tried first, while no attack is running; after the player's contact the flag
    // would be set anyway and the check would prove nothing.
    body.on_trigger_stay(contact_with(monster.object()));
    EXPECT_FALSE(body.gongji_zhong) << "only the player sets a trap off";
    body.on_trigger_stay(contact_with(player.object()));
    EXPECT_TRUE(body.gongji_zhong);
    EXPECT_EQ(animator.machine().current_state(), "jianqiang_gongji");
    // Fixes the random draws made during the hits, so the damage can be compared as an exact
    // number.
    Random::shared().force_ints({100, 100, 100});
    hitbox.on_trigger_enter(contact_with(player.object()));
    hitbox.on_trigger_enter(contact_with(player.object()));
    EXPECT_FLOAT_EQ(player.dangqian_shengmingzhi, 93) << "hit once during one attack";
    hitbox.on_trigger_enter(contact_with(monster.object()));
    // Ending the attack clears both the flag and the list. If the list kept its entries, a unit
    // hit once would be spared by all later attacks.
    body.gongjizhong_jieshu();
    EXPECT_FALSE(body.gongji_zhong);
    EXPECT_TRUE(body.list.empty());
    // The body is not set off again before this contact, so the emptied list is enough for the hit
    // box to strike the same unit again.
    hitbox.on_trigger_enter(contact_with(player.object()));
    EXPECT_FLOAT_EQ(player.dangqian_shengmingzhi, 86) << "the next attack hits again";
    Random::shared().clear_forced();
}

TEST(WorldPieces, SceneDataCanNameEveryPieceAndAFallingPickUpTakesItsRectangle) {
    platform::TypeRegistry& r = platform::TypeRegistry::global();
    // Has to run before the lookups, which find a type only by its registered name.
    dungeon::register_dungeon_types(r);
    for (const char* name :
         {"chuansongmen_shuxing", "diaoguai", "dimian_shuxing", "dimian_bianyuan",
          "weiqiang_shuxing", "xianjing_jianqiang_weizhi", "xianjing_shuxing", "xianjing_gongji",
          "dimian_zuo_shuxing", "lubiao", "kaiguan_shuxing", "tianjiangwu_shuxing",
          "xinshou_shuxing", "xinchangjing"})
        EXPECT_NE(r.find(name), nullptr) << name;
    // The call that ends a spike attack must also be reachable by name, not only as a method as in
    // the spike trap test.
    EXPECT_TRUE(r.has_operation("xianjing_shuxing", "gongjizhong_jieshu"));
    platform::World world;
    Object& o = world.create_object("pickup");
    auto& rect = o.add_component<platform::RectTransform>();
    auto& pickup = o.add_component<dungeon::tianjiangwu_shuxing>();
    // The pick-up finds the rectangle on its own object when it starts, so the step comes before
    // the check.
    world.step(0.02f);
    EXPECT_EQ(pickup.rect.get(), &rect);
    // Nothing here sets this value, so 1 is what a pick-up has when no scene data gives another.
    EXPECT_EQ(pickup.tianjiangwu_leixing, 1);
}

} // namespace
