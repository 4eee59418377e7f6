/*
 * Turns the player's stay in the exit trigger into a single victory call on the screen controller.
 */
#include "dungeon/chuansongmen_shuxing.h"

#include "combat/guaishuxing.h"
#include "data/jiemian_kongzhi.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

void chuansongmen_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "guanbi", guanbi);
}

void chuansongmen_shuxing::on_trigger_stay(const platform::Contact& c) {
    if (guanbi) return;
    const platform::Object* other = c.other_object.get();
    if (other == nullptr || !other->compare_tag("Player")) return;
    // Because the stay event repeats, a player already inside while the speed differs from 1 still
    // wins once it returns to 1.
    if (world().clock().time_scale() != 1.0f) return;
    if (other->get_component<combat::guaishuxing>() == nullptr) return;
    // Set before the call, so later stay events stop at the first test.
    guanbi = true;
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    if (screens == nullptr)
        throw platform::SlotError("chuansongmen_shuxing: no screen controller for the victory");
    screens->youxi_shengli();
}

} // namespace dungeon
