// Scene files: reading every field kind, references, load order, replacing, errors.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core_test_support.h"
#include "platform/core/Dump.h"
#include "platform/core/SceneError.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// Writes small JSON scenes into a temporary directory, loads them into a World and checks the
// objects, fields, references and hook order that come out. Probe and Slot supply the fields to
// fill, while Recorder and Finder write their hooks to the shared journal, so order can be
// compared as a list of strings. The fixture registers these types and sets the scene directory
// before a test writes and loads its files. The tests go from a complete file and its write-back,
// through replacing a scene, to files that must be refused while the running scene stays.
struct Slot {
    int count = 0;
    Handle<Object> where;
    // The names given here are the keys of the JSON record, and they return in error paths such as
    // Probe.slots[1].count.
    void reflect(Visitor& v) {
        visit(v, "count", count);
        visit(v, "where", where);
    }
};

// Scene files hold the number of the enumerator, not its name: "mode": 2 reads back as Mode::C, so
// reordering these changes what a file means.
enum class Mode { A, B, C };

// The scalar defaults differ from the values in kFullScene, so a field that the reader skipped
// fails its check instead of passing by luck.
class Probe : public Component {
    PLATFORM_COMPONENT(Probe)
public:
    bool flag = false;
    std::int32_t i = 0;
    // The file gives 5000000000, which does not fit in 32 bits, so a detour through a narrower
    // integer would show.
    std::int64_t big = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Vec2 v2;
    Vec3 v3;
    Quat q;
    Color col;
    Mode mode = Mode::A;
    AssetRef clip;
    Handle<Object> obj;
    // The file may name an object here; the handle then takes the Recorder on that object. An
    // object without one is refused, as the "wrong ref kind" case shows.
    Handle<Recorder> rec;
    Handle<Object> tpl;
    std::vector<Handle<Object>> doors;
    std::vector<float> weights;
    Slot slot;
    std::vector<Slot> slots;
    // A key under "fields" must match a name visited here, or the load fails with "no such field".
    // Renaming one means changing the scene texts and the expected error paths below too.
    void reflect(Visitor& v) override {
        visit(v, "flag", flag);
        visit(v, "i", i);
        visit(v, "big", big);
        visit(v, "f", f);
        visit(v, "d", d);
        visit(v, "s", s);
        visit(v, "v2", v2);
        visit(v, "v3", v3);
        visit(v, "q", q);
        visit(v, "col", col);
        visit(v, "mode", mode);
        visit(v, "clip", clip);
        visit(v, "obj", obj);
        visit(v, "rec", rec);
        visit(v, "tpl", tpl);
        visit(v, "doors", doors);
        visit(v, "weights", weights);
        visit(v, "slot", slot);
        visit(v, "slots", slots);
    }
};

/// Finds an object by name at its created hook, to show that the whole file exists by then.
class Finder : public Component {
    PLATFORM_COMPONENT(Finder)
public:
    std::string want;
    bool found = false;
    void reflect(Visitor& v) override { visit(v, "want", want); }
    // The search runs inside the hook itself. In the "order" scene the wanted object comes last in
    // the file and this one first, so it is found only if all objects are built before the first
    // hook runs.
    void on_created() override {
        found = world().find(want) != nullptr;
        journal().push_back("finder:created");
    }
    void start() override { journal().push_back("finder:start"); }
};

/// Ticks in a routine, to show routines of kept objects survive loads.
class Ticker : public Component {
    PLATFORM_COMPONENT(Ticker)
public:
    int ticks = 0;
    // The wait comes before the increment, so ticks counts resumptions and not the first run up to
    // the wait. The loop has no end of its own; a count that still grows after a load means the
    // routine is still being resumed.
    Routine run() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
    void start() override { start_routine(run()); }
};

