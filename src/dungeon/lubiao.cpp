/*
 * Passes the marker's patrol points, first position and room handle to the visitor, keyed by name.
 */
#include "dungeon/lubiao.h"

#include "dungeon/shengcheng_guai.h"

namespace dungeon {

void lubiao::reflect(platform::Visitor& v) {
    platform::visit(v, "xunluo_weizhi", xunluo_weizhi);
    platform::visit(v, "yuanshiweizhi", yuanshiweizhi);
    platform::visit(v, "chuguai", chuguai);
}

} // namespace dungeon
