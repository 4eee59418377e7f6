/*
 * Runs the trap's attack cycle with one flag: a player's contact starts the animation and raises
 * it, and gongjizhong_jieshu lowers it after emptying the hit list that the hit box fills.
 */
#include "dungeon/xianjing_shuxing.h"

#include "dungeon/shengcheng_guai.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

void xianjing_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "dangqian_shengchengguai", dangqian_shengchengguai);
    platform::visit(v, "animator", animator);
    platform::visit(v, "gongji", gongji);
    platform::visit(v, "gongji_zhong", gongji_zhong);
    platform::visit(v, "list", list);
}

void xianjing_shuxing::start() {
    animator = object().get_component_in_children<platform::Animator>();
}

void xianjing_shuxing::on_trigger_stay(const platform::Contact& c) {
    if (gongji_zhong) return;
    const platform::Object* other = c.other_object.get();
    if (other == nullptr || !other->compare_tag("Player")) return;
    platform::Animator* a = animator.get();
    if (a == nullptr)
        throw platform::SlotError("xianjing_shuxing '" + object().name() + "': no animator");
    a->play(gongji);
    // Raised only after play, so a trap without an animator throws with the flag still down; while
    // it is up, further stay contacts return at once.
    gongji_zhong = true;
}

void xianjing_shuxing::gongjizhong_jieshu() {
    list.clear();
    gongji_zhong = false;
}

} // namespace dungeon
