#pragma once
// What the data layer reads of the live player unit: its current health. The dungeon unit
// `guaishuxing` (combat library, built later) derives from this base, so the hub's `player`
// field can point at it without the data library depending on combat.

#include "platform/core/Component.h"

namespace data {

/// A unit whose current health the run-record save reads.
class PlayerUnit : public platform::Component {
public:
    static const char* static_type_name() { return "PlayerUnit"; }
    /// Current health of the unit.
    virtual float current_health() const = 0;
};

} // namespace data
