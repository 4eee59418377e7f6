#pragma once
// The weapon component below a dungeon unit: a hit volume (a 3D capsule on its object) that
// belongs to the unit's main, left-hand or right-hand set. The unit's side assignment files each
// weapon into its set, makes the unit its owner and gives it the unit's weapon layer. The
// contact hits, swing clips and the bow come with the unit's attacks.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace combat {

class guaishuxing;

/// A weapon of a dungeon unit.
class guai_gongji_wuqi : public platform::Component {
    PLATFORM_COMPONENT(guai_gongji_wuqi)
public:
    /// Set of the weapon: 0 main hand, 1 left hand, 2 right hand, other values no set.
    std::int32_t zhushou_fushou = 0;
    /// The owning unit (set by the unit's side assignment).
    platform::Handle<guaishuxing> shuxing;
    /// Muzzle of ranged releases (scene data; may be empty).
    platform::Handle<platform::Object> yuancheng_weizhi;
    /// Arrowhead of the bow (scene data; may be empty); gets the weapon layer too.
    platform::Handle<platform::Object> gongjiantou_weizhi;

    void reflect(platform::Visitor& v) override;
};

} // namespace combat
