#pragma once
// The weapon component below a dungeon unit: a hit volume (a 3D capsule on its object) that
// belongs to the unit's main, left-hand or right-hand set. The unit's side assignment files each
// weapon into its set, makes the unit its owner and gives it the unit's weapon layer. The hit
// capsule is live only during a swing (the unit's attack clips switch it); while a unit stays in
// it, a monster's or pet's weapon hits that unit once per swing. The swing clips and the bow are
// not built yet.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class CapsuleCollider;
struct Contact;
} // namespace platform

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
    /// Hit capsule, taken from the weapon object at start.
    platform::Handle<platform::CapsuleCollider> cap;

    void reflect(platform::Visitor& v) override;
    /// Takes the capsule, makes it a trigger and switches it off.
    void start() override;
    /// Switches the hit capsule on or off (nothing without one).
    void cap_kaiqi(bool on);
    /// Contact: a monster's or pet's running swing hits the unit of `c` once.
    void on_trigger_stay(const platform::Contact& c) override;
};

} // namespace combat
