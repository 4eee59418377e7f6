/*
 * Exposes the hint's handles, its object list and one flag to a visitor under their member names;
 * there is no other behaviour here.
 */
#include "dungeon/xinshou_shuxing.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Label.h"

namespace dungeon {

void xinshou_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "text", text);
    platform::visit(v, "ani", ani);
    platform::visit(v, "anniu", anniu);
    platform::visit(v, "xze", xze);
    platform::visit(v, "gameObjects", gameObjects);
    platform::visit(v, "jiaocheng_xinshou_bool", jiaocheng_xinshou_bool);
}

} // namespace dungeon
