/*
 * Switches the dungeon language from a settings option and moves the tick mark to it, working
 * through the live screen controller and hub.
 */
#include "data/yuyan_shuxing.h"

#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"

namespace data {

void yuyan_shuxing::zhixing() {
    jiemian_kongzhi* screens = jiemian_kongzhi::jing.get();
    jingtougenzong* hub = jingtougenzong::jing.get();
    if (screens == nullptr || hub == nullptr)
        throw platform::SlotError(
            "yuyan_shuxing.zhixing: no live screen controller or dungeon hub");
    // Clearing comes first because it covers this option too.
    screens->fanyi_quxiaogou();
    hub->fanyi_zhixing(leixing);
    slot_at(list, 0, "yuyan_shuxing", "list").set_active(true);
}

void yuyan_shuxing::quxiao_gou() {
    slot_at(list, 0, "yuyan_shuxing", "list").set_active(false);
}

} // namespace data
