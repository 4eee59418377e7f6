#pragma once
// The bullet component on every projectile template of the dungeon. The hub's attack dispatch
// spawns a template and fills these fields; the bullet's flight, homing, hits and hops come
// with its own behaviour.

#include <vector>

#include "combat/buff_shuju.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"

namespace platform {
class Collider2D;
}

namespace combat {

/// A dungeon bullet.
class zidan_shuxing : public platform::Component {
    PLATFORM_COMPONENT(zidan_shuxing)
public:
    platform::Handle<platform::Object> gongji_danwei;             // the attacking unit
    BuffList buffshuju;                                           // records applied on hits
    platform::Handle<platform::Collider2D> beigongji_danwei;      // current homing target
    platform::Vec3 gongji_weizhi_v3;                              // aim point
    float zidan_shanghai = 10;                                    // damage
    BuffRef zidan_leixing;                                        // the type record
    platform::Vec3 yuanshi_jiasudu;                               // attacker's velocity at launch
    std::vector<platform::Handle<platform::Object>> qunti_mubiao; // group targets, current first

    void reflect(platform::Visitor& v) override;
};

} // namespace combat
