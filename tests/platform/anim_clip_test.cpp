// Clip files, their errors, and the events derived from clip names.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/Clip.h"
#include "platform/anim/ClipNameEvents.h"

using namespace platform;

namespace {
// Checks how clip JSON becomes a Clip, which input is refused with ClipError, how ClipLibrary
// hands out clips by path, and which events follow from a clip's name. Events derived from names
// are compared as fractions of the clip length, so the expected tables hold for any length. The
// conversion divides each time by L: with L = 2, an event at 1.5 becomes 0.75. Order is kept, so a
// comparison also checks the sequence.
std::vector<std::pair<std::string, float>> pairs(const std::vector<ClipEvent>& events,
                                                 float L = 1) {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& e : events) out.emplace_back(e.function, e.time / L);
    return out;
}
using P = std::vector<std::pair<std::string, float>>;
} // namespace

TEST(AnimClip, ParsesFileAndSortsEvents) {
    // The events stand in the file as b, a, c, d with times 1.5, 0, 1.5, 2. Sorting must move a to
    // the front and leave b before c, which needs a stable sort.
    Clip c = parse_clip(R"({"name":"door@open","length":2,"loop":true,
        "events":[{"time":1.5,"function":"b","arg":3},{"time":0,"function":"a"},
                  {"time":1.5,"function":"c","arg":"x"},{"time":2,"function":"d","arg":0.5}]})",
                        "clips/door.json");
    EXPECT_EQ(c.name, "door@open");
    EXPECT_FLOAT_EQ(c.length, 2);
    EXPECT_TRUE(c.loop);
    ASSERT_EQ(c.events.size(), 4u);
    EXPECT_EQ(c.events[0].function, "a");
    EXPECT_EQ(c.events[1].function, "b"); // equal times keep file order
    // The kind of an argument follows the JSON value: 3 is an Int, 0.5 a Float, and text lands in
    // the string field.
    EXPECT_EQ(c.events[1].arg.kind, Arg::Kind::Int);
    EXPECT_EQ(c.events[1].arg.i, 3);
    EXPECT_EQ(c.events[2].arg.s, "x");
    EXPECT_EQ(c.events[3].arg.kind, Arg::Kind::Float);
}

TEST(AnimClip, BadFilesNameTheFile) {
    // The cases go from broken JSON through missing, empty or mistyped fields to event times
    // outside 0 to length, arguments that don't fit, and numbers that only go wrong once narrowed
    // to 32 bits.
    const char* cases[] = {
        "not json",
        "[1,2]",
        R"({"length":1})",
        R"({"name":"","length":1})",
        R"({"name":"a"})",
        R"({"name":"a","length":0})",
        R"({"name":"a","length":-1})",
        R"({"name":"a","length":"1"})",
        R"({"name":"a","length":1,"loop":1})",
        R"({"name":"a","length":1,"events":{}})",
        R"({"name":"a","length":1,"events":[{"time":1.5,"function":"f"}]})",
        R"({"name":"a","length":1,"events":[{"time":-0.1,"function":"f"}]})",
        R"({"name":"a","length":1,"events":[{"function":"f"}]})",
        R"({"name":"a","length":1,"events":[{"time":0.5}]})",
        R"({"name":"a","length":1,"events":[{"time":0.5,"function":"f","arg":[1]}]})",
        R"({"name":"a","length":1,"events":[{"time":0.5,"function":"f","arg":99999999999}]})",
        R"({"name":"no at sign","length":1,"events_from_name":"attack"})",
        R"({"name":"x@Attack","length":1,"events_from_name":"dance"})",
        R"({"name":"a","length":1e-50,"loop":true})",  // rounds to a 32-bit 0
        R"({"name":"a","length":0.0009,"loop":true})", // below the shortest length
        R"({"name":"a","length":1e300})",              // infinite as a 32-bit real
        R"({"name":"a","length":1e400})",              // beyond even a double
        R"({"name":"a","length":1,"events":[{"time":0.5,"function":"f","arg":1e39}]})",
    };
    for (const char* text : cases) {
        try {
            parse_clip(text, "clips/bad.json");
            // Reached only when parse_clip returns normally. ADD_FAILURE records the text and lets
            // the loop go on, so one run reports every case that was wrongly accepted.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ClipError& e) {
            // The path must be there both as a field and inside the message, so a log line alone
            // tells which file is bad.
            EXPECT_EQ(e.file(), "clips/bad.json");
            EXPECT_NE(std::string(e.what()).find("clips/bad.json"), std::string::npos);
        }
    }
}

TEST(AnimClip, TheShortestLengthIsAccepted) {
    // The limit itself is allowed: 0.001 passes here, while 0.0009 is refused in the list above.
    Clip c = parse_clip(R"({"name":"a","length":0.001,"loop":true})", "clips/short.json");
    EXPECT_FLOAT_EQ(c.length, kMinClipLength);
}

