/*
 * Re-applies the state every frame, so buttons return if the count rises again.
 */
#include "dungeon/ReviveButtons.h"

#include "data/jingtougenzong.h"
#include "platform/core/Object.h"

namespace dungeon {

void ReviveButtons::update() {
    const data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    // Without a hub or settings the buttons stay as they are.
    if (hub == nullptr || !hub->shezhi_cundang) return;
    const bool left = hub->shezhi_cundang->fuhuo_cishu > 0;
    for (const auto& b : buttons)
        if (platform::Object* o = b.get()) o->set_active(left);
}

} // namespace dungeon
