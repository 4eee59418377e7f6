#pragma once
// The spell and buff record of the survivor mode: one row of the skill table as an attribute
// vector, with the direction it was built for, its two game-time stamps and its owner. The hub
// builds records (zhuizong::mofa_fuzhi_num); spells, buff holders and offers share them.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace survivor {

class diren_shuxing;

/// Spell and buff record.
struct mofa_shuju {
    /// Spell id = skill-table row; 0 for an empty record.
    std::int32_t zidan_num = 0;
    /// Direction handed over when the record was built.
    platform::Vec3 jiaodu;
    /// Attributes: [id, 0, 0, cells 3 to 119 of the row]; empty for an empty record.
    std::vector<float> jiti;
    /// Game time when the record was built or applied as a buff.
    float buff_time0 = 0;
    /// Game time of the last periodic buff tick.
    float buff_time1 = 0;
    /// The owner whose stats scale the spell (none for offer records).
    platform::Handle<diren_shuxing> dirensshuxing;

    /// Attribute `index`, 0 when the list does not reach it (the empty record).
    float at(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < jiti.size() ? jiti[index] : 0.0f;
    }
};

} // namespace survivor
