// The survivor hub's screen labels: the fixed texts of the survivor screens from the current
// translation table.
#include <utility>

#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/ui/Label.h"
#include "survivor/uimianban.h"

namespace data {

namespace {

// (screen text, translation row) pairs of the fixed labels.
constexpr std::pair<int, int> kLabels[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},
                                           {5, 5},   {6, 6},   {12, 52}, {13, 61}, {17, 63},
                                           {18, 64}, {19, 65}, {20, 66}, {21, 67}, {22, 68},
                                           {23, 71}, {24, 72}, {25, 73}, {26, 74}, {27, 75}};

} // namespace

const std::string& zhuizong::fanyi_text(int row) const {
    return tables.fanyi_peibiao_str.text_at(row, 0);
}

void zhuizong::fanyi() {
    survivor::uimianban* screens = survivor::uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    for (auto [slot, row] : kLabels)
        slot_at(screens->textgui, slot, "uimianban", "textgui").set_text(fanyi_text(row));
}

} // namespace data
