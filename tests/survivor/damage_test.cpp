// Survivor damage and death: the dodge and critical rolls, vulnerability and armour, heals at
// the cap, the floating-number styles, dead targets, and the death by kind with its crystal,
// kill count and live list.
#include <gtest/gtest.h>

#include "platform/fx/FloatingNumber.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/jinbi_shuxing.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor_test::SurvivorWorld;

/// A survivor world with numbered floating-number templates ("Number<i>" at general template
/// i), the dodge marker, both crystal templates and a level controller that never starts.
struct DamageWorld : SurvivorWorld {
    survivor::guanka_kaishi* level = nullptr;

    DamageWorld() {
        load_tables();
        add_number_templates();
        platform::Object& miss = world.create_template("Miss");
        miss.add_component<platform::ParticleSystem>().main().loop = false;
        hub->yibanyuzhiti[14] = &miss;
        hub->yibanyuzhiti[16] = &world.create_template("Ring"); // aura ring of altar bodies
        for (int i : {11, 17}) {
            platform::Object& c = world.create_template("Crystal" + std::to_string(i));
            c.set_tag("shuijing");
            c.add_component<survivor::jinbi_shuxing>().sprites = {"a", "b", "c"};
            hub->yibanyuzhiti[static_cast<std::size_t>(i)] = &c;
        }
        platform::Object& l = world.create_object("Level");
        level = &l.add_component<survivor::guanka_kaishi>();
        level->set_enabled(false); // registered, never started
    }
    diren_shuxing& unit(int kind, platform::Vec2 at = {}) {
        platform::Object& o = world.create_object("Unit" + std::to_string(kind));
        o.set_position({at.x, at.y, 0});
        o.add_component<platform::CircleCollider2D>();
        auto& u = o.add_component<diren_shuxing>();
        u.guai_npc_shuxing = kind;
        return u;
    }
    /// Live floating numbers by template: (template name, value) of each.
    std::vector<std::pair<std::string, float>> numbers() const {
        std::vector<std::pair<std::string, float>> out;
        for (platform::Object* r : world.roots())
            if (auto* n = r->get_component<platform::FloatingNumber>())
                out.emplace_back(r->name(), n->value);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name() == name ? 1 : 0;
        return n;
    }
};

TEST(SurvivorDamage, DodgeAndCriticalRolls) {
    struct Case {
        float dodge, crit;
        std::initializer_list<std::int32_t> rolls; // dodge roll, then critical roll
        float health;                              // after a hit of 10 (critical factor 2)
        const char* number;                        // template of the number shown, "" for none
    };
    const Case cases[] = {
        {0.5f, 0, {49}, 100, ""},          // 50 beats 49: dodged
        {0.5f, 0, {50, 1}, 90, "Number5"}, // 50 does not beat 50
        {0.9f, 0, {69}, 100, ""},          // capped at 70, which beats 69
        {0.9f, 0, {70, 1}, 90, "Number5"}, // and not 70
        {0, 1, {100, 99}, 80, "Number1"},  // chance 1 is critical on 99
        {0, 1, {100, 100}, 90, "Number5"}, // but not on 100
        {0, 0, {1, 1}, 90, "Number5"},     // chance 0 is never critical
    };
    for (const Case& c : cases) {
        DamageWorld w;
        diren_shuxing& target = w.unit(0);
        diren_shuxing& attacker = w.unit(6, {5, 0});
        w.frames(1);
        target.shanbi_lv = c.dodge;
        attacker.baojigailv = c.crit;
        attacker.baojishanghai = 2;
        platform::Random::shared().force_ints(c.rolls);
        target.beida(10, &attacker, {1, 0});
        platform::Random::shared().clear_forced();
        SCOPED_TRACE(testing::Message() << "dodge " << c.dodge << " crit " << c.crit);
        EXPECT_FLOAT_EQ(target.dangqian_shengmingzhi, c.health);
        auto shown = w.numbers();
        if (std::string(c.number).empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(target.miss_buff); // the marker comes with the first dodge
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].first, c.number);
            EXPECT_FLOAT_EQ(shown[0].second, 100 - c.health);
            EXPECT_FALSE(target.miss_buff);
        }
    }
}

