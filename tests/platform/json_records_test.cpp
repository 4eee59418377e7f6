// JSON text of reflected records: member order, exact reals, partial overwrite, errors that
// leave the record unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/json/Json.h"

using namespace platform;

namespace {

// Accepts any object, since the type of the reference plays no part here. The record needs it only
// to declare a reference member, which the JSON text leaves out.
const RefType kAnyTarget{"Live", [](const Live*) { return true; }};

// The gap in the values shows that the text holds the enumerator's number: Hard is written as 2,
// not as its position 1.
enum class Mode { Easy = 0, Hard = 2 };

// A nested record, used both as a single member and as a list element. Its default health of 1 is
// what a new list element gets when the text does not give one.
struct Stage {
    std::int32_t health = 1;
    std::vector<std::string> picks;
    void reflect(Visitor& v) {
        visit(v, "health", health);
        visit(v, "picks", picks);
    }
    bool operator==(const Stage&) const = default;
};

// Holds one member of each kind the JSON code handles. The defaults are also test data: the exact
// text in WritesMembersInDeclarationOrder and the expected values of the partial overwrite depend
// on them.
struct Record {
    std::int32_t coins = 100;
    float volume = 0.1f;
    bool sound = true;
    std::string name = "hero";
    std::vector<std::int32_t> levels{1, 2};
    std::vector<float> weights{0.3f};
    // std::vector<bool> packs its elements as bits and cannot hand out a bool&, so it cannot be
    // visited element by element like the other lists.
    std::vector<bool> flags{true, false};
    std::int64_t damage = 5000000000LL;
    double precise = 0.1;
    Vec3 spawn{1, 2, 3};
    Color tint{};
    Mode mode = Mode::Hard;
    AssetRef portrait{"sprites/hero.png"};
    Stage run;
    std::vector<Stage> history{Stage{3, {"a"}}};
    float grid[2] = {0.5f, 0.25f};
    Handle<Live> target; // never saved

    // One function serves both writing and reading, and the order of the calls is the order of the
    // members in the text.
    void reflect(Visitor& v) {
        visit(v, "coins", coins);
        visit(v, "volume", volume);
        visit(v, "sound", sound);
        visit(v, "name", name);
        visit(v, "levels", levels);
        visit(v, "weights", weights);
        visit(v, "flags", flags);
        visit(v, "damage", damage);
        visit(v, "precise", precise);
        visit(v, "spawn", spawn);
        visit(v, "tint", tint);
        visit(v, "mode", mode);
        visit(v, "portrait", portrait);
        visit(v, "run", run);
        visit(v, "history", history);
        visit(v, "grid", grid);
        v.reference("target", target, kAnyTarget);
    }
};

// Leaves out target, which is not saved. The reals compare with ==, so a NaN never matches and -0
// matches 0; tests that care about either check it separately.
bool same(const Record& a, const Record& b) {
    return a.coins == b.coins && a.volume == b.volume && a.sound == b.sound && a.name == b.name &&
           a.levels == b.levels && a.weights == b.weights && a.flags == b.flags &&
           a.damage == b.damage && a.precise == b.precise && a.spawn == b.spawn &&
           a.tint == b.tint && a.mode == b.mode && a.portrait == b.portrait && a.run == b.run &&
           a.history == b.history && a.grid[0] == b.grid[0] && a.grid[1] == b.grid[1];
}

} // namespace

TEST(Json, WritesMembersInDeclarationOrder) {
    Record r;
    // Whole reals keep a ".0" while integers do not, an asset reference is its bare path, and an
    // empty list is still written. target does not appear.
    EXPECT_EQ(to_json(r), "{\"coins\":100,\"volume\":0.1,\"sound\":true,\"name\":\"hero\","
                          "\"levels\":[1,2],\"weights\":[0.3],"
                          "\"flags\":[true,false],\"damage\":5000000000,\"precise\":0.1,\"spawn\":{"
                          "\"x\":1.0,\"y\":2.0,\"z\":3.0},"
                          "\"tint\":{\"r\":1.0,\"g\":1.0,\"b\":1.0,\"a\":1.0},\"mode\":2,"
                          "\"portrait\":\"sprites/hero.png\","
                          "\"run\":{\"health\":1,\"picks\":[]},\"history\":[{\"health\":3,"
                          "\"picks\":[\"a\"]}],\"grid\":[0.5,0.25]}");
}

TEST(Json, RoundTripIsExact) {
    Record r;
    r.coins = -7;
    r.volume = 1.0f / 3.0f;
    // Edge values of float: the largest, the smallest denormal, a negative zero and 16777217,
    // which no float can hold and which is already 16777216 when stored.
    r.weights = {0.1f, 3.4028235e38f, 1e-45f, -0.0f, 16777217.0f, 123.456f};
    r.precise = 1.0 / 3.0;
    r.name = "Wölfin \"quoted\" \\ tab\t";
    r.spawn = {0.7f, -1e-7f, 1e10f};
    r.mode = Mode::Easy;
    r.flags = {false, false, true};
    r.history = {Stage{1, {}}, Stage{-5, {"x", "y"}}};
    Record back;
    // r still has the default levels, and so would back. Emptying the list first proves that the
    // values came from the text.
    back.levels.clear();
    overwrite_from_json(to_json(r), back, "round.json");
    EXPECT_TRUE(same(r, back)) << to_json(back);
    EXPECT_EQ(to_json(back), to_json(r));
    // same() cannot tell -0 from 0, so the sign is checked here.
    EXPECT_TRUE(std::signbit(back.weights[3]));
}

