// Unit casting: the player's automatic casting (kind 0 never cast, every spell due at start,
// the period), summons and their lifetime, the slot rings, origin and aim modes, the altar
// countdown and body, the altar attack's counter and layer, and the follower's throw.
#include <gtest/gtest.h>

#include <cmath>

#include "data/xuetiao_shuxing.h"
#include "platform/input/InputSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "survivor/mofa_shuxing.h"
#include "survivor_fixture.h"

namespace {

using survivor::diren_shuxing;
using survivor::guanka_kaishi;
using survivor_test::SurvivorWorld;

constexpr float kPi = 3.14159265358979f;

/// A level with a player of kind 1 at (3, 4), a disabled level controller (its lists only), the
/// spell template "Bolt" at `zidanyuzhiti`[0] and the health bar at general template 15.
struct CastWorld : SurvivorWorld {
    diren_shuxing* player = nullptr;
    guanka_kaishi* level = nullptr;
    platform::Object* bolt = nullptr;

    CastWorld() {
        platform::Object& bar = world.create_template("Bar");
        bar.add_component<data::xuetiao_shuxing>();
        hub->yibanyuzhiti.assign(18, {});
        hub->yibanyuzhiti[15] = &bar;
        platform::Object& number = world.create_template("Number13");
        number.add_component<platform::FloatingNumber>();
        hub->yibanyuzhiti[13] = &number;
        platform::Object& ring = world.create_template("Ring16");
        ring.add_component<platform::ParticleSystem>();
        hub->yibanyuzhiti[16] = &ring;
        world.layers().set(14, 12, false); // the player's own spells pass it
        bolt = &world.create_template("Bolt");
        bolt->add_component<platform::CircleCollider2D>().is_trigger = true;
        bolt->add_component<survivor::mofa_shuxing>();
        hub->zidanyuzhiti.push_back(bolt);
        hub->yongbing.push_back({});
        platform::Object& l = world.create_object("Level");
        level = &l.add_component<guanka_kaishi>();
        level->set_enabled(false);
        guanka_kaishi::jing = level;
        texts = survivor_test::zero_rows(52, 1);
        texts[50][0] = "Altar in";
        texts[51][0] = "s";
    }
    /// Skill row `id` with the given attributes (10 s lifetime unless given).
    void row(int id, std::vector<std::pair<int, float>> cells) {
        auto& r = skills[static_cast<std::size_t>(id)];
        r[7] = "10";
        for (auto [c, v] : cells) r[static_cast<std::size_t>(c)] = std::to_string(v);
    }
    /// Loads the tables and starts the player.
    void begin() {
        load_tables();
        platform::Object& p = world.create_object("Player");
        p.set_layer(data::zhuizong::lay_int_play);
        p.set_position({3, 4, 0});
        p.add_component<platform::CircleCollider2D>();
        player = &p.add_component<diren_shuxing>();
        player->guai_npc_shuxing = 1;
        frames(1);
    }
    int made(const std::string& name) const {
        int n = 0;
        for (platform::Object* r : world.roots()) n += r->name() == name ? 1 : 0;
        return n;
    }
    std::shared_ptr<survivor::mofa_shuju> record(int id) { return hub->mofa_fuzhi_num(id, {}, {}); }
};

platform::Vec2 ring(platform::Vec2 centre, float angle, float distance) {
    float rad = (90 + angle) * kPi / 180;
    return {centre.x + distance * std::cos(rad), centre.y + distance * std::sin(rad)};
}

TEST(Casting, KindZeroNeverCastsAndEverySpellIsDueAtStart) {
    CastWorld w;
    w.row(5, {{35, 0}, {34, 0}, {8, 1}});             // a passive: never cast here
    w.row(6, {{35, 3}, {34, 100}, {8, 1}});           // due at once, then not for 100 s
    w.row(7, {{35, 3}, {34, 0.5f}, {8, 1}, {16, 6}}); // every 0.5 s
    w.level->rouge_zhixing_int = {5, 6, 7};
    w.begin(); // the first update casts
    EXPECT_EQ(w.made("Bolt"), 2);
    EXPECT_EQ(w.player->rouge_zhixing_time[5], -99999.0f);
    EXPECT_FLOAT_EQ(w.player->rouge_zhixing_time[6], w.world.clock().now());
    // Over the next 1.2 s spell 7 comes back twice (its periods end after 0.52 and 1.03 s),
    // spell 6 and spell 5 never.
    const float first = w.player->rouge_zhixing_time[6];
    int casts = 0;
    float last = w.player->rouge_zhixing_time[7];
    for (int f = 0; f < 72; ++f) {
        w.frames(1);
        if (w.player->rouge_zhixing_time[7] != last) ++casts;
        last = w.player->rouge_zhixing_time[7];
    }
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(w.player->rouge_zhixing_time[6], first);
    EXPECT_EQ(w.player->rouge_zhixing_time[5], -99999.0f);
}

TEST(Casting, SummonsJoinTheirListsAndVanishAsTheNextArrives) {
    CastWorld w;
    w.hub->yongbing.push_back(&w.unit_template("Sword", 0, 2));
    w.hub->yongbing.push_back(&w.unit_template("Ghost", 0, 3));
    w.row(12, {{33, 1}, {35, 1}, {34, 10}});
    w.row(13, {{33, 2}, {35, 2}, {34, 10}});
    for (int r : {150, 200}) w.units[static_cast<std::size_t>(r)][26] = "12";
    w.units[200][12] = "2";
    w.units[210][26] = "13";
    w.units[210][12] = "3";
    w.level->rouge_zhixing_int = {12, 13};
    w.begin();
    ASSERT_EQ(w.player->gensui_wuqi.size(), 1u);
    ASSERT_EQ(w.player->gensui_youling.size(), 1u);
    diren_shuxing* sword = w.player->gensui_wuqi[0].get();
    diren_shuxing* ghost = w.player->gensui_youling[0].get();
    EXPECT_EQ(sword->guai_leixing, 200); // the last matching row wins
    EXPECT_EQ(ghost->guai_leixing, 210);
    EXPECT_EQ(sword->player_.get(), w.player);
    EXPECT_EQ(ghost->player_.get(), w.player);
    EXPECT_EQ(sword->gongjiweizhi, (platform::Vec2{3, 4}));
    EXPECT_EQ(w.player->yongbing_int, 1);
    platform::Handle<diren_shuxing> first = sword;
    w.frames(9 * 60);
    EXPECT_TRUE(first);
    EXPECT_EQ(w.made("Sword"), 1);
    w.frames(70); // past 10 s: the first has gone and the second has come
    EXPECT_FALSE(first);
    EXPECT_EQ(w.made("Sword"), 1);
    EXPECT_EQ(w.player->gensui_wuqi.size(), 1u);
    EXPECT_EQ(w.player->yongbing_int, 2);
}

TEST(Casting, SlotRingsStepThroughTheirPositionsAndStartAgain) {
    CastWorld w;
    w.begin();
    const platform::Vec2 c = w.player->zhongxin();
    struct Case {
        int slot;
        std::vector<float> angles;
    };
    const Case cases[] = {{0, {0, -90, 90, -180, 0}},
                          {4, {0, -45, 45, -90, 90, -135, 135, -180, 0}}};
    for (const Case& k : cases) {
        survivor::mofa_shuju r;
        r.jiti.assign(120, 0.0f);
        r.jiti[14] = static_cast<float>(k.slot);
        for (std::size_t i = 0; i < k.angles.size(); ++i) {
            platform::Vec2 p = w.player->baifang_weizhi_yunshi(r);
            platform::Vec2 want = ring(c, k.angles[i], static_cast<float>(k.slot) + 2);
            EXPECT_NEAR(p.x, want.x, 1e-4f) << k.slot << " " << i;
            EXPECT_NEAR(p.y, want.y, 1e-4f) << k.slot << " " << i;
        }
    }
}

TEST(Casting, OriginAndAimModes) {
    CastWorld w;
    w.begin();
    w.hub->jingtouquyu[0]->size = {20, 10}; // half sizes 10 and 5 around the origin
    w.player->yuanshi_jiasudu_ding = {1, 2, 0};
    struct Case {
        int origin, aim, counter;
        platform::Vec2 from, to;
    };
    const Case cases[] = {
        {1, 3, 0, {10, 5}, {10, 5}},    // top edge, right on even counters; aim = origin
        {1, 3, 1, {-10, 5}, {-10, 5}},  // left on odd ones
        {2, 2, 1, {-12, -1}, {10, -1}}, // rows from 2 above the bottom, 2 per counter step
        {6, 5, 0, {3, 4}, {3, 4}},      // own centre; the player's centre
        {6, 6, 0, {3, 4}, {2, 2}},      // the player's centre less its last velocity
        {3, 1, 0, {0, 0}, {0, 0}},      // the view centre
        {5, 0, 0, {3, 4}, {3, 4}},      // no targets: the own centre for both
        {0, 7, 0, {4, 4}, {0, 0}},      // no attack point: centre + right
    };
    for (const Case& k : cases) {
        survivor::mofa_shuju r;
        r.jiti.assign(120, 0.0f);
        r.jiti[14] = 2;
        r.jiti[15] = static_cast<float>(k.aim);
        r.jiti[16] = static_cast<float>(k.origin);
        w.player->baifang_weizhi_yunshi_int[2] = k.counter;
        std::vector<platform::Vec3> p = w.player->mofa_chusheng_weizhi(r);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NEAR(p[0].x, k.from.x, 1e-4f) << k.origin << "/" << k.aim;
        EXPECT_NEAR(p[0].y, k.from.y, 1e-4f) << k.origin << "/" << k.aim;
        EXPECT_NEAR(p[1].x, k.to.x, 1e-4f) << k.origin << "/" << k.aim;
        EXPECT_NEAR(p[1].y, k.to.y, 1e-4f) << k.origin << "/" << k.aim;
        EXPECT_EQ(p[0].z, 0.0f);
    }
}

TEST(Casting, CountdownShowsFiveToZeroThenSpawningBeginsAndTheAltarStands) {
    CastWorld w;
    w.hub->yongbing.push_back(&w.unit_template("Altar", 280, 4));
    w.units[280][12] = "4";
    w.row(304, {{33, 1}, {35, 4}});
    w.level->guankashezhi_shuxing.jitan_leixing = {304};
    w.begin(); // the player's start places the level's altar: the countdown begins
    float begun = w.world.clock().now();
    EXPECT_EQ(diren_shuxing::daojishi_wenben(5, false), "Altar in5s");
    EXPECT_EQ(diren_shuxing::daojishi_wenben(4, true), "Altar in  4  s");
    while (!w.level->guankakaishi && w.world.clock().now() < 10) w.frames(1);
    EXPECT_NEAR(w.world.clock().now() - begun, 5.0f, 0.05f);
    diren_shuxing* altar = w.player->jitan_benti.get();
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(altar->player_.get(), w.player);
    EXPECT_EQ(altar->object().position(), w.player->object().position());
    ASSERT_EQ(w.level->gensui_jitan.size(), 1u);
    EXPECT_EQ(w.level->gensui_jitan[0].get(), altar);
    EXPECT_TRUE(w.level->gensui_jiguang.empty());
}

TEST(Casting, AltarAttackCountsToNineThousandNineHundredNinetyNineAndCastsForItsSide) {
    struct Side {
        int side, layer;
    };
    for (Side s : {Side{0, 14}, Side{1, 15}, Side{2, 12}, Side{3, 13}, Side{7, 13}})
        EXPECT_EQ(diren_shuxing::wanjia_guai_zidan(s.side), s.layer) << s.side;
    CastWorld w;
    w.row(20, {{8, 1}}); // the default own spell, template 0
    w.begin();
    platform::Object& o = w.world.create_object("Body");
    o.add_component<platform::CircleCollider2D>();
    diren_shuxing& body = o.add_component<diren_shuxing>();
    body.guai_npc_shuxing = 4;
    w.frames(1);
    body.jitan_duixiang = 1;
    body.duochong_int = 9998;
    body.jitan_gongji();
    EXPECT_EQ(body.duochong_int, 9999);
    body.jitan_gongji();
    EXPECT_EQ(body.duochong_int, 0);
    int on_monster_weapons = 0;
    for (platform::Object* r : w.world.roots())
        if (r->name() == "Bolt") on_monster_weapons += r->layer() == 15 ? 1 : 0;
    EXPECT_EQ(on_monster_weapons, 2);
}

TEST(Casting, AFollowerThrowsForItsPlayerWithItsOwnPicture) {
    CastWorld w;
    platform::Object& picture = w.world.create_object("Picture", w.bolt);
    auto& bolt_picture = picture.add_component<platform::SpriteRenderer>();
    bolt_picture.sprite = "bolt";
    w.bolt->get_component<survivor::mofa_shuxing>()->xiaojian = &bolt_picture;
    w.row(20, {{8, 1}});
    w.begin();
    platform::Object& o = w.world.create_object("Sword");
    o.add_component<platform::CircleCollider2D>();
    auto& sword_picture = o.add_component<platform::SpriteRenderer>();
    sword_picture.sprite = "sword";
    diren_shuxing& sword = o.add_component<diren_shuxing>();
    sword.guai_npc_shuxing = 2;
    sword.player_ = w.player;
    sword.xiaojian = &sword_picture;
    w.frames(1);
    sword.xiaojian_gongji();
    const survivor::mofa_shuxing* thrown = nullptr;
    for (auto* s : w.world.find_all<survivor::mofa_shuxing>()) thrown = s;
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->ziji.get(), w.player);
    ASSERT_TRUE(thrown->xiaojian);
    EXPECT_EQ(thrown->xiaojian->sprite, "sword");
    EXPECT_EQ(thrown->object().layer(), w.player->wuqi_lay);
}

} // namespace

