#pragma once
// The buff holder: the component that carries a unit's buffs in the survivor mode. The dungeon
// attaches it to its units when a buff record is applied to them; there it finds no survivor
// unit and holds no records. This class holds what the dungeon side touches so far (it is
// attached and stored in the unit's `gongji_buff`); the survivor records, the apply, the tick,
// the revert and the death hooks come with the survivor unit.

#include "platform/core/Component.h"

namespace survivor {

/// The buff holder component.
class guai_gongji_buff : public platform::Component {
    PLATFORM_COMPONENT(guai_gongji_buff)
public:
    /// Seconds between periodic ticks.
    float buff_time = 1;

    void reflect(platform::Visitor& v) override { platform::visit(v, "buff_time", buff_time); }
};

} // namespace survivor
