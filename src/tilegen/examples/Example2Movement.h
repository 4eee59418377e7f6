#pragma once
// Example script: moves its object right at `speed` units per second, and back to `xStart`
// once its x passes `xEnd` (after the other components' frame steps).

#include "platform/core/Component.h"

namespace Lorvane {

/// A looping sideways mover.
class Example2Movement : public platform::Component {
    PLATFORM_COMPONENT(Example2Movement)
public:
    float xStart = 0.0f;
    float xEnd = 0.0f;
    float speed = 0.0f;

    void reflect(platform::Visitor& v) override {
        visit(v, "xStart", xStart);
        visit(v, "xEnd", xEnd);
        visit(v, "speed", speed);
    }
    void late_update() override;
};

} // namespace Lorvane
