#pragma once
// Example script: moves its object along `move` at `speed`, and back to `start` once it is
// past `end` in both x and y (after the other components' frame steps).

#include "platform/core/Component.h"

namespace Lorvane {

/// A looping diagonal mover.
class Example7Movement : public platform::Component {
    PLATFORM_COMPONENT(Example7Movement)
public:
    /// The direction of travel, shared by every mover.
    static constexpr platform::Vec3 move{1.0f, 0.5f, 0.0f};
    platform::Vec3 start;
    platform::Vec3 end;
    float speed = 0.0f;

    void reflect(platform::Visitor& v) override {
        visit(v, "start", start);
        visit(v, "end", end);
        visit(v, "speed", speed);
    }
    void late_update() override;
};

} // namespace Lorvane
