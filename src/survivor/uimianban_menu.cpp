// The screens' way back from a finished level to the menu: the settings record is saved, the
// empty scene replaces the level and the menu opens on its level list, rebuilt so that a level
// opened by this run shows open.
#include "data/zhuizong.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "survivor/uimianban.h"

namespace survivor {

void uimianban::fanhui_caidan() {
    hub().shezhi_cundang_baocun();
    world().system<platform::SceneLoader>().load(world(), "kong_changjing");
    zhuye_dakai_int(0);
    // Closes the game-over panel; the menu runs at normal speed.
    zhandou_dakai_int(kPlay);
    guanka_shuxing(settings().guanka_int);
}

} // namespace survivor