TEST(SurvivorDamage, VulnerabilityArmourAndAttackerFactors) {
    struct Case {
        float yi_shang, factor;
        int armour;
        bool attacker;
        float health;
    };
    const Case cases[] = {
        {-1, 1, 0, true, 97},   // vulnerability -1 gives the factor 0.3
        {-3, 1, 0, true, 97},   // and so does anything lower
        {0.5f, 2, 0, true, 70}, // 10 x 2 x 1.5
        {0.5f, 2, 4, true, 74}, // armour after the factors
        {0, 1, 12, false, 100}, // armour above the hit absorbs it and never heals
        {5, 9, 3, false, 93},   // without an attacker only armour counts
    };
    for (const Case& c : cases) {
        DamageWorld w;
        diren_shuxing& target = w.unit(0);
        diren_shuxing& attacker = w.unit(6, {5, 0});
        w.frames(1);
        target.hujia = c.armour;
        attacker.yi_shang = c.yi_shang;
        attacker.shanghai_baifenbi = c.factor;
        target.beida(10, c.attacker ? &attacker : nullptr, {});
        EXPECT_FLOAT_EQ(target.dangqian_shengmingzhi, c.health) << "yi_shang " << c.yi_shang;
    }
}

TEST(SurvivorDamage, HealsStopAtTheCapWithoutANumber) {
    DamageWorld w;
    diren_shuxing& player = w.unit(1);
    w.hub->yibanyuzhiti[15] = &w.world.create_template("Bar");
    w.frames(1);
    player.dangqian_shengmingzhi = 95;
    player.beida(-3, nullptr, {});
    EXPECT_FLOAT_EQ(player.dangqian_shengmingzhi, 98);
    auto shown = w.numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Number7"); // the heal style of every kind but monsters
    EXPECT_FLOAT_EQ(shown[0].second, 3);
    player.beida(-5, nullptr, {});
    EXPECT_FLOAT_EQ(player.dangqian_shengmingzhi, 100);
    EXPECT_EQ(w.numbers().size(), 1u); // the overfilling heal shows nothing
}

TEST(SurvivorDamage, DeadTargetsAndSecondDeathsDoNothing) {
    DamageWorld w;
    diren_shuxing& monster = w.unit(0);
    w.frames(1);
    w.level->guai_zongshu_ = 1;
    w.level->guai_yuzhiti_zongshu.push_back(&monster);
    monster.guai_dengji = 3;
    monster.beida(150, nullptr, {});
    EXPECT_TRUE(monster.siwang_bool);
    EXPECT_EQ(w.count("Crystal11"), 1);
    EXPECT_EQ(w.level->guai_siwangshu, 1);
    EXPECT_EQ(w.level->guai_zongshu_, 0);
    EXPECT_TRUE(w.level->guai_yuzhiti_zongshu.empty());
    std::size_t numbers = w.numbers().size();
    monster.beida(10, nullptr, {});
    monster.guai_siwang(nullptr, {}, 0);
    EXPECT_FLOAT_EQ(monster.dangqian_shengmingzhi, -50);
    EXPECT_EQ(w.numbers().size(), numbers);
    EXPECT_EQ(w.count("Crystal11"), 1);
    EXPECT_EQ(w.level->guai_siwangshu, 1);
    EXPECT_EQ(w.level->guai_zongshu_, 0);
    platform::Handle<diren_shuxing> gone = &monster;
    w.frames(45); // destroyed 0.7 s after its death
    EXPECT_FALSE(gone);
    EXPECT_EQ(w.count("Crystal11"), 1); // the crystal outlives the monster
}

