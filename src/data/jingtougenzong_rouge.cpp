// Applying a picked roguelike reward to the player.
#include <cmath>

#include "combat/buff_shuju.h"
#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace data {

namespace {

constexpr int kSlotAttribute = 90;
// kAtOnce is a slot code read from the record, while kKeptPicks is the index of the list that code
// files into.
constexpr int kAtOnce = 9, kKeptPicks = 10;

// The player's buff list that a slot code files into; -1 for none.
int buff_list_of(float code) {
    // Rejects fractional codes before the cast, which would otherwise cut 2.5 down to 2 and file
    // the reward in list 7.
    if (code != std::floor(code)) return -1;
    switch (static_cast<int>(code)) {
    case 8:
        return 0;
    case 5:
        return 2;
    case 6:
        return 3;
    case 7:
        return 4;
    case 0:
        return 5;
    case 1:
        return 6;
    case 2:
        return 7;
    case 3:
        return 8;
    case 4:
        return 9;
    case kAtOnce:
        return kKeptPicks;
    default:
        return -1;
    }
}

} // namespace

// Files the reward's record in the list chosen by its attribute 90. The player must be live even
// for a reward that is then dropped, because the unit is checked before the code. An unknown code
// returns without changing the player.
void jingtougenzong::rouge_shuxing_fuzhi(std::int32_t id) {
    const std::shared_ptr<combat::buff_shuju> r = buff_fuzhi_num(id, {});
    auto* unit = dynamic_cast<combat::guaishuxing*>(player.get());
    if (unit == nullptr)
        throw platform::SlotError("jingtougenzong.player: no live player for reward " +
                                  std::to_string(id));
    const float code = r->attr(kSlotAttribute);
    const int list = buff_list_of(code);
    if (list < 0) return;
    // Checked before the push, so a unit with too few lists raises a named error instead of being
    // indexed out of range.
    if (static_cast<std::size_t>(list) >= unit->buff_Shujus.size())
        throw platform::SlotError("guaishuxing.buff_Shujus[" + std::to_string(list) +
                                  "]: no such buff list (the unit holds " +
                                  std::to_string(unit->buff_Shujus.size()) + ")");
    if (list == kKeptPicks) platform::log("1");
    unit->buff_Shujus[static_cast<std::size_t>(list)].push_back(r);
    // The record overload rolls no chance: it makes sure the player has a buff holder and zeroes
    // the direction on the same shared record that was just filed.
    if (list == kKeptPicks) buff_shuxing_fuzhi(&unit->object(), r, {});
}

} // namespace data