// GoogleTest makes a new fixture for each test, so the World starts empty each time. The journal
// and the type registry belong to the whole process and carry over, which is why SetUp has to deal
// with both.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests read the journal by index, such as journal()[3]; entries left by an earlier test
        // would shift those positions.
        journal().clear();
        auto& reg = TypeRegistry::global();
        // The registry is global and SetUp runs before each test, so add has to accept a type that
        // it already holds.
        reg.add<Probe>();
        reg.add<Recorder>();
        reg.add<Finder>();
        reg.add<Ticker>();
        // The test's name is part of the path, so tests of this fixture running at once in
        // separate processes do not overwrite or delete each other's files.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("vandrel_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream does not create directories, so this must come before the first write().
        std::filesystem::create_directories(dir_);
        world.set_scene_directory(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load that follows. An existing file of that name is replaced, which lets the error loops
    // reuse one name for each case.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }
    // Must build the path just as the world does from its scene directory, because
    // SceneError::file() is compared with it as exact text.
    std::string file(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

    std::filesystem::path dir_;
    World world;
};

// References here point in each direction: the hub's Probe names door1 and door2, which come later
// in the text, slot.where names the hub itself, and tpl names a template. Ids can therefore be
// resolved only once the objects exist. Some values are left short on purpose: the colour has
// three numbers, two lists contain null, and each record in "slots" gives just one of its two
// members.
const char* kFullScene = R"({
  "format": 1,
  "layers": {"ignore": [[6, 7], [12, 12]]},
  "templates": [
    {"id": "bullet", "name": "Bullet", "components": [{"type": "Recorder", "fields": {"label": "t"}}]}
  ],
  "objects": [
    {"id": "hub", "name": "Hub", "tag": "Player", "layer": 12, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [2, 2, 2],
     "components": [
       {"type": "Probe", "fields": {
          "flag": true, "i": -7, "big": 5000000000, "f": 0.25, "d": 1.5, "s": "hello",
          "v2": [1, 2], "v3": [1, 2, 3], "q": [0, 0, 0, 1], "col": [1, 0, 0], "mode": 2,
          "clip": "clips/run.clip", "obj": "door2", "rec": "door1", "tpl": "bullet",
          "doors": ["door1", null, "door2"], "weights": [0.5, null, 2],
          "slot": {"count": 3, "where": "hub"},
          "slots": [{"count": 1}, {"where": "door2"}]
       }},
       {"type": "Recorder", "id": "hubrec", "enabled": false}
     ],
     "children": [
       {"id": "door1", "name": "Door1", "components": [{"type": "Recorder"}]},
       {"id": "door2", "name": "Door2", "active": false}
     ]}
  ]
})";

