#pragma once
// The buff holder: the component that carries a unit's buffs in the survivor mode. It is added
// to a unit's object the first time a buff reaches it. A buff is a spell record whose
// attributes 41 to 83 deal damage once, deal damage every second and add to or subtract from
// the unit's stats; the holder applies a record when it arrives, ticks its periodic damage,
// reverts it when it expires or when asked, and at the unit's death casts the records' death
// areas and reverts them all.
//
// The dungeon attaches the same component to its own units; there it finds no survivor unit,
// is handed no records, and its tick, end and death steps change nothing.
//
// Decisions:
// - Reverting a square-root area (attributes 78 and 80) takes the root of max(a^2 - v^2, 0), so
//   rounding never leaves a NaN that would switch the area off for good.
// - The per-frame pass works on the list as it is after each step: a tick whose damage kills the
//   unit empties the list (the death reverts every record) and the pass stops there.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "survivor/mofa_shuju.h"

namespace survivor {

class diren_shuxing;

/// The buff holder component.
class guai_gongji_buff : public platform::Component {
    PLATFORM_COMPONENT(guai_gongji_buff)
public:
    /// The unit whose stats the holder changes (none on dungeon units).
    platform::Handle<diren_shuxing> gshuxing;
    /// Seconds between periodic ticks.
    float buff_time = 1;
    /// The applied records, in the order they arrived.
    std::vector<std::shared_ptr<mofa_shuju>> buffshuju;

    void reflect(platform::Visitor& v) override { platform::visit(v, "buff_time", buff_time); }
    /// Takes the own object's survivor unit when none is set.
    void start() override;
    /// Ticks and expiry.
    void update() override;

    /// Lists the record, then applies it.
    void buff_zhixing(const std::shared_ptr<mofa_shuju>& r);
    /// Applies the record once: instant damage, stat changes, knock-back, aura ring size.
    void buff_fadong_yicixing_buchong(mofa_shuju& r);
    /// One periodic tick of the record's damage.
    void buff_chixu(mofa_shuju& r);
    /// Reverts the record's stat changes and removes its first listing.
    void buff_haiyuan(const std::shared_ptr<mofa_shuju>& r);
    /// Reverts every record, last to first.
    void buff_jieshu();
    /// The same as buff_jieshu.
    void quanti_haiyuan();
    /// The death step: death areas of the records, then every record reverted.
    void siwang_mofa();
    /// Casts the area of record `a` at the unit.
    void fanwei_shanghai(const std::shared_ptr<mofa_shuju>& a);
    /// No effect.
    void jieshu() {}

private:
    void change_stats(const mofa_shuju& r, float sign);
    void size_ring();
};

} // namespace survivor
