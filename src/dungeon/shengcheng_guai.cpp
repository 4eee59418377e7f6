#include "dungeon/shengcheng_guai.h"

#include "dungeon/xunlu.h"
#include "platform/core/Object.h"

namespace dungeon {

void shengcheng_guai::reflect(platform::Visitor& v) {
    platform::visit(v, "fangmen", fangmen);
    platform::visit(v, "ditu", ditu);
    platform::visit(v, "chuguais", chuguais);
    platform::visit(v, "fangjian_int", fangjian_int);
    platform::visit(v, "chuguai_int", chuguai_int);
    platform::visit(v, "chuguai_zongshu", chuguai_zongshu);
    platform::visit(v, "chuguai_menkou_haoma", chuguai_menkou_haoma);
    platform::visit(v, "fangjian_leixing", fangjian_leixing);
    platform::visit(v, "fangjian_tubian_leixing", fangjian_tubian_leixing);
    platform::visit(v, "chuguai_zongshus", chuguai_zongshus);
    platform::visit(v, "shengcheng_quyu", shengcheng_quyu);
    platform::visit(v, "quyu1", quyu1);
    platform::visit(v, "guaizong", guaizong);
    platform::visit(v, "dun", dun);
    platform::visit(v, "bounds_box", bounds_box);
    platform::visit(v, "chushihua", chushihua);
    platform::visit(v, "dangqian", dangqian);
    platform::visit(v, "wancheng_bool", wancheng_bool);
    platform::visit(v, "buzhuo_guai", buzhuo_guai);
    platform::visit(v, "chongfeng_int", chongfeng_int);
    platform::visit(v, "xiaomie3_time", xiaomie3_time);
    platform::visit(v, "shanghai_zonghe", shanghai_zonghe);
    platform::visit(v, "kaishi_chuguai_time", kaishi_chuguai_time);
    platform::visit(v, "renwu_wancheng", renwu_wancheng);
    platform::visit(v, "dangqian_renwu", dangqian_renwu);
    platform::visit(v, "guai_weizhi_fangchongfu", guai_weizhi_fangchongfu);
    platform::visit(v, "chuguai_cishu", chuguai_cishu);
    platform::visit(v, "chuguai_zhong", chuguai_zhong);
    platform::visit(v, "tubian_anjiankuangmo_int", tubian_anjiankuangmo_int);
}

void shengcheng_guai::xunlu_(const platform::Collider3D& coll) {
    platform::Object* dungeon_object = dun.get();
    if (dungeon_object == nullptr)
        throw platform::SlotError("shengcheng_guai '" + object().name() + "': no dungeon (dun)");
    const platform::Vec3 centre = coll.bounds().center;
    for (platform::Object* tile : dungeon_object->children()) {
        auto* box = tile->get_component<platform::BoxCollider>();
        if (box == nullptr)
            throw platform::SlotError("shengcheng_guai.dun '" + tile->name() +
                                      "': room tile without a box collider");
        if (!box->bounds().contains(centre)) continue;
        xunlu* manager = xunlu::jing.get();
        if (manager == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
        manager->daor_xunlubiao(*box, *this);
        return;
    }
}

} // namespace dungeon
