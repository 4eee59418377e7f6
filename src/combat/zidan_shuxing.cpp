#include "combat/zidan_shuxing.h"

#include "platform/physics2d/Collider2D.h"

namespace combat {

void zidan_shuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "gongji_danwei", gongji_danwei);
    visit(v, "beigongji_danwei", beigongji_danwei);
    visit(v, "gongji_weizhi_v3", gongji_weizhi_v3);
    visit(v, "zidan_shanghai", zidan_shanghai);
    visit(v, "yuanshi_jiasudu", yuanshi_jiasudu);
    visit(v, "qunti_mubiao", qunti_mubiao);
}

} // namespace combat