TEST(Json, NonFiniteRealsWriteNullAndReadBackAsNaN) {
    Record r;
    r.volume = std::numeric_limits<float>::quiet_NaN();
    // JSON has no infinity, so it becomes null as NaN does and comes back as NaN: the round trip
    // loses which of the two it was.
    r.precise = std::numeric_limits<double>::infinity();
    std::string text = to_json(r);
    EXPECT_NE(text.find("\"volume\":null"), std::string::npos) << text;
    Record back;
    overwrite_from_json(text, back, "nan.json");
    EXPECT_TRUE(std::isnan(back.volume));
    EXPECT_TRUE(std::isnan(back.precise));
}

TEST(Json, PartialTextChangesOnlyItsMembers) {
    Record r;
    // Besides leaving members out, the text tries what a reader must tolerate: an unknown member
    // with nested content, a number for the unsaved reference, 0.0 for an enum and the integer 2
    // for a real.
    overwrite_from_json(R"({"coins": 5, "levels": [9], "spawn": {"y": 7}, "run": {"picks": ["p"]},
                            "history": [{"picks": ["q"]}, {}], "unknown": [1, {"deep": true}], "target": 3,
                            "mode": 0.0, "volume": 2})",
                        r, "partial.json");
    Record expected;
    expected.coins = 5;
    expected.levels = {9};
    // A nested record is merged, not replaced: only y changes, and x and z keep 1 and 3.
    expected.spawn = {1, 7, 3};
    expected.run.picks = {"p"};
    // A list is replaced whole: its elements start from their defaults.
    expected.history = {Stage{1, {"q"}}, Stage{1, {}}};
    expected.mode = Mode::Easy;
    expected.volume = 2.0f;
    EXPECT_TRUE(same(r, expected)) << to_json(r);
    overwrite_from_json("{}", r, "empty.json");
    EXPECT_TRUE(same(r, expected));
}

TEST(Json, BadTextIsATypedErrorAndLeavesTheRecordUnchanged) {
    struct Case {
        const char* text;
        JsonErrorKind kind;
        const char* member;
    };
    // A Malformed error names no member. A WrongType error gives the path to the value, with dots
    // for members and brackets for list positions counted from 0. A number beyond the double range
    // is Malformed even inside an unknown member, while one that only misses the member's own
    // type, such as 3000000000 for a 32-bit integer, is WrongType.
    const Case cases[] = {
        {"{\"coins\": 5,", JsonErrorKind::Malformed, ""},
        {"", JsonErrorKind::Malformed, ""},
        {"[1, 2]", JsonErrorKind::Malformed, ""},
        {"{\"coins\": 1} trailing", JsonErrorKind::Malformed, ""},
        {"{\"coins\": \"many\"}", JsonErrorKind::WrongType, "coins"},
        {"{\"coins\": 2.5}", JsonErrorKind::WrongType, "coins"},
        {"{\"coins\": 3000000000}", JsonErrorKind::WrongType, "coins"},
        {"{\"sound\": 1}", JsonErrorKind::WrongType, "sound"},
        {"{\"name\": null}", JsonErrorKind::WrongType, "name"},
        {"{\"volume\": 1e39}", JsonErrorKind::WrongType, "volume"},
        {"{\"volume\": 3.4028235677973366e38}", JsonErrorKind::WrongType,
         "volume"}, // rounds to infinity
        {"{\"coins\": 9, \"levels\": {\"a\": 1}}", JsonErrorKind::WrongType, "levels"},
        {"{\"levels\": [1, \"two\"]}", JsonErrorKind::WrongType, "levels[1]"},
        {"{\"spawn\": {\"x\": true}}", JsonErrorKind::WrongType, "spawn.x"},
        {"{\"spawn\": [1, 2, 3]}", JsonErrorKind::WrongType, "spawn"},
        {"{\"run\": {\"health\": \"full\"}}", JsonErrorKind::WrongType, "run.health"},
        {"{\"history\": [{}, {\"picks\": [1]}]}", JsonErrorKind::WrongType, "history[1].picks[0]"},
        {"{\"grid\": [1, 2, 3]}", JsonErrorKind::WrongType, "grid"},
        {"{\"portrait\": 4}", JsonErrorKind::WrongType, "portrait"},
        {"{\"name\": \"\xC3\x28\"}", JsonErrorKind::Malformed, ""},
        {"{\"precise\": 1e400}", JsonErrorKind::Malformed, ""}, // beyond the double range
        {"{\"coins\": -8e353}", JsonErrorKind::Malformed, ""},
        {"{\"unknown\": [1e400]}", JsonErrorKind::Malformed, ""},
    };
    for (const Case& c : cases) {
        Record r;
        // These values differ from the defaults, so the final check catches both a partly applied
        // text and a record reset to its defaults. In the case with coins 9 and bad levels, the
        // valid coins must not stick either.
        r.coins = 42;
        r.history = {Stage{8, {"keep"}}};
        Record before = r;
        try {
            overwrite_from_json(c.text, r, "vandrel_/shezhi_.bytes");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text << ": " << e.what();
            EXPECT_EQ(e.file_name(), "vandrel_/shezhi_.bytes");
            EXPECT_EQ(e.member(), c.member) << c.text;
            std::string what = e.what();
            EXPECT_NE(what.find("vandrel_/shezhi_.bytes"), std::string::npos) << what;
            // Searching for an empty string always succeeds, so the check would prove nothing for
            // the Malformed cases.
            if (*c.member) {
                EXPECT_NE(what.find(c.member), std::string::npos) << what;
            }
        }
        EXPECT_TRUE(same(r, before)) << c.text;
    }
}
