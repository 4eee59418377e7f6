// Item, building and set rows of the dungeon hub, and the template lookups by kind.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "data/beibaoshuju.h"

namespace {

using combat_test::HubWorld;

// Grows the table with rows of "0" cells until the row exists, then overwrites just the listed
// cells. The width applies to newly added rows alone, so a second call on the same row keeps its
// earlier cells, and a column must lie below the width because nothing here checks it.
void set_row(data::Table& t, int row, int width, const std::map<int, std::string>& cells) {
    while (static_cast<int>(t.rows.size()) <= row)
        t.rows.push_back(std::vector<std::string>(static_cast<std::size_t>(width), "0"));
    for (const auto& [c, v] : cells) t.rows[static_cast<std::size_t>(row)][c] = v;
}

TEST(ItemRow, ColumnsFillTheTenListsInOrder) {
    HubWorld w;
    // The skills must exist before the item row is read, since its cells name them by id.
    for (int id : {11, 12, 13, 14}) w.set_skill(id, {{20, 100}});
    data::Table& items = w.hub->tables.jianzhu_peibiao_str;
    // Five cells feed the buff lists: column 15 goes to list 0, 36 to list 1, 35 to list 2, 37 to
    // list 3 and 27 to list 9. Columns 35 and 36 are therefore crossed relative to the list order.
    set_row(items, 7, 40,
            {{11, "Ember charm"},
             {13, "1"},
             {18, "450"},
             {15, "11#0#12"},
             {36, "0"},
             {35, "13"},
             {37, "14"},
             {27, "11"}});
    data::beibaoshuju item;
    item.zhuangbei_leixing = 7;
    w.hub->wupin_shuxing_peibiao(item);
    EXPECT_EQ(item.shuoming, "Ember charm");
    EXPECT_EQ(item.wupin_leixing, 1);
    EXPECT_EQ(item.jiage, 450);
    ASSERT_EQ(item.jiti_buff_shuju.size(), 10u);
    // The cell "11#0#12" gives two entries, because the 0 between them is dropped and 12 moves up
    // to index 1.
    ASSERT_EQ(item.jiti_buff_shuju[0].size(), 2u);
    EXPECT_EQ(item.jiti_buff_shuju[0][1]->zidan_num, 12);
    EXPECT_TRUE(item.jiti_buff_shuju[1].empty()); // column 36 holds 0
    EXPECT_EQ(item.jiti_buff_shuju[2][0]->zidan_num, 13);
    EXPECT_EQ(item.jiti_buff_shuju[3][0]->zidan_num, 14);
    EXPECT_EQ(item.jiti_buff_shuju[9][0]->zidan_num, 11);

    // An item whose kind was not set keeps its fields, and its outer list stays empty instead of
    // getting ten empty lists.
    data::beibaoshuju none;
    none.shuoming = "kept";
    w.hub->wupin_shuxing_peibiao(none);
    EXPECT_EQ(none.shuoming, "kept");
    EXPECT_TRUE(none.jiti_buff_shuju.empty());
}

TEST(ItemRow, BuildingReadsItsBaseAndLevelRows) {
    HubWorld w;
    data::Table& items = w.hub->tables.jianzhu_peibiao_str;
    // Kind 20 at level 2 takes its level values from row 21, that is 20 + 2 - 1. Each row also
    // holds decoys, "X" in the base row and 99 and 8 in the level row, which show up if a column
    // is read from the wrong row.
    set_row(items, 20, 40, {{5, "55"}, {17, "3"}, {2, "X"}});
    set_row(items, 21, 40,
            {{2, "H2"},
             {3, "B2"},
             {4, "2.5"},
             {6, "7.5"},
             {8, "4"},
             {18, "900"},
             {19, "2"},
             {20, "5"},
             {5, "99"},
             {17, "8"}});
    data::fangzi_shuju b;
    b.fangzi_leixing = 20;
    b.fangzi_dengji = 2;
    w.hub->fangzi_shuxing_peibiao(b);
    EXPECT_EQ(b.zhongzu, "H2");
    EXPECT_EQ(b.bingzhong, "B2");
    EXPECT_EQ(b.guai_leixing, 55);    // from the base row
    EXPECT_EQ(b.jineng_taozhuang, 3); // from the base row
    EXPECT_FLOAT_EQ(b.fangzi_cd, 2.5f);
    EXPECT_FLOAT_EQ(b.kongzhi_fanwei, 7.5f);
    EXPECT_EQ(b.guai_shuliang, 4);
    EXPECT_EQ(b.jinbi_jianzao, 900);
    EXPECT_EQ(b.jineng_jinbi_chufa_int, 2);
    EXPECT_EQ(b.jineng_chufa_int, 5);

    const std::vector<std::int32_t> draw = w.hub->wupin_suiji();
    ASSERT_EQ(draw.size(), 72u);
    EXPECT_EQ((std::vector<std::int32_t>(draw.begin(), draw.begin() + 4)),
              (std::vector<std::int32_t>{0, 28, 55, 82}));
    EXPECT_EQ(draw.back(), 99);
}

TEST(ItemRow, SetsCollectTiersMembersAndMatchingClasses) {
    HubWorld w;
    w.set_skill(11, {{20, 100}});
    data::Table& sets = w.hub->tables.taozhuang_peibiao_str;
    set_row(sets, 0, 53, {{0, "0"}});
    // Tiers start at columns 5, 17, 29 and 41, twelve apart. The first two hold 1 and the last two
    // 0, so two tiers result.
    set_row(sets, 1, 53,
            {{0, "1"},
             {2, "4#0#6"},
             {3, "2"},
             {5, "1"},
             {6, "11"},
             {8, "3#4"},
             {17, "1"},
             {29, "0"},
             {41, "0"}});
    set_row(sets, 2, 53, {}); // the last row is skipped
    data::Table& items = w.hub->tables.jianzhu_peibiao_str;
    set_row(items, 0, 40, {});
    // Column 17 names the set an item belongs to. Rows 1 and 3 both name set 1, but row 3 is the
    // last, so the set ends up with one member.
    set_row(items, 1, 40, {{17, "1"}, {13, "6"}, {38, "4"}, {39, "5"}});
    set_row(items, 2, 40, {{17, "2"}});
    set_row(items, 3, 40, {{17, "1"}}); // the last item row is skipped
    w.hub->taozhuang_fuzhi();
    ASSERT_EQ(w.hub->TaozhuangJinengs.size(), 2u);
    const data::taozhuang_jineng& set = *w.hub->TaozhuangJinengs[1];
    EXPECT_EQ(set.youxiaoleixing, (std::vector<std::int32_t>{4, 6}));
    EXPECT_EQ(set.chufa_xuqiu, 2);
    ASSERT_EQ(set.jineng_da.size(), 2u); // tiers at columns 5 and 17
    EXPECT_EQ(set.jineng_da[0][0]->zidan_num, 11);
    EXPECT_EQ(set.jineng_lizi[0], (std::vector<std::int32_t>{3, 4}));
    ASSERT_EQ(set.jianzhugeziqun.size(), 1u);
    EXPECT_EQ(set.jianzhugeziqun[0]->zhuangbei_leixing, 1);
    w.hub->taozhuang_num_shuliang();
    EXPECT_EQ(set.num, 0); // the member's cell list is empty
    // Item row 1 holds 6, 4 and 5 in columns 13, 38 and 39, and set 1 lists 4 and 6. The two
    // matches give two entries, so duplicates are not merged.
    EXPECT_EQ(w.hub->taozhuang_leixing_pipei(1), (std::vector<std::int32_t>{1, 1}));
}

TEST(TemplateLookup, KindOrTheFirstTemplate) {
    HubWorld w;
    auto make = [&](int kind, bool below) {
        platform::Object& t = w.world.create_template("tpl" + std::to_string(kind));
        // The component goes on the template itself or on a child, but the template root is
        // returned either way, as the lookups must also return the root.
        platform::Object& holder = below ? w.world.create_object("body", &t) : t;
        holder.add_component<combat::guaishuxing>().guai_leixing = kind;
        return &t;
    };
    platform::Object* a = make(9, false);
    platform::Object* b = make(12, false);
    platform::Object* c = make(60, true);
    // Order matters in both lists, because the first entry is the fallback for a kind that none of
    // them has.
    w.hub->npcyuzhiti = {a, b};
    w.hub->guaiyuzhiti = {a, c};
    EXPECT_EQ(w.hub->npc_xunzhao(12), b);
    EXPECT_EQ(w.hub->npc_xunzhao(40), a);
    EXPECT_EQ(w.hub->guai_leixing_xunzhao(60), c); // the unit may sit below the template
    EXPECT_EQ(w.hub->xunzhao_guai(60), c);
    EXPECT_EQ(w.hub->guai_leixing_xunzhao(61), a);
    w.hub->guaiyuzhiti.clear();
    // With no first template to fall back on, the lookup throws instead of returning null.
    EXPECT_THROW(w.hub->guai_leixing_xunzhao(61), platform::SlotError);
}

} // namespace
