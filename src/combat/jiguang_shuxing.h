#pragma once
// The laser component: a beam from its object toward an aim child. The hub's attack dispatch
// spawns a template carrying it and fills these fields; the beam and its hits come with its own
// behaviour.

#include "combat/buff_shuju.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace combat {

/// A laser.
class jiguang_shuxing : public platform::Component {
    PLATFORM_COMPONENT(jiguang_shuxing)
public:
    platform::Handle<platform::Object> gongji_danwei; // the attacking unit
    BuffList buffshuju;                               // records applied to units hit
    float zidan_shanghai = 10;                        // damage per hit
    platform::Handle<platform::Object> gensui;        // object the laser follows, or none
    BuffRef zidan_leixing;                            // the type record
    platform::Handle<platform::Object> kong;          // aim child the laser looks at

    void reflect(platform::Visitor& v) override;
};

} // namespace combat
