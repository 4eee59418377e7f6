#pragma once
// The one description of an attack that clip events, level mutations and unit hooks hand to
// the hub's attack dispatch: what to spawn, from where, at what, with what damage and records.

#include <cstdint>
#include <vector>

#include "combat/buff_shuju.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace platform {
class Object;
}

namespace combat {

/// Warning kinds of a launch.
inline constexpr std::int32_t kWarningCircle = 1;
inline constexpr std::int32_t kWarningArc = 2;
inline constexpr std::int32_t kWarningScatterLines = 3;

/// A launch request.
struct LaunchRequest {
    platform::Handle<platform::Object> yuzhiti; // template to spawn (bullet, particles, laser)
    platform::Vec3 chusheng_weizhi;             // launch origin
    float zidanshanghai = 0;                    // damage of the attack
    std::int32_t layer = 0;                     // physics layer of the spawned objects
    platform::Handle<platform::Object> gongji_danwei;             // attacking unit, or none
    std::vector<platform::Handle<platform::Object>> qunti_mubiao; // group targets of shot 0
    platform::Handle<platform::Object> beigongji_danwei;          // target unit, or none
    platform::Vec3 beigongji_danwei_v3;                           // target point
    BuffList buffshuju;                        // records carried by the spawned objects
    platform::Handle<platform::Object> gensui; // object the decal and the shots follow, or none
    BuffRef zidan_leixing;                     // the merged type record
    platform::Vec3 yuanshi_jiasudu;            // the attacker's velocity at launch
};

} // namespace combat
