/*
 * Passes four of the laser's fields to a visitor under their own names; buffshuju and
 * zidan_leixing are not visited.
 */
#include "combat/jiguang_shuxing.h"

namespace combat {

void jiguang_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "gongji_danwei", gongji_danwei);
    visit(v, "zidan_shanghai", zidan_shanghai);
    visit(v, "gensui", gensui);
    visit(v, "kong", kong);
}

} // namespace combat
