#pragma once
// Scene data of a falling pick-up: its kind, a copy count, its own interface rectangle (taken
// when it starts), a ray and an open flag. Nothing else reads it.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {
class RectTransform;
}

namespace dungeon {

/// A ray: where it starts and where it points.
struct tianjiangwu_ray {
    platform::Vec3 origin;
    platform::Vec3 direction;
    void reflect(platform::Visitor& v) {
        platform::visit(v, "origin", origin);
        platform::visit(v, "direction", direction);
    }
};

/// A falling pick-up.
class tianjiangwu_shuxing : public platform::Component {
    PLATFORM_COMPONENT(tianjiangwu_shuxing)
public:
    std::int32_t tianjiangwu_leixing = 1;
    std::int32_t bufffuzhi_num = 0;
    /// Its own interface rectangle, taken when it starts.
    platform::Handle<platform::RectTransform> rect;
    tianjiangwu_ray ray;
    bool kaiqi = false;

    void reflect(platform::Visitor& v) override;
    void start() override;
};

} // namespace dungeon
