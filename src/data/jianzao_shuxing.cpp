/*
 * Publishes the clip lists of the current scene through jing. reflect exposes the lists by name to
 * a visitor, and on_created claims the singleton.
 */
#include "data/jianzao_shuxing.h"

#include "data/Singleton.h"

namespace data {

platform::Handle<jianzao_shuxing> jianzao_shuxing::jing;

void jianzao_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "gongji_kaishi", gongji_kaishi);
    platform::visit(v, "hit_kaishi", hit_kaishi);
    platform::visit(v, "zhong_gongji_kaishi", zhong_gongji_kaishi);
    platform::visit(v, "punch_kaishi", punch_kaishi);
    platform::visit(v, "baoji_kaishi", baoji_kaishi);
    platform::visit(v, "da_hit_kaishi", da_hit_kaishi);
    platform::visit(v, "lizi_kaishi", lizi_kaishi);
    platform::visit(v, "lizi_jieshu", lizi_jieshu);
    platform::visit(v, "lizi_hitkaishi", lizi_hitkaishi);
    platform::visit(v, "lizi_hitjieshu", lizi_hitjieshu);
    platform::visit(v, "ui_kongzhi_shengyin", ui_kongzhi_shengyin);
}

void jianzao_shuxing::on_created() {
    // The last argument is false because this bank belongs to its scene; input_shuxing passes true
    // to stay across scene loads.
    become_singleton(*this, jing, false);
}

} // namespace data