TEST(SurvivorDamage, DeathByKindAndTier) {
    struct Case {
        int kind, tier, row, no_drop;
        const char* crystal; // "" for no crystal
        int kills;
        bool stays;
    };
    const Case cases[] = {
        {0, 9, 0, 0, "Crystal11", 1, false}, {0, 12, 0, 0, "Crystal17", 1, false},
        {0, 3, 289, 0, "", 0, false}, // the excluded row drops nothing
        {0, 3, 0, 1, "", 0, false},   // no drop asked
        {2, 3, 0, 0, "", 0, false},   // follower weapons vanish
        {5, 3, 0, 0, "", 0, true},    // altar bodies fade and stay
    };
    for (const Case& c : cases) {
        DamageWorld w;
        diren_shuxing& u = w.unit(c.kind);
        platform::Object& picture = w.world.create_object("Picture", &u.object());
        picture.add_component<platform::SpriteRenderer>();
        w.frames(1);
        u.guai_dengji = c.tier;
        u.guai_leixing = c.row;
        w.level->guai_zongshu_ = 1;
        platform::Handle<diren_shuxing> handle = &u;
        u.guai_siwang(nullptr, {}, c.no_drop);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " tier " << c.tier);
        EXPECT_EQ(w.count("Crystal11") + w.count("Crystal17"),
                  std::string(c.crystal).empty() ? 0 : 1);
        if (!std::string(c.crystal).empty()) {
            ASSERT_EQ(w.count(c.crystal), 1);
            for (platform::Object* r : w.world.roots()) {
                if (r->name() == c.crystal) {
                    EXPECT_EQ(r->get_component<survivor::jinbi_shuxing>()->jinbi_leixing_, c.tier);
                }
            }
        }
        EXPECT_EQ(w.level->guai_siwangshu, c.kills);
        EXPECT_EQ(w.level->guai_zongshu_, c.kind == 0 ? 0 : 1);
        w.frames(45);
        EXPECT_EQ(static_cast<bool>(handle), c.stays);
        if (c.stays) {
            EXPECT_FLOAT_EQ(picture.get_component<platform::SpriteRenderer>()->color.a, 0.3f);
        }
    }
}

} // namespace

namespace {

TEST(SurvivorDamage, SpellHitsDealTypedDamageFirstHitAreasAndBuffs) {
    for (bool first_hit_area : {false, true}) {
        DamageWorld w;
        w.hub->fanwei_yuzhiti.assign(5, {});
        w.hub->fanwei_yuzhiti[4] = &w.world.create_template("AreaEffect");
        diren_shuxing& owner = w.unit(6, {-5, 0});
        owner.object().set_layer(data::zhuizong::lay_int_play);
        diren_shuxing& first = w.unit(0, {0, 0});
        diren_shuxing& second = w.unit(0, {1, 0});
        first.object().set_layer(data::zhuizong::lay_int_guai);
        second.object().set_layer(data::zhuizong::lay_int_guai);
        w.skills[7][43] = "-0.5"; // the spell's record slows what it hits
        w.skills[7][55] = "1";
        w.load_tables();
        w.frames(1);
        owner.wuli_shanghai = 2;
        owner.wuli_shanghai_bili = 0.5f;
        owner.shanghai_baifenbi = 2;
        if (first_hit_area) owner.diyigedanwei_fanwei = 3;
        platform::Object& s = w.world.create_object("Spell");
        s.set_layer(data::zhuizong::lay_int_play_wuqi);
        auto& spell = s.add_component<survivor::mofa_shuxing>();
        spell.zidan_leixing = w.hub->mofa_fuzhi_num(7, {}, &owner);
        spell.zidan_leixing->jiti[24] = 8;    // physical base
        spell.zidan_leixing->jiti[27] = 0.5f; // physical ratio
        spell.zidan_leixing->jiti[21] = 5;    // pierces
        spell.ziji = &owner;
        w.frames(1);
        spell.chufa(*first.col.get());
        SCOPED_TRACE(first_hit_area ? "first-hit area" : "plain hit");
        if (first_hit_area) {
            // (0.5 + 0.5) x (8 + 2) through the area: no attacker, so no damage factor.
            EXPECT_FLOAT_EQ(first.dangqian_shengmingzhi, 90);
            EXPECT_FLOAT_EQ(second.dangqian_shengmingzhi, 90);
            EXPECT_FLOAT_EQ(first.yidongsudu_baifenbi, 0.5f);   // the area's buff
            EXPECT_EQ(first.gongji_buff->buffshuju.size(), 1u); // and none directly
        } else {
            EXPECT_FLOAT_EQ(first.dangqian_shengmingzhi, 80); // the attacker's factor 2
            EXPECT_FLOAT_EQ(second.dangqian_shengmingzhi, 100);
            ASSERT_TRUE(first.gongji_buff);
            EXPECT_EQ(first.gongji_buff->buffshuju.front()->dirensshuxing.get(), &owner);
            EXPECT_FLOAT_EQ(first.yidongsudu_baifenbi, 0.5f);
        }
    }
}

} // namespace
