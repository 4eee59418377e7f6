#pragma once
// The camera hurt effect: the animators that play it (scene).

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
    /// The hurt flash: animator 0 plays "texie_diaoxue" from its start on layer 0 (an error
    /// naming the object when there is no animator 0).
    void jingtou_diaoxue();
};

} // namespace combat
