// The player's testing shortcuts. Nothing in the game calls them; a developer wires them into
// a debug build's update to speed time up, slow it down and cast a spell on demand.

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/diren_shuxing.h"
#include "survivor/mofa_shuxing.h"

namespace survivor {

namespace {
constexpr std::int32_t kTestSpell = 4;
}

void diren_shuxing::kuaijiejian_() {
    if (guai_npc_shuxing != 1) return;
    const platform::InputState& keys = world().system<platform::InputSystem>().state();
    platform::Clock& clock = world().clock();
    // The clock refuses negative scales, so I stops at 0 rather than running time backwards.
    if (keys.key_down(platform::Key::O)) clock.set_time_scale(clock.time_scale() + 1);
    if (keys.key_down(platform::Key::I)) clock.set_time_scale(clock.time_scale() - 1);
    if (keys.key_down(platform::Key::P)) {
        std::shared_ptr<mofa_shuju> r = live_hub().mofa_fuzhi_num(kTestSpell, {}, this);
        shifang(r, *this, wuqi_lay, mofa_chusheng_weizhi(*r));
    }
}

} // namespace survivor
