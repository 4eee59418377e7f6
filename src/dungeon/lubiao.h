#pragma once
// Scene data of a patrol marker: its patrol points, its first position and its room. No step
// reads it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace dungeon {

class shengcheng_guai;

/// A patrol marker.
class lubiao : public platform::Component {
    PLATFORM_COMPONENT(lubiao)
public:
    /// Patrol points (scene).
    std::vector<platform::Vec3> xunluo_weizhi;
    /// The first position (scene).
    platform::Vec3 yuanshiweizhi;
    /// Its room (scene).
    platform::Handle<dungeon::shengcheng_guai> chuguai;

    void reflect(platform::Visitor& v) override;
};

} // namespace dungeon
