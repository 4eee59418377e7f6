// The hub's particle switches, used by unit status visuals and effects that should run out.

#include "data/jingtougenzong.h"
#include "platform/particles/ParticleSystem.h"

namespace data {

// Here loop chooses between starting and stopping the main system; the system's own loop flag is
// read but not changed. A looping system that is already playing is left alone.
void jingtougenzong::lizi_xunhuan_quxiao(platform::Object* mubiao, bool loop) {
    if (!mubiao) return;
    platform::ParticleSystem* ps = platform::main_particle_system(*mubiao);
    if (!ps) return;
    if (loop) {
        if (!ps->is_playing() || !ps->main().loop) ps->play();
    } else if (ps->is_playing()) {
        ps->stop();
    }
}

// Without looping, each call triples the current speed, so two calls take 1 to 9; looping resets
// it to 1. The result is the first system's duration, not divided by the speed, and shifa_tishi
// uses it as the marker's lifetime.
float jingtougenzong::lizi_xunhuan_zhenquxiao(platform::Object* mubiao, bool loop) {
    if (!mubiao) return 0;
    auto systems = mubiao->get_components_in_children<platform::ParticleSystem>();
    for (auto* ps : systems) {
        ps->main().loop = loop;
        ps->main().simulation_speed = loop ? 1 : ps->main().simulation_speed * 3;
    }
    return systems.empty() ? 0 : systems.front()->duration();
}

} // namespace data
