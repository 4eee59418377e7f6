#pragma once
// A pooled death effect: its particle systems. This part holds the fields; taking the own
// system at start and placing the effect on a dying unit come with the combat effects.

#include <vector>

#include "platform/core/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace combat {

/// A pooled death effect.
class wangge_lizi : public platform::Component {
    PLATFORM_COMPONENT(wangge_lizi)
public:
    /// Further particle systems (scene).
    std::vector<platform::Handle<platform::ParticleSystem>> ps;
    /// The particle system on the same object.
    platform::Handle<platform::ParticleSystem> pss;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "ps", ps);
        platform::visit(v, "pss", pss);
    }
};

} // namespace combat
