#pragma once
// A pooled death effect: its particle systems. It takes its own system when it starts, and the
// hub's death effect places it on a dying unit, sized to the unit's 3D collider.

#include <vector>

#include "platform/core/Component.h"
#include "platform/particles/ParticleSystem.h"

namespace platform {
class Collider3D;
}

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
    /// Takes the particle system on the same object into `pss`.
    void start() override;
    /// Moves to `tran`'s position, takes the uniform scale of `cap`'s bounds width and plays.
    void box_tihuan(const platform::Collider3D& cap, const platform::Object& tran);
};

} // namespace combat
