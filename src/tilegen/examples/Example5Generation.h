#pragma once
// Example script: every `wait` seconds (once the timer is past it, not at it), clears and
// regenerates every generator on its object and below, in hierarchy order.

#include "platform/core/Component.h"

namespace Lorvane {

/// Periodic regeneration.
class Example5Generation : public platform::Component {
    PLATFORM_COMPONENT(Example5Generation)
public:
    float wait = 2.0f;
    float timer = 0.0f;

    void reflect(platform::Visitor& v) override {
        visit(v, "wait", wait);
        visit(v, "timer", timer);
    }
    void update() override;
};

} // namespace Lorvane
