/*
 * Passes four of the particle component's fields to a visitor by name; zidan_leixing and
 * zidanshuxing are not visited.
 */
#include "combat/lizi_shuxing.h"

namespace combat {

void lizi_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "kaishi_jieshu_leixing", kaishi_jieshu_leixing);
    visit(v, "gongjidanwei", gongjidanwei);
    visit(v, "zidan_shanghai", zidan_shanghai);
    visit(v, "zidan_jiange", zidan_jiange);
}

} // namespace combat