TEST_F(Scenes, ReadsEveryFieldKindAndReference) {
    write("full", kFullScene);
    world.load_scene_now("full");
    EXPECT_EQ(world.scene_name(), "full");
    Object* hub = world.find("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->tag(), "Player");
    EXPECT_EQ(hub->layer(), 12);
    EXPECT_EQ(hub->local_position(), Vec3(1, 2, 3));
    // Compared by angle with a tolerance, since turning three angles into a quaternion rounds.
    EXPECT_LT(angle_between(hub->local_rotation(), Quat::euler(0, 90, 0)), 0.1f);
    EXPECT_EQ(hub->local_scale(), Vec3(2, 2, 2));
    ASSERT_EQ(hub->child_count(), 2u);
    // Children keep the order of the file, so index 0 is Door1 and index 1 is Door2.
    Object& door1 = hub->child(0);
    Object& door2 = hub->child(1);
    EXPECT_FALSE(door2.active_self());

    auto* p = hub->get_component<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->i, -7);
    EXPECT_EQ(p->big, 5000000000LL);
    EXPECT_EQ(p->f, 0.25f);
    EXPECT_EQ(p->d, 1.5);
    EXPECT_EQ(p->s, "hello");
    EXPECT_EQ(p->v2, Vec2(1, 2));
    EXPECT_EQ(p->v3, Vec3(1, 2, 3));
    EXPECT_EQ(p->q, Quat::identity());
    // Three numbers are enough for a colour; the fourth part becomes 1.
    EXPECT_EQ(p->col, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p->mode, Mode::C);
    EXPECT_EQ(p->clip.path, "clips/run.clip");
    EXPECT_EQ(p->obj.get(), &door2);
    EXPECT_EQ(p->rec.get(), door1.get_component<Recorder>())
        << "an object id fills a component reference";
    // An ASSERT, because the next lines go through the handle and an empty one would crash the
    // test instead of failing it.
    ASSERT_TRUE(p->tpl);
    EXPECT_TRUE(p->tpl->is_template());
    EXPECT_EQ(p->tpl->get_component<Recorder>()->label, "t");
    ASSERT_EQ(p->doors.size(), 3u);
    EXPECT_EQ(p->doors[0].get(), &door1);
    EXPECT_FALSE(p->doors[1]) << "an empty slot keeps its index";
    EXPECT_EQ(p->doors[2].get(), &door2);
    // A null in a list of numbers reads as 0 and keeps its place: [0.5, null, 2] gives three
    // entries, not two.
    EXPECT_EQ(p->weights, (std::vector<float>{0.5f, 0, 2}));
    EXPECT_EQ(p->slot.count, 3);
    EXPECT_EQ(p->slot.where.get(), hub);
    ASSERT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->slots[0].count, 1);
    EXPECT_EQ(p->slots[1].where.get(), &door2);
    EXPECT_FALSE(hub->get_components<Recorder>()[0]->enabled());

    // A pair listed once works both ways, so [6, 7] also stops 7 against 6. The pair [12, 12]
    // stops layer 12 against itself only, and 12 against 13 still collides.
    EXPECT_FALSE(world.layers().collides(6, 7));
    EXPECT_FALSE(world.layers().collides(7, 6));
    EXPECT_FALSE(world.layers().collides(12, 12));
    EXPECT_TRUE(world.layers().collides(12, 13));
    // Layer n is bit n of the mask, so layer 7 is tested with 1u << 7, which is 128.
    EXPECT_EQ(world.layers().mask_for(6) & (1u << 7), 0u);

    std::string dump = dump_tree(*hub);
    // The dump names a reference by its target: an object by name, a component as object.type, and
    // an empty one as "none".
    EXPECT_NE(dump.find("Hub [tag=Player layer=12 active]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("obj = -> Door2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("rec = -> Door1.Recorder"), std::string::npos) << dump;
    EXPECT_NE(dump.find("[1] = none"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Door2 [tag=Untagged layer=0 inactive]"), std::string::npos) << dump;
}

TEST_F(Scenes, AWrittenSceneReadsBackTheSame) {
    write("full", kFullScene);
    world.load_scene_now("full");
    Object* hub = world.find("Hub");
    ASSERT_NE(hub, nullptr);
    auto* p = hub->get_component<Probe>();
    p->f = 0.1f; // a real with no exact decimal form
    p->q = Quat::euler(10, 20, 30);
    // The template has to be listed beside the hub. Left out, Probe.tpl would point outside what
    // is written and be saved as null.
    SceneContent content{{hub}, {p->tpl.get()}, &world.layers()};
    save_scene_file(file("saved"), content);

    // A second world, so no lookup can be answered by objects of the first, while hub and p stay
    // alive for the comparison.
    World again;
    again.set_scene_directory(dir_.string());
    again.load_scene_now("saved");
    Object* hub2 = again.find("Hub");
    ASSERT_NE(hub2, nullptr);
    EXPECT_EQ(dump_tree(*hub2), dump_tree(*hub));
    auto* p2 = hub2->get_component<Probe>();
    // The dump is text, where two close numbers could look alike, so the real and the quaternion
    // are also compared as values. Both must come back exactly, without a tolerance.
    EXPECT_EQ(p2->f, 0.1f);
    EXPECT_EQ(p2->q, p->q);
    EXPECT_EQ(p2->rec.get(), hub2->child(0).get_component<Recorder>());
    ASSERT_TRUE(p2->tpl);
    EXPECT_TRUE(p2->tpl->is_template());
    EXPECT_EQ(dump_tree(*p2->tpl), dump_tree(*p->tpl));
    EXPECT_FALSE(again.layers().collides(6, 7));
    EXPECT_TRUE(again.layers().collides(6, 8));

    // A reference out of what is written becomes null, with a warning naming the field.
    LogCapture log;
    // Only the given root and what lies below it is written. Door1 carries just a Recorder, so the
    // hub's Probe must not appear in the text.
    std::string text = write_scene(SceneContent{{&hub->child(0)}, {}, nullptr});
    EXPECT_EQ(text.find("Probe"), std::string::npos);
    std::string probe_only = write_scene(SceneContent{{}, {p->tpl.get()}, nullptr});
    EXPECT_NE(probe_only.find("\"templates\""), std::string::npos);
    Object& lone = world.create_object("Lone");
    // The hub is alive but is not among the roots passed to the writer, and that is what makes
    // this reference point outside.
    lone.add_component<Probe>().obj = hub;
    write_scene(SceneContent{{&lone}, {}, nullptr});
    EXPECT_TRUE(log.contains("object 'Lone': field 'Probe.obj' points outside what is written"));
}

TEST_F(Scenes, AllCreatedHooksRunBeforeAnyStartAndStartsComeNextFrame) {
    write("order", R"({"objects": [
      {"name": "First", "components": [{"type": "Finder", "fields": {"want": "Last"}}]},
      {"name": "Off", "active": false, "components": [{"type": "Recorder", "fields": {"label": "off"}}]},
      {"name": "Last", "components": [{"type": "Recorder", "fields": {"label": "last"}}]}
    ]})");
    world.load_scene_now("order");
    EXPECT_TRUE(world.find("First")->get_component<Finder>()->found);
    // "Off" is inactive and leaves no entry, not even "created". The other two follow file order,
    // and no "start" appears, because the load alone does not run it.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"finder:created", "last:created", "last:enabled"}));
    // Three entries exist by now, so the starts land at indexes 3 and 4; whatever the frame adds
    // after them is not checked.
    world.step(0.1f);
    EXPECT_EQ(journal()[3], "finder:start");
    EXPECT_EQ(journal()[4], "last:start");
}

