// Clip sorting: events worked out from attack clip names and the list each clip is filed into.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "combat_fixture.h"

namespace {

using Events = std::vector<std::pair<std::string, float>>; // function, fraction of the length
// None also covers a clip that gets events but is filed nowhere, such as the upward projectile
// attack.
enum class List { None, Melee, Special, Ranged };

// The clip starts without events, so each event found in a plan must come from its name and
// length.
platform::ClipEntry clip(const std::string& name, float length) {
    auto c = std::make_shared<platform::Clip>();
    c->name = name;
    c->length = length;
    return platform::ClipEntry::of(c);
}

// Looks the clip up by name, so names must be unique among the cases of one unit.
List filed_in(const combat::guaishuxing& u, const std::string& name) {
    auto in = [&](const std::vector<platform::ClipEntry>& l) {
        for (const auto& e : l)
            if (e.name() == name) return true;
        return false;
    };
    // Each lookup adds 0 or 1, so the sum counts lists, not copies: a clip filed twice into one
    // list still gives 1.
    int lists = in(u.donghua_attack) + in(u.donghua_attack_pounce) + in(u.donghua_projectile);
    EXPECT_LE(lists, 1) << name << " filed twice";
    if (in(u.donghua_attack)) return List::Melee;
    if (in(u.donghua_attack_pounce)) return List::Special;
    if (in(u.donghua_projectile)) return List::Ranged;
    return List::None;
}

TEST(ClipSorting, NamesGiveEventsAndLists) {
    // Times are fractions of the clip length; with the length of 2 used below, 0.25 means 0.5 s.
    const Events melee = {{"_gongji_kaishi", 0.25f}, {"_gongji_jieshu", 0.75f}};
    const Events jump = {{"_jump_kaishi", 0}, {"_jump_zhong", 0.15f}, {"_jump_jieshu", 0.5f}};
    const Events shot = {{"_gongji_yuancheng_kaishi", 0}, {"_gongji_yuancheng_jieshu", 0.5f}};
    const Events smash = {{"_Smash_kaishi", 0.6f}, {"_Smash_jieshu", 1}};
    const Events flame = {
        {"_jiguang_kaishi", 0}, {"_jiguang_zhong", 0.25f}, {"_jiguang_jieshu", 0.75f}};
    // Takes its first list by value, so the shared lists stay unchanged. Events are compared by
    // index, so the order of joining matters.
    auto cat = [](Events a, const Events& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::string name;
        Events events;
        List list;
    };
    // Plans list events rule by rule, not by time: the stomp expects its smash events at 0.6 and 1
    // before its shot events at 0 and 0.5.
    const std::vector<Case> cases = {
        {"Orc@Left Attack", melee, List::Melee},
        {"Orc@Right Attack@take2", melee, List::Melee},
        {"Orc@Jump Attack", cat(jump, melee), List::Special},
        {"Orc@Projectile Attack Upward", shot, List::None},
        {"Orc@Projectile Attack", shot, List::Ranged},
        {"Orc@Stomp", cat(smash, shot), List::Ranged},
        {"Orc@Channelling Blast",
         {{"_gongji_yuancheng_kaishi", 0},
          {"_gongji_yuancheng_jieshu", 0.25f},
          {"_gongji_yuancheng_jieshu", 0.5f},
          {"_gongji_yuancheng_jieshu", 0.75f}},
         List::Ranged},
        {"Orc@Channeling", flame, List::Special},
        {"Orc@Left Breath Attack", flame, List::Special}, // flame words keep it off the melee list
        {"Orc@Bite", melee, List::Melee},
        {"Orc@Roll",
         cat({{"_spin_kaishi", 0.01f},
              {"_spin_zhong", 0.4f},
              {"_spin_zhong", 0.8f},
              {"_spin_jieshu", 1}},
             melee),
         List::Special},
        {"Combo@Projectile", shot, List::Ranged}, // only the piece after the first '@' counts
    };
    // A length other than 1 makes a time left as a bare fraction fail the comparison.
    const float L = 2;
    combat_test::HubWorld w;
    auto& u = w.bare_unit("unit", combat::kSideMonster);
    // The cast clip sits on the unit and is not part of the argument, yet it must get a plan too.
    u.donghua_cast = {clip("Orc@Cast", 4)};
    std::vector<platform::ClipEntry> attak;
    for (const auto& c : cases) attak.push_back(clip(c.name, L));
    attak.push_back(clip("Orc@Combo", L)); // no event: skipped, filed nowhere

    std::vector<combat::ClipEventPlan> plans = u.donghua_hanshu(attak);

    // The extra plan belongs to the cast clip, not to the combo clip: 13 clips go in, one is
    // skipped, and the cast plan brings the 12 back to 13.
    ASSERT_EQ(plans.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Plans keep the order of the input, so case i can be checked against plan i.
        const Case& c = cases[i];
        ASSERT_EQ(plans[i].clip.name(), c.name);
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // j.
        ASSERT_EQ(plans[i].events.size(), c.events.size()) << c.name;
        for (std::size_t j = 0; j < c.events.size(); ++j) {
            EXPECT_EQ(plans[i].events[j].function, c.events[j].first) << c.name;
            EXPECT_FLOAT_EQ(plans[i].events[j].time, c.events[j].second * L) << c.name;
        }
        EXPECT_EQ(filed_in(u, c.name), c.list) << c.name;
    }
    EXPECT_EQ(filed_in(u, "Orc@Combo"), List::None);
    // The cast clip's two events come last, at 0.35 and 0.85 of its 4 s.
    const auto& cast = plans.back();
    ASSERT_EQ(cast.events.size(), 2u);
    EXPECT_EQ(cast.events[0].function, "_cast_kaishi");
    EXPECT_FLOAT_EQ(cast.events[0].time, 1.4f);
    EXPECT_EQ(cast.events[1].function, "_cast_jieshu");
    EXPECT_FLOAT_EQ(cast.events[1].time, 3.4f);
    // The clips themselves carry no new events.
    EXPECT_TRUE(attak[0].resolve()->events.empty());
}

// Filing does not clear the lists first: the idle clip plus one attack clip per run gives 1 + 1 +
// 1 = 3.
TEST(ClipSorting, SecondRunAppendsAgainAndNameWithoutAtSignThrows) {
    combat_test::HubWorld w;
    auto& u = w.bare_unit("unit", combat::kSideMonster);
    u.donghua_attack = {clip("Orc@Idle", 1)};
    const std::vector<platform::ClipEntry> attak = {clip("Orc@Left Attack", 1)};
    u.donghua_hanshu(attak);
    u.donghua_hanshu(attak);
    EXPECT_EQ(u.donghua_attack.size(), 3u); // kept what it held, filed twice

    // The well-named clip comes first, so the exception has to come from a later element of the
    // list.
    const std::vector<platform::ClipEntry> bad = {clip("Orc@Bite", 1), clip("Left Attack", 1)};
    EXPECT_THROW(u.donghua_hanshu(bad), std::invalid_argument);
}

} // namespace
