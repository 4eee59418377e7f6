#pragma once
// The damaging-particle component: a particle system whose particles hurt what they touch. The
// hub's attack dispatch spawns a template carrying it and fills these fields; the hits come
// with its own behaviour.

#include <cstdint>

#include "combat/buff_shuju.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace combat {

/// Damaging particles.
class lizi_shuxing : public platform::Component {
    PLATFORM_COMPONENT(lizi_shuxing)
public:
    /// 0: the dispatch sets buffs, type, damage and interval; other values keep the template's.
    std::int32_t kaishi_jieshu_leixing = 0;
    platform::Handle<platform::Object> gongjidanwei; // the attacking unit
    float zidan_shanghai = 1;                        // damage per hit
    float zidan_jiange = 1;                          // hit interval in seconds
    BuffRef zidan_leixing;                           // the type record
    BuffList zidanshuxing;                           // records applied to units hit

    void reflect(platform::Visitor& v) override;
};

} // namespace combat