TEST_F(Scenes, LoadReplacesTheSceneButKeptObjectsTheirRoutinesAndTheTimeScaleSurvive) {
    write("one", R"({"objects": [
      {"name": "Hub", "kept": true, "children": [{"name": "Under"}],
       "components": [{"type": "Ticker"}]},
      {"name": "Level1"}
    ]})");
    write(
        "two",
        R"({"objects": [{"name": "Level2", "components": [{"type": "Recorder", "fields": {"label": "two"}}]}]})");
    Handle<Object> kept_template(&world.create_template("Shot"));
    world.load_scene_now("one");
    // A handle, not a pointer: it can be asked later whether the object still exists, which a raw
    // pointer cannot tell.
    Handle<Object> level1(world.find("Level1"));
    // The routine begins in start(), which needs a frame, so the steps come before the count is
    // taken.
    world.step(0.1f);
    world.step(0.1f);
    auto* ticker = world.find("Hub")->get_component<Ticker>();
    int before = ticker->ticks;
    world.clock().set_time_scale(0.5f);

    // Only asks for the load; the scene changes at the end of the next step. The checks before and
    // after that step depend on this.
    world.load_scene("two");
    EXPECT_TRUE(level1) << "a deferred load waits for the end of the frame";
    world.step(0.1f);
    EXPECT_FALSE(level1) << "references into the old scene read empty";
    EXPECT_EQ(world.scene_name(), "two");
    EXPECT_NE(world.find("Level2"), nullptr);
    EXPECT_EQ(core_test::entries_with("two:"),
              (std::vector<std::string>{"two:created", "two:enabled"}))
        << "the new scene starts next frame";
    EXPECT_TRUE(kept_template) << "templates survive loads";
    ASSERT_NE(world.find("Hub"), nullptr);
    EXPECT_NE(world.find("Under"), nullptr);
    world.step(0.1f);
    EXPECT_EQ(core_test::entries_with("two:start").size(), 1u);
    // The raw pointer is still good only because Hub is kept; the ASSERT on finding Hub above
    // stops the test before a stale one could be read.
    EXPECT_GT(ticker->ticks, before);
    EXPECT_EQ(world.clock().time_scale(), 0.5f);
    // Hub and Level2 are the two roots. Under is a child of Hub, and the template is not counted.
    EXPECT_EQ(world.roots().size(), 2u);
}

