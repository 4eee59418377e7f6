/*
 * Everything happens in start(), which throws unless the screen controller, the hub and the hub's
 * `changjing` are all present.
 */
#include "dungeon/DungeonScreenPreview.h"

#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

void DungeonScreenPreview::start() {
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (screens == nullptr || hub == nullptr || !hub->changjing)
        throw platform::SlotError("DungeonScreenPreview: no screen controller, hub or run");
    screens->guankajiemian();
    screens->zhandou_qiehuan(data::jiemian_kongzhi::kControls, false);
    if (view == "victory") {
        // The level fields are written before youxi_shengli() so that the panel opens with them
        // already set.
        hub->settings().guanka_int = 3;
        hub->changjing->daguanka = 0;
        hub->changjing->xiaoguanka = 2;
        screens->youxi_shengli();
    } else {
        // Any `view` other than "victory" lands here, misspelt ones included.
        screens->rouge_shengcheng();
    }
}

} // namespace dungeon
