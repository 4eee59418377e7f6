// The survivor hub's buff wrappers: applying a buff record to a unit through its buff holder
// (added on demand), reverting one, and summing records.
#include <cmath>
#include <string>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guai_gongji_buff.h"

namespace data {

namespace {

// The buff holder of the unit on `buffgame`, added when missing and tied to the unit.
survivor::guai_gongji_buff& holder_of(platform::Object& buffgame) {
    survivor::diren_shuxing* unit = buffgame.get_component<survivor::diren_shuxing>();
    // Tested before the holder is added, so a target without a unit is left unchanged when this
    // throws.
    if (unit == nullptr)
        throw platform::SlotError("buff target '" + buffgame.name() + "': no survivor unit");
    auto& holder = buffgame.get_or_add_component<survivor::guai_gongji_buff>();
    holder.gshuxing = unit;
    // A buff holder the unit already refers to is kept.
    if (!unit->gongji_buff) unit->gongji_buff = &holder;
    return holder;
}

// Id 0 counts as no record, so callers can pass either without a check.
bool empty_record(const std::shared_ptr<survivor::mofa_shuju>& r) {
    return !r || r->zidan_num == 0;
}

} // namespace

void zhuizong::buff_shuxing_fuzhi(platform::Object& buffgame, survivor::diren_shuxing* gongjidanwei,
                                  const std::shared_ptr<survivor::mofa_shuju>& buffshuju,
                                  platform::Vec3 jiaodu) {
    if (empty_record(buffshuju)) return;
    // Attribute 0 holds the skill row, so 12.0 rebuilds row 12 with new start times, this
    // direction and this attacker. Values come from the table again: changes made to the passed
    // record's attributes are not carried over. A missing row throws here, before a holder is
    // added to the target.
    auto copy = mofa_fuzhi_num(static_cast<std::int32_t>(std::trunc(buffshuju->at(0))), jiaodu,
                               gongjidanwei);
    holder_of(buffgame).buff_zhixing(copy);
}

void zhuizong::buff_shuxing_fuzhi(platform::Object& buffgame,
                                  const std::shared_ptr<survivor::mofa_shuju>& buffshuju) {
    if (empty_record(buffshuju)) return;
    // No copy is made: the holder gets the caller's own record, with the times and caster it
    // already carries.
    holder_of(buffgame).buff_zhixing(buffshuju);
}

void zhuizong::buff_shuxing_qudiao(platform::Object& buffgame,
                                   const std::shared_ptr<survivor::mofa_shuju>& buffshuju) {
    if (empty_record(buffshuju)) return;
    holder_of(buffgame).buff_haiyuan(buffshuju);
}

std::shared_ptr<survivor::mofa_shuju> zhuizong::buff_shuju_xiangjia(
    const std::vector<std::shared_ptr<survivor::mofa_shuju>>& shujus) const {
    auto sum = std::make_shared<survivor::mofa_shuju>();
    sum->jiti.assign(jiti_num, 0.0f);
    sum->jiti[0] = 1;
    for (const auto& r : shujus) {
        if (!r) continue;
        // Sums start at column 3 because the first three slots are not additive: slot 0 is a row
        // id, fixed at 1 in the result. Records with 2 and 3 in column 5 give 5; an empty list
        // gives zeros.
        for (int c = 3; c < jiti_num; ++c) sum->jiti[static_cast<std::size_t>(c)] += r->at(c);
    }
    return sum;
}

} // namespace data
