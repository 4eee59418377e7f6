// The sample unit table: every character and every named monster starts from its row with its
// own numbers.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "combat_fixture.h"

namespace {

TEST(SampleUnits, CharactersAndNamedMonstersStartWithDistinctNumbers) {
    combat_test::HubWorld w;
    w.load_sample_tables();
    const std::vector<int> kinds = {9, 10, 11, 12, 13, 14, 15, 16, 50, 51, 52, 53, 54, 55, 146};
    std::vector<combat::guaishuxing*> units;
    for (int k : kinds) units.push_back(&w.full_unit("unit" + std::to_string(k), k));
    w.world.step(0.02f);
    std::set<std::tuple<float, float, float, float>> seen;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const combat::guaishuxing& u = *units[i];
        SCOPED_TRACE("kind " + std::to_string(kinds[i]));
        EXPECT_EQ(u.guai_npc_shuxing, kinds[i] <= 16 ? 1 : 0);
        EXPECT_GT(u.dangqian_shengmingzhi, 100);
        EXPECT_LE(u.yuanshi_shengmingzhi, 2000); // the carried health caps every start
        EXPECT_EQ(u.dangqian_shengmingzhi, u.yuanshi_shengmingzhi);
        EXPECT_GT(u.dangqian_shanghai, 0);
        EXPECT_GT(u.yidong_sudu, 0);
        seen.insert(
            {u.yuanshi_shanghai, u.yuanshi_shengmingzhi, u.gongji_sudu_jiance, u.yidong_sudu});
    }
    EXPECT_EQ(seen.size(), kinds.size());
    EXPECT_FALSE(units[0]->jiti_buff_shuju[0].empty()); // the character's start skill
}

} // namespace
