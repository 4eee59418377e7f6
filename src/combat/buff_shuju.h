#pragma once
// The dungeon's skill and buff record: one row of the skill table turned into 200 numbered real
// attributes (index = skill-table column) plus 20 text slots. A record describes how a launched
// object behaves (a type record, usually a merge of several) or travels with a projectile and
// is applied to what it hits (a buff record). The hub builds, copies, merges and applies them
// (jingtougenzong_buffs.cpp).
//
// Decisions:
// - Records are shared by reference (std::shared_ptr); a copy made by the hub's buff_fuzhi
//   shares the source's attribute list object, so writing an attribute of the copy writes the
//   source too. The text slots are the record's own.
// - The empty record (zidan_num 0) holds no attributes; attr() and set_attr() on a missing index
//   raise platform::SlotError naming the record and the index, never read outside the list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace combat {

/// Skill id of a merged record.
inline constexpr std::int32_t kMergedRecordId = 999;

/// A skill or buff record.
struct buff_shuju {
    /// Skill row the record was built from; 0 the empty record; 999 a merged record.
    std::int32_t zidan_num = 0;
    /// Direction of the hit that applied the record (set by the apply operations).
    platform::Vec3 jiaodu;
    /// The attributes; shared with every copy of the record.
    std::shared_ptr<std::vector<float>> jiti = std::make_shared<std::vector<float>>();
    /// Text slots; slot 0 carries the wall-rebound option list ("0&...").
    std::vector<std::string> jiti_str;
    /// Stays 0: nothing in the dungeon writes or reads it.
    float fanjifengbao_shang = 0;
    /// Game time when the record was built.
    float buff_time0 = 0;
    /// Game time when the record was built.
    float buff_time1 = 0;

    /// True for the empty record (id 0 or no attributes).
    bool empty() const { return zidan_num == 0 || jiti->empty(); }
    /// Attribute i; platform::SlotError when the record has no such attribute.
    float attr(int i) const;
    /// Sets attribute i; platform::SlotError when the record has no such attribute.
    void set_attr(int i, float value);
};

/// A shared record.
using BuffRef = std::shared_ptr<buff_shuju>;
/// A list of records (records shared, the list itself a value).
using BuffList = std::vector<BuffRef>;

/// Writes a real as a plain decimal number: 2 as "2", one half as "0.5".
std::string plain_number_text(float value);

} // namespace combat
