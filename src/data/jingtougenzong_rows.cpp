// The dungeon hub's unit and item rows: a unit's stats and skill lists from its unit-table row,
// an item record from its item-table row, a building record from its item rows, and the
// template lookups by kind.
//
// Decisions:
// - Rows are trusted designer data: a missing row or cell, or a cell that does not convert,
//   raises the table's TableError naming slot, row and column, which ends the calling
//   operation (for a unit, the rest of its start).
// - "Integer" columns are read as decimal integers; the flag columns 24 and 25 count when
//   their value is above 0.

#include <algorithm>

#include "combat/guaishuxing.h"
#include "data/beibaoshuju.h"
#include "data/jingtougenzong.h"

namespace data {

namespace {

/// Records of the non-zero "#" ids of a cell, appended to `list` in cell order.
void append_records(jingtougenzong& hub, const Table& t, int row, int column,
                    combat::BuffList& list) {
    // Records are added behind whatever `list` already holds and nothing is cleared here, so
    // callers pass a list that is new or has just been reset.
    for (std::int32_t id : t.int_list_at(row, column)) list.push_back(hub.buff_fuzhi_num(id, {}));
}

} // namespace

// `guai_leixing` is the row number in the unit table and must be set before the call. Kind 0 has
// no row, so such a unit keeps the values it came with.
void jingtougenzong::guai_shuxing_peibiao(combat::guaishuxing& u) {
    const int k = u.guai_leixing;
    if (k == 0) return;
    const Table& t = tables.guai_shuxing_str;
    u.yuanshi_shanghai = t.real_at(k, 1);
    u.yuanshi_shengmingzhi = t.real_at(k, 2);
    u.gongji_sudu_jiance = t.real_at(k, 3);
    u.yidong_sudu = t.real_at(k, 4);
    u.gongji_jinzhan_fanwei_min = t.real_at(k, 5);
    u.gongji_jinzhan_fanwei_max = t.real_at(k, 6);
    u.gongji_yuancheng_fanwei_min = t.real_at(k, 7);
    u.gongji_yuancheng_fanwei_max = t.real_at(k, 8);
    u.zhuizong_time = t.real_at(k, 9);
    u.guai_dimian_fei = t.int_at(k, 11);
    u.guai_npc_shuxing = t.int_at(k, 12);
    u.chongfeng_tisu_beishu = t.real_at(k, 13);
    u.baoji_gailv = t.real_at(k, 14);
    u.baoji_shanghai = t.real_at(k, 15);
    u.gongji_huixue = t.real_at(k, 16);
    u.shengming_qiequ = t.real_at(k, 17);
    u.jinbi_jiangli = t.int_at(k, 26);
    // Ten empty lists are laid out first because the next line indexes into them. Only list 0 is
    // filled for a unit, while `wupin_shuxing_peibiao` fills all ten for an item.
    u.jiti_buff_shuju.assign(10, {});
    append_records(*this, t, k, 42, u.jiti_buff_shuju[0]);
    for (std::int32_t id : t.int_list_at(k, 23)) u.yunshishu_leixing_buff.push_back(id);
    u.chuifei_bool = t.int_at(k, 24) > 0;
    u.xuanyun_bool = t.int_at(k, 25) > 0;
    u.diaoshengming = t.int_at(k, 29);
    u.penhuo_lizi_yuzhiti_shuxing = t.int_at(k, 44);
    u.penhuo_lizi_yuzhiti_weizhi = t.int_at(k, 45);
    u.penhuo_lizi_yuzhiti_buff = t.int_at(k, 46);
    u.jinzhan_yuzhiti_weizhi = t.int_at(k, 50);
    u.jinzhan_yuzhiti_shuxing = t.int_at(k, 51);
    u.jinzhan_yuzhiti_buff = t.int_at(k, 52);
    u.dulong_yuzhiti_weizhi_kaishi = t.int_at(k, 56);
    // The three lists are parallel: the same index in each belongs to one group of columns.
    // Clearing them keeps exactly five entries when the row is applied again.
    u.buff_Shujus_yidong_weizhi.clear();
    u.buff_Shujus_yidong_shuxing.clear();
    u.buff_Shujus_yidong_buff.clear();
    // Each number is the first of three adjacent columns, and its place in this list is the index
    // of the entry. Entry 0 therefore comes from columns 69 to 71, entry 1 from 57 to 59 and entry
    // 4 from 66 to 68. Sorting the numbers would move the entries.
    for (int first : {69, 57, 60, 63, 66}) {
        u.buff_Shujus_yidong_weizhi.push_back(t.int_at(k, first));
        u.buff_Shujus_yidong_shuxing.push_back(t.int_at(k, first + 1));
        u.buff_Shujus_yidong_buff.push_back(t.int_at(k, first + 2));
    }
    u.yuanshi_daxiao_bili = t.real_at(k, 72);
}

// Fills the caller's own record in place and returns that same reference, so calls can be chained.
// The kind is the row number, and kind 0 leaves the record unchanged.
beibaoshuju& jingtougenzong::wupin_shuxing_peibiao(beibaoshuju& item) {
    const int k = item.zhuangbei_leixing;
    if (k == 0) return item;
    const Table& t = tables.jianzhu_peibiao_str;
    item.shuoming = t.text_at(k, 11);
    item.wupin_leixing = t.int_at(k, 13);
    item.jiti_buff_shuju.assign(10, {});
    // The position in this array is the index in `jiti_buff_shuju`, and the columns are
    // deliberately not in ascending order: list 1 comes from column 36, list 2 from 35, list 9
    // from 27. The array length has to match the ten lists assigned above.
    const int columns[10] = {15, 36, 35, 37, 21, 22, 23, 25, 26, 27};
    for (int i = 0; i < 10; ++i) append_records(*this, t, k, columns[i], item.jiti_buff_shuju[i]);
    item.jiage = t.int_at(k, 18);
    return item;
}

// Compares the kind stored on the template's own object, skipping empty entries and templates
// without the unit component. The first match wins, so of two templates with one kind the later is
// not reached.
platform::Object* jingtougenzong::npc_xunzhao(std::int32_t kind) const {
    for (const auto& t : npcyuzhiti)
        if (t)
            if (auto* u = t->get_component<combat::guaishuxing>(); u && u->guai_leixing == kind)
                return t.get();
    // A kind without a match falls back to entry 0, so callers cannot tell from the result that
    // the search failed.
    return &template_at(npcyuzhiti, "npcyuzhiti", 0);
}

// Unlike `npc_xunzhao`, the unit component may sit on a child here. What is returned is still the
// template's root object, with the same fallback to entry 0.
platform::Object* jingtougenzong::guai_leixing_xunzhao(std::int32_t kind) const {
    for (const auto& t : guaiyuzhiti)
        if (t)
            if (auto* u = t->get_component_in_children<combat::guaishuxing>();
                u && u->guai_leixing == kind)
                return t.get();
    return &template_at(guaiyuzhiti, "guaiyuzhiti", 0);
}

std::shared_ptr<buff_fuzhi_fenpei_qun>
jingtougenzong::guai_fangzi_chufa(const std::vector<std::shared_ptr<beibaoshuju>>& items) {
    (void)items; // the group starts empty whatever the items
    return std::make_shared<buff_fuzhi_fenpei_qun>();
}

std::shared_ptr<buff_fuzhi_fenpei_qun>
jingtougenzong::buff_fuzhi_fenpei(const std::vector<std::shared_ptr<beibao_gezi>>& cells) {
    (void)cells; // the group starts empty whatever the cells
    return std::make_shared<buff_fuzhi_fenpei_qun>();
}

void jingtougenzong::fangzi_shuxing_peibiao(fangzi_shuju& b) {
    const int k = b.fangzi_leixing;
    if (k == 0) return;
    // The levels of a building take consecutive rows starting at its kind, with levels counted
    // from 1: kind 40 reads row 40 at level 1 and row 42 at level 3. Columns 5 and 17 are read
    // from the base row `k`, so those two values are the same at all levels.
    const int r = k + b.fangzi_dengji - 1;
    const Table& t = tables.jianzhu_peibiao_str;
    b.zhongzu = t.text_at(r, 2);
    b.bingzhong = t.text_at(r, 3);
    b.guai_leixing = t.int_at(k, 5);
    b.fangzi_cd = t.real_at(r, 4);
    b.kongzhi_fanwei = t.real_at(r, 6);
    b.guai_shuliang = t.int_at(r, 8);
    b.jineng_taozhuang = t.int_at(k, 17);
    b.jineng_jinbi_chufa_int = t.int_at(r, 19);
    b.jineng_chufa_int = t.int_at(r, 20);
    b.jinbi_jianzao = t.int_at(r, 18);
}

// Rebuilds the sets in two passes: one record per set row, then a link from each item row to its
// set. The second pass searches the records made by the first, so the order matters. Groups from
// an earlier call are dropped with their contents.
void jingtougenzong::taozhuang_fuzhi() {
    TaozhuangJinengs.clear();
    const Table& sets = tables.taozhuang_peibiao_str;
    const int set_rows = static_cast<int>(sets.size());
    // The bound leaves out the last table row: with 10 rows, `i` runs from 0 to 8.
    for (int i = 0; i + 2 <= set_rows; ++i) {
        auto set = std::make_shared<taozhuang_jineng>();
        set->taozhuangid = i;
        // Row 0 and rows whose column 0 is not above 0 still get a record, though an empty one.
        // That keeps the position in `TaozhuangJinengs` equal to the set id, and
        // `taozhuang_leixing_pipei` hands out such positions.
        if (i > 0 && sets.int_at(i, 0) > 0) {
            set->youxiaoleixing = sets.int_list_at(i, 2);
            set->chufa_xuqiu = sets.int_at(i, 3);
            // Up to four blocks of twelve columns, starting at 5, 17, 29 and 41. A block whose
            // first cell is 0 is skipped without a placeholder, so list positions count the blocks
            // in use: if only blocks 5 and 29 are filled, block 29 lands at index 1. All eleven
            // lists grow together and stay parallel.
            for (int c : {5, 17, 29, 41}) {
                if (sets.real_at(i, c) == 0) continue;
                auto records = [&](int column) {
                    combat::BuffList list;
                    append_records(*this, sets, i, column, list);
                    return list;
                };
                set->jineng_da.push_back(records(c + 1));
                set->jineng_beida.push_back(records(c + 2));
                // This list keeps the plain ids, while its neighbours turn theirs into records.
                set->jineng_lizi.push_back(sets.int_list_at(i, c + 3));
                set->jineng_yongjiu.push_back(records(c + 4));
                set->jineng_zidong.push_back(records(c + 5));
                set->jineng_daziwo.push_back(records(c + 6));
                set->jineng_beidaziwo.push_back(records(c + 7));
                set->jineng_zidongziwo.push_back(records(c + 8));
                set->yongjiu_daziwo.push_back(records(c + 9));
                set->yongjiu_beidaziwo.push_back(records(c + 10));
                set->yongjiu_zidongziwo.push_back(records(c + 11));
            }
        }
        TaozhuangJinengs.push_back(set);
    }
    const Table& items = tables.jianzhu_peibiao_str;
    const int item_rows = static_cast<int>(items.size());
    for (int j = 1; j + 2 <= item_rows; ++j) {
        // Column 17 holds the id of the set the item belongs to; 0 or less means none. An id that
        // matches no record is passed over silently.
        const std::int32_t id = items.int_at(j, 17);
        if (id <= 0) continue;
        for (auto& set : TaozhuangJinengs) {
            if (set->taozhuangid != id) continue;
            auto group = std::make_shared<jianzhu_gezi_qun>();
            group->zhuangbei_leixing = j;
            set->jianzhugeziqun.push_back(group);
        }
    }
}

// Counts the groups that hold something, not the things in them: a group with three entries adds
// 1. The count restarts from zero, so the call can be repeated after any change.
void jingtougenzong::taozhuang_num_shuliang() {
    for (auto& set : TaozhuangJinengs) {
        set->num = 0;
        for (const auto& g : set->jianzhugeziqun)
            if (g && !g->beibao.empty()) ++set->num;
    }
}

// Tests the item's three class columns against each set's `youxiaoleixing`. A set is added once
// per matching column, so an item with classes 4, 4 and 7 lists a set valid for 4 twice.
std::vector<std::int32_t> jingtougenzong::taozhuang_leixing_pipei(std::int32_t kind) const {
    const Table& items = tables.jianzhu_peibiao_str;
    const std::int32_t classes[3] = {items.int_at(kind, 13), items.int_at(kind, 38),
                                     items.int_at(kind, 39)};
    std::vector<std::int32_t> out;
    for (std::size_t s = 0; s < TaozhuangJinengs.size(); ++s)
        for (std::int32_t c : classes) {
            const auto& valid = TaozhuangJinengs[s]->youxiaoleixing;
            if (std::find(valid.begin(), valid.end(), c) != valid.end())
                out.push_back(static_cast<std::int32_t>(s));
        }
    return out;
}

std::vector<std::int32_t> jingtougenzong::wupin_suiji() const {
    std::vector<std::int32_t> out;
    // Eighteen rounds of four numbers give 72 entries, from 0, 28, 55, 82 to 0, 45, 72, 99. Zero
    // therefore makes up a quarter of the list, and the other numbers appear once each.
    for (std::int32_t i = 82; i <= 99; ++i) out.insert(out.end(), {0, i - 54, i - 27, i});
    return out;
}

std::shared_ptr<fangzi_shuju> jingtougenzong::guai_jineng_chufa() const {
    return std::make_shared<fangzi_shuju>();
}

} // namespace data