namespace {

// A follower weapon turns instead of flipping: along its way while no attack is due, and
// towards the aim of its own spell while one is (the origin and aim kept for the throw).
TEST(Casting, AFollowerTurnsAlongItsWayAndTowardsItsAim) {
    CastWorld w;
    w.row(20, {{8, 1}, {15, 5}}); // the own spell aims at the player's centre
    w.begin();
    platform::Object& o = w.world.create_object("Sword");
    o.set_position({3, 0, 0});
    o.add_component<platform::CircleCollider2D>();
    diren_shuxing& sword = o.add_component<diren_shuxing>();
    sword.guai_npc_shuxing = 2;
    sword.player_ = w.player;
    w.frames(1);
    auto heading = [&o]() {
        platform::Vec3 r = o.right();
        return std::atan2(r.y, r.x) * 180 / kPi;
    };
    sword.gongjiweizhi = {3, 10}; // straight up, after the first second's stand-still
    w.frames(120);
    EXPECT_NEAR(heading(), 90, 1);
    // A target in reach and an attack not yet due: it faces from its origin to the player.
    platform::Object& m = w.world.create_object("Target");
    m.set_position({3, -3, 0});
    auto& target = m.add_component<platform::CircleCollider2D>();
    sword.mubiao_tra = &target;
    sword.gongji_jiange = 100;
    sword.gongsu_shuaxin0 = 0;
    sword.gongjiweizhi = sword.zhongxin();
    w.frames(60);
    ASSERT_EQ(sword.chusheng_gongjiweizhi.size(), 2u);
    const platform::Vec3 from = sword.chusheng_gongjiweizhi[0], to = sword.chusheng_gongjiweizhi[1];
    EXPECT_NEAR(to.x, 3, 1e-4f); // the player's centre
    EXPECT_NEAR(to.y, 4, 1e-4f);
    EXPECT_NEAR(heading(), std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi, 1);
}

} // namespace

TEST(Casting, TestingKeysChangeTheTimeScaleAndCastSpellFour) {
    using E = platform::InputEvent;
    CastWorld w;
    w.row(4, {{35, 3}, {34, 100}, {8, 1}}); // a bolt
    w.begin();
    platform::ScriptedInput keys;
    w.world.system<platform::InputSystem>().set_source(&keys);
    auto press = [&](platform::Key k) {
        keys.push(E::key_down(k));
        w.frames(1);
        w.player->kuaijiejian_();
        keys.push(E::key_up(k));
        w.frames(1);
    };
    press(platform::Key::O);
    EXPECT_EQ(w.world.clock().time_scale(), 2);
    press(platform::Key::I);
    press(platform::Key::I);
    EXPECT_EQ(w.world.clock().time_scale(), 0);
    press(platform::Key::I); // never below 0
    EXPECT_EQ(w.world.clock().time_scale(), 0);
    w.world.clock().set_time_scale(1);
    const int before = w.made("Bolt");
    press(platform::Key::P);
    EXPECT_EQ(w.made("Bolt"), before + 1);

    w.player->guai_npc_shuxing = 0; // only the player has the shortcuts
    press(platform::Key::O);
    EXPECT_EQ(w.world.clock().time_scale(), 1);
}
