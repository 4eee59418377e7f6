/*
 * Drives the dungeon hub's screens by fixed slot numbers into scene-set lists of objects and
 * labels. It writes the price and the translated texts and marks the stored language option.
 * Settings and translations come from the live hub, so that hub must exist before these methods
 * run.
 */
#include "data/jiemian_kongzhi.h"

#include "data/Singleton.h"
#include "data/SlotAccess.h"
#include "data/jingtougenzong.h"
#include "data/xuetiao_shuxing.h"
#include "data/yuyan_shuxing.h"

namespace data {

platform::Handle<jiemian_kongzhi> jiemian_kongzhi::jing;

void jiemian_kongzhi::reflect(platform::Visitor& v) {
    platform::visit(v, "gezi", gezi);
    platform::visit(v, "yuzhiti", yuzhiti);
    platform::visit(v, "joy", joy);
    platform::visit(v, "jinbi_koujian", jinbi_koujian);
    platform::visit(v, "shuaxin_jiangli_int", shuaxin_jiangli_int);
    platform::visit(v, "text_ui", text_ui);
    platform::visit(v, "xuetiao", xuetiao);
}

void jiemian_kongzhi::on_created() {
    become_singleton(*this, jing, true);
}

void jiemian_kongzhi::start() {
    // The hub is initialised first because the next call reads its settings.
    hub().chushihua();
    fanyi_dagouquxiao();
    zhuye(0);
    jinbi_koujian_jianshao();
    gezi_at(67).set_active(true);
    gezi_at(66).set_active(true);
    gezi_at(65).set_active(false);
}

void jiemian_kongzhi::jinbi_koujian_jianshao() {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a std::string.
    std::string price = "-";
    // shuaxin_jiangli_int picks the price: with prices {100, 200} and index 1, labels 56, 57 and
    // 71 show -200.
    price += std::to_string(
        slot_value(jinbi_koujian, shuaxin_jiangli_int, "jiemian_kongzhi", "jinbi_koujian"));
    for (int slot : {56, 57, 71}) text_at(slot).set_text(price);
}

platform::Object& jiemian_kongzhi::gezi_at(int index) const {
    return slot_at(gezi, index, "jiemian_kongzhi", "gezi");
}

platform::Label& jiemian_kongzhi::text_at(int index) const {
    return slot_at(text_ui, index, "jiemian_kongzhi", "text_ui");
}

// Throws instead of returning null, so callers can use the result unchecked.
jingtougenzong& jiemian_kongzhi::hub() const {
    jingtougenzong* h = jingtougenzong::jing.get();
    if (h == nullptr) throw platform::SlotError("jingtougenzong.jing: no live dungeon hub");
    return *h;
}

namespace {

// Throws with the slot and object name when the object lacks the component, which points to the
// wrong scene entry.
yuyan_shuxing& option_at(const jiemian_kongzhi& screens, int slot) {
    platform::Object& o = screens.gezi_at(slot);
    auto* option = o.get_component<yuyan_shuxing>();
    if (option == nullptr)
        throw platform::SlotError("jiemian_kongzhi.gezi[" + std::to_string(slot) + "] '" +
                                  o.name() + "': no language option (yuyan_shuxing)");
    return *option;
}

} // namespace

void jiemian_kongzhi::fanyi_quxiaogou() {
    for (int slot = 62; slot >= 57; --slot) option_at(*this, slot).quxiao_gou();
}

void jiemian_kongzhi::fanyi_dagouquxiao() {
    // Copied before the loop, so the comparison stays the same even if zhixing changes the
    // setting.
    const int stored = hub().settings().yuyan_int;
    for (int slot = 63; slot >= 58; --slot) {
        yuyan_shuxing& option = option_at(*this, slot);
        // Each option is cleared before the test, so when no leixing matches the stored value,
        // none is run and all six end up cleared.
        option.quxiao_gou();
        if (option.leixing == stored) option.zhixing();
    }
}

// Maps label slots to translation rows by a fixed offset per block: slot 0 takes row 318, slot 41
// row 366 and slot 58 row 381. The gaps between the ranges are deliberate to keep when editing:
// slots 56, 57 and 71, for instance, hold the price. Inserting a row in the table shifts every
// later text.
void jiemian_kongzhi::fanyi_peibiao() {
    const jingtougenzong& h = hub();
    auto row_into = [&](int slot, int row) { text_at(slot).set_text(h.fanyi_text(row)); };
    auto prefixed = [&](int slot, int row) { text_at(slot).set_text("=" + h.fanyi_text(row)); };
    for (int s = 0; s <= 17; ++s) row_into(s, s + 318);
    for (int s = 19; s <= 21; ++s) row_into(s, s + 318);
    for (int s = 23; s <= 40; ++s) row_into(s, s + 318);
    for (int s = 41; s <= 52; ++s) row_into(s, s + 325);
    row_into(55, 378);
    for (int s = 58; s <= 61; ++s) row_into(s, s + 323);
    row_into(64, 387);
    row_into(65, 388);
    row_into(66, 0);
    // Slots 67 to 70 take rows 1 to 4, each with an equals sign in front.
    for (int s = 67; s <= 70; ++s) prefixed(s, s - 66);
    prefixed(72, 144);
    prefixed(73, 144);
}

void jiemian_kongzhi::shezhi_cundang() {
    hub().shezhi_cundang_baocun();
}

} // namespace data
