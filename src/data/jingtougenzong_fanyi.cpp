// Language switch of the dungeon hub and the labels of the second battle screen.
#include <utility>

#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/ui_kongzhi.h"

namespace data {

// Switches the language in a fixed order: the setting is stored, then the translation table is
// loaded from the slot mapped to n, then the screen controller is told to refresh. A missing
// controller is detected only after the first two steps, so that exception leaves the new language
// set and its table loaded.
void jingtougenzong::fanyi_zhixing(int n) {
    settings().yuyan_int = n;
    const int slot = language_slot(kDungeonLanguageSlots, n, "dungeon language map");
    tables.load_two_level(slot, tables.fanyi_peibiao_str, *table_source);
    jiemian_kongzhi* screens = jiemian_kongzhi::jing.get();
    if (screens == nullptr)
        throw platform::SlotError("jiemian_kongzhi.jing: no live screen controller");
    // Has to come after the table load, since the labels are meant to be rewritten from the new
    // rows.
    screens->fanyi_peibiao();
}

namespace {

// Text slots of the second battle screen and the translation rows written into them.
struct LabelRow {
    int slot;
    int row;
};

// Pairs text slots with translation rows. Slots missing from the list, such as 28, 31, 43 and 44,
// are not touched by fanyi. Two slots may share a row: 13 and 23 both show row 113.
std::vector<LabelRow> second_screen_rows() {
    std::vector<LabelRow> rows;
    // Both slot ends are inclusive and the row rises with the slot, so run(4, 14, 104) ends by
    // giving slot 14 row 114.
    auto run = [&](int first_slot, int last_slot, int first_row) {
        for (int s = first_slot; s <= last_slot; ++s)
            rows.push_back({s, first_row + (s - first_slot)});
    };
    run(4, 14, 104);
    run(15, 22, 116);
    rows.push_back({23, 113});
    run(24, 27, 124);
    for (auto [s, r] : {std::pair{29, 128},
                        {30, 127},
                        {32, 125},
                        {33, 126},
                        {34, 129},
                        {35, 130},
                        {36, 141},
                        {37, 126},
                        {38, 125}})
        rows.push_back({s, r});
    run(39, 42, 133);
    rows.push_back({45, 137});
    rows.push_back({46, 133});
    run(47, 50, 141);
    for (auto [s, r] : {std::pair{51, 131},
                        {53, 147},
                        {54, 148},
                        {57, 161},
                        {59, 173},
                        {60, 174},
                        {73, 200},
                        {74, 135},
                        {75, 136},
                        {77, 118}})
        rows.push_back({s, r});
    return rows;
}

} // namespace

// Writes the panels first and the plain labels second, from whichever table is loaded at the time.
// It throws at the first bad slot, and texts written before that keep their new content.
void jingtougenzong::fanyi() {
    ui_kongzhi* screen = ui_kongzhi::jing.get();
    if (screen == nullptr)
        throw platform::SlotError("ui_kongzhi.jing: no live second battle screen");
    // Rows for the right-hand text of gezi slots 43 to 46, in that order; the left-hand text is
    // row 42 in all four.
    const int right_rows[4] = {4, 4, 5, 5};
    for (int k = 0; k < 4; ++k) {
        platform::Object& widget = slot_at(screen->gezi, 43 + k, "ui_kongzhi", "gezi");
        auto* panel = widget.get_component<mianban_jineng_shuoming>();
        if (panel == nullptr || !panel->text_you || !panel->text_zuo)
            throw platform::SlotError("ui_kongzhi.gezi[" + std::to_string(43 + k) + "] '" +
                                      widget.name() +
                                      "': no skill-description panel with a left and a right text");
        panel->text_you->set_text(fanyi_text(right_rows[k]));
        panel->text_zuo->set_text(fanyi_text(42));
    }
    for (const LabelRow& lr : second_screen_rows())
        slot_at(screen->Textgui, lr.slot, "ui_kongzhi", "Textgui").set_text(fanyi_text(lr.row));
}

} // namespace data