TEST(AnimClip, LibraryReportsMissingFileAndCaches) {
    ClipLibrary lib("/nonexistent-root");
    EXPECT_THROW(lib.get("clips/none.json"), ClipError);
    Clip c;
    c.name = "mem";
    // The root folder doesn't exist, so the get below can only succeed from what add stored, and
    // it must return the same shared clip.
    auto a = lib.add("clips/mem.json", c);
    EXPECT_EQ(lib.get("clips/mem.json"), a);
}

TEST(AnimClip, EveryContentClipLoads) {
    ClipLibrary lib(VANDREL_CONTENT_DIR);
    int n = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(VANDREL_CONTENT_DIR) + "/clips")) {
        // Other files in the folder are passed over, and the iterator doesn't enter subfolders.
        if (f.path().extension() != ".json") continue;
        auto clip = lib.get("clips/" + f.path().filename().string());
        EXPECT_GT(clip->length, 0);
        ++n;
    }
    // Without this count an empty folder would let the test pass with nothing loaded.
    EXPECT_GT(n, 0);
}

TEST(AnimClip, ContentAttackClipGetsEventsFromItsName) {
    ClipLibrary lib(VANDREL_CONTENT_DIR);
    auto clip = lib.get("clips/goblin_left_attack.json");
    P expected{{"_gongji_kaishi", 0.25f}, {"_gongji_jieshu", 0.75f}};
    // This comparison is exact, so each time divided by the length must come out as precisely 0.25
    // and 0.75.
    EXPECT_EQ(pairs(clip->events, clip->length), expected);
}

TEST(AnimClipNames, EventsFollowTheNameRules) {
    struct Case {
        const char* name;
        P events;
    };
    // One name can match several rules, and the events come in rule order, not time order: Jump
    // Attack lists 0.5 before 0.25. A name that matches none, such as Combo, gives an empty list
    // and no error.
    const Case cases[] = {
        {"Orc@Left Attack", {{"_gongji_kaishi", 0.25f}, {"_gongji_jieshu", 0.75f}}},
        {"Orc@Jump Attack",
         {{"_jump_kaishi", 0},
          {"_jump_zhong", 0.15f},
          {"_jump_jieshu", 0.5f},
          {"_gongji_kaishi", 0.25f},
          {"_gongji_jieshu", 0.75f}}},
        {"Orc@Projectile Attack Upward",
         {{"_gongji_yuancheng_kaishi", 0}, {"_gongji_yuancheng_jieshu", 0.5f}}},
        {"Orc@Stomp",
         {{"_Smash_kaishi", 0.6f},
          {"_Smash_jieshu", 1},
          {"_gongji_yuancheng_kaishi", 0},
          {"_gongji_yuancheng_jieshu", 0.5f}}},
        {"Orc@Channelling Blast",
         {{"_gongji_yuancheng_kaishi", 0},
          {"_gongji_yuancheng_jieshu", 0.25f},
          {"_gongji_yuancheng_jieshu", 0.5f},
          {"_gongji_yuancheng_jieshu", 0.75f}}},
        {"Orc@Channeling",
         {{"_jiguang_kaishi", 0}, {"_jiguang_zhong", 0.25f}, {"_jiguang_jieshu", 0.75f}}},
        {"Orc@Combo", {}},
        {"Orc@Spin Attack@Shoot", // only the piece after the first '@' counts
         {{"_spin_kaishi", 0.01f},
          {"_spin_zhong", 0.4f},
          {"_spin_zhong", 0.8f},
          {"_spin_jieshu", 1},
          {"_gongji_kaishi", 0.25f},
          {"_gongji_jieshu", 0.75f}}},
        {"Orc@Dash",
         {{"_Pounce_kaishi", 0},
          {"_Pounce_zhong", 0.2f},
          {"_Pounce_jieshu", 0.7f},
          {"_gongji_kaishi", 0.25f},
          {"_gongji_jieshu", 0.75f}}},
        {"Orc@left attack",
         {{"_gongji_kaishi", 0.25f}, {"_gongji_jieshu", 0.75f}}}, // case-sensitive
    };
    for (const auto& c : cases) {
        auto events = attack_events_from_name(c.name, 2.0f);
        auto got = pairs(events, 2.0f);
        // Must be an ASSERT, because the loop below indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.events.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.events[i].first) << c.name;
            EXPECT_NEAR(got[i].second, c.events[i].second, 1e-6) << c.name;
        }
    }
    // A name without '@' has no piece to match, so it throws where Combo merely yields nothing.
    EXPECT_THROW(attack_events_from_name("NoAtSign", 1), std::invalid_argument);
    // The cast events need only the length: for 2 s they fall at 0.7 s and 1.7 s.
    EXPECT_EQ(pairs(cast_events(2), 2), (P{{"_cast_kaishi", 0.35f}, {"_cast_jieshu", 0.85f}}));
}
