#pragma once
// The camera hurt effect: the animators that play it (scene). This part holds the fields; the
// effect's play comes with the combat effects.

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

namespace combat {

/// The camera hurt effect.
class texie_shuxing : public platform::Component {
    PLATFORM_COMPONENT(texie_shuxing)
public:
    /// The effect's animators (scene).
    std::vector<platform::Handle<platform::Animator>> animators;

    void reflect(platform::Visitor& v) override { platform::visit(v, "animators", animators); }
};

} // namespace combat
