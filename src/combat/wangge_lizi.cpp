#include "combat/wangge_lizi.h"

#include "platform/core/Object.h"
#include "platform/physics3d/Collider3D.h"

namespace combat {

void wangge_lizi::start() {
    pss = object().get_component<platform::ParticleSystem>();
}

void wangge_lizi::box_tihuan(const platform::Collider3D& cap, const platform::Object& tran) {
    platform::Object& o = object();
    o.set_position(tran.position());
    const float s = cap.bounds().size().x;
    o.set_local_scale({s, s, s});
    // The pool hands out an effect before its start ran: take the system here too.
    if (!pss) pss = o.get_component<platform::ParticleSystem>();
    if (platform::ParticleSystem* p = pss.get()) p->play();
}

} // namespace combat