// The file lists its object under "objects" like any scene, yet load_templates turns it into a
// template. It joins no roots and its Recorder gets no hooks, hence the empty journal.
TEST_F(Scenes, TemplateFileGivesTemplatesOnly) {
    write("bullets", R"({"objects": [{"name": "Shot", "components": [{"type": "Recorder"}]}]})");
    auto tpls = world.load_templates("bullets");
    ASSERT_EQ(tpls.size(), 1u);
    EXPECT_TRUE(tpls[0]->is_template());
    EXPECT_EQ(world.roots().size(), 0u);
    EXPECT_TRUE(journal().empty());
}

struct BadCase {
    const char* what;
    const char* text;
    const char* object; // expected object path in the error ("" for a file-level error)
    // A path from the component type down to the value, such as Probe.slot.cnt, or the bare key
    // when the object record itself is wrong, such as layer.
    const char* field;
    const char* message_part;
};

TEST_F(Scenes, BadFilesGiveSceneErrorsNamingFileObjectAndField) {
    // Several numbers sit just beyond a type. 1e39 exceeds the largest 32-bit real, about 3.4e38.
    // 4294967296 is 2^32 and would wrap to 0, a valid layer, if it were cut to 32 bits before the
    // range check. 1e400 exceeds even a double, so the JSON itself is refused and the error names
    // no object.
    const BadCase cases[] = {
        {"damaged", R"({"objects": [ {"name": "A" )", "", "", "not valid JSON"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A",
         "Nope", "unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B",
           "components": [{"type": "Probe", "fields": {"fleg": true}}]}]}]})",
         "A/B", "Probe.fleg", "no such field"},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"i": "x"}}]}]})",
         "A", "Probe.i", "expected an integer, found a text"},
        {"real for int",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"i": 1.5}}]}]})",
         "A", "Probe.i", "expected an integer"},
        {"nested wrong", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
           "fields": {"slots": [{"count": 1}, {"count": true}]}}]}]})",
         "A", "Probe.slots[1].count", "expected an integer"},
        {"nested unknown", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
           "fields": {"slot": {"cnt": 1}}}]}]})",
         "A", "Probe.slot.cnt", "no such field"},
        {"missing id",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"obj": "zz"}}]}]})",
         "A", "Probe.obj", "no object or component has the id 'zz'"},
        {"wrong ref kind", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Probe",
           "fields": {"rec": "a"}}]}]})",
         "A", "Probe.rec", "is not Recorder"},
        {"real too large",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"f": 1e39}}]}]})",
         "A", "Probe.f", "32-bit real range"},
        {"vector too large",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"v3": [1, 2e40, 3]}}]}]})",
         "A", "Probe.v3", "expected a list of 3 numbers"},
        {"layer pair too large", R"({"layers": {"ignore": [[4294967296, 1]]}, "objects": []})", "",
         "layers.ignore", "0 to 31"},
        {"vector size",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"v3": [1, 2]}}]}]})",
         "A", "Probe.v3", "expected a list of 3 numbers"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", "A", "layer", "0 to 31"},
        {"object typo", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "A", "positon",
         "no such object member"},
        {"duplicate id", R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})",
         "B", "id", "used twice"},
        {"kept child", R"({"objects": [{"name": "A", "children": [{"name": "B", "kept": true}]}]})",
         "A/B", "kept", "only a root"},
        {"not a record", R"([1, 2])", "", "", "must be a record"},
        {"other format", R"({"format": 2, "objects": [{"name": "A"}]})", "", "format",
         "format 2 is not read here"},
        {"number beyond the double range",
         R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "", "", "not valid JSON"},
    };
    // Loaded first so that each failure has a running scene to leave untouched.
    write("good", R"({"objects": [{"name": "Alive"}]})");
    world.load_scene_now("good");
    for (const BadCase& c : cases) {
        write("bad", c.text);
        try {
            world.load_scene_now("bad");
            // Reached only when the load did not throw. ADD_FAILURE lets the loop go on, so one
            // run reports each failing case.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), file("bad")) << c.what;
            EXPECT_EQ(e.object(), c.object) << c.what << ": " << e.what();
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(file("bad")), std::string::npos) << c.what;
        }
        EXPECT_NE(world.find("Alive"), nullptr) << c.what << ": the running scene stays";
        // Objects built before the error was found would show up as extra roots next to Alive.
        EXPECT_EQ(world.roots().size(), 1u) << c.what << ": nothing of the bad file is left";
    }
    EXPECT_THROW(world.load_scene_now("missing"), SceneError);
}

TEST_F(Scenes, NestingBeyondTheLimitIsRefusedBeforeAnythingIsBuilt) {
    // Each step opens a record and a list, so it adds two levels of nesting. Depth 1 gives
    // {"objects": [{"name": "N", "children": []}]}.
    auto nested_children = [](int depth) {
        std::string s = R"({"objects": [)";
        for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
        for (int i = 0; i < depth; ++i) s += "]}";
        return s + "]}";
    };
    // Six brackets are already open around the value, so a depth of 253 makes 259 levels, just
    // over the limit of 256. A list is also the wrong type for "s"; the nesting error has to win.
    auto deep_value = [](int depth) {
        return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"s": )" +
               std::string(depth, '[') + std::string(depth, ']') + "}}]}]}";
    };
    const std::pair<const char*, std::string> bad[] = {
        {"15,000 nested children", nested_children(15000)},
        {"100,000 nested lists in a field", deep_value(100000)},
        {"100,000 nested lists as the format",
         R"({"format": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"just past the limit", deep_value(253)},
    };
    write("good", R"({"objects": [{"name": "Alive"}]})");
    world.load_scene_now("good");
    for (const auto& [what, text] : bad) {
        write("deep", text);
        try {
            world.load_scene_now("deep");
            ADD_FAILURE() << what << ": no error";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.file(), file("deep")) << what;
            EXPECT_NE(std::string(e.what()).find("more than 256 levels"), std::string::npos)
                << what << ": " << e.what();
        }
        EXPECT_NE(world.find("Alive"), nullptr) << what;
    }
    // Brackets inside texts do not count, and a deep hierarchy within the limit loads.
    write("deep", R"({"objects": [{"name": ")" + std::string(1000, '[') + R"("}]})");
    world.load_scene_now("deep");
    EXPECT_NE(world.find(std::string(1000, '[')), nullptr);
    // 120 children make 240 levels, and the outer record and list bring it to 242, still within
    // 256.
    write("deep", nested_children(120));
    world.load_scene_now("deep");
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(Scenes, LoadNowInsideAFrameWaitsForTheEndOfTheFrame) {
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it. A static outlives the test, so it is reset below for repeated runs.
    static bool ran_after;
    ran_after = false;
    struct Loader : Component {
        PLATFORM_COMPONENT(Loader)
    public:
        void update() override {
            // Replacing the scene right here would destroy the object whose update is still
            // running, so inside a frame even this call has to wait.
            world().load_scene_now("next");
            ran_after = object().alive(); // the caller's object outlives the call
        }
    };
    write("next", R"({"objects": [{"name": "Next"}]})");
    world.create_object("L").add_component<Loader>();
    LogCapture log;
    // One step covers both parts: the update that asks for the load and the end of the frame that
    // carries it out.
    world.step(0.1f);
    EXPECT_TRUE(ran_after);
    EXPECT_TRUE(log.contains("inside a frame"));
    EXPECT_NE(world.find("Next"), nullptr);
    EXPECT_EQ(world.find("L"), nullptr);
}

TEST_F(Scenes, DeferredLoadOfABadFileIsLoggedAndTheSceneStays) {
    write("good", R"({"objects": [{"name": "Alive"}]})");
    world.load_scene_now("good");
    LogCapture log;
    // Returns without an error although the file does not exist. The failure turns up at the end
    // of the step, where no caller is left to catch it, so it goes to the log.
    world.load_scene("missing");
    world.step(0.1f);
    EXPECT_TRUE(log.contains("missing.json: cannot be opened"));
    EXPECT_NE(world.find("Alive"), nullptr);
}

} // namespace
