/*
 * Fills the type registry with the component classes used by the survivor screens and ties
 * operation names to member functions. Each add call yields the entry of one class and the op
 * calls chained on it extend that entry, so two classes can use the same operation name, as
 * happens here with zhixing. The quoted names are plain strings: the compiler checks the member
 * pointer beside them but not the text, so renaming a method leaves its string unchanged. Classes
 * added without op calls are registered with no named operation here.
 */
#include "survivor/ScreenTypes.h"

#include "platform/core/TypeRegistry.h"
#include "survivor/CharacterAppearance.h"
#include "survivor/ClusterEmitter.h"
#include "survivor/guanka_mianban.h"
#include "survivor/juese_xze.h"
#include "survivor/mianban_shuoming.h"
#include "survivor/mianban_shuxing.h"
#include "survivor/tianfu_anniu.h"
#include "survivor/uimianban.h"
#include "survivor/yemian_kaiguan.h"

namespace survivor {

void register_screen_types(platform::TypeRegistry& r) {
    // The result of the chain is kept because one more operation is added to the same entry by
    // hand. It is used before the next add call, so nothing here depends on the entry's address
    // staying valid while others are added.
    platform::TypeInfo& screens = r.add<uimianban>()
                                      .op("zhuye_dakai_int", &uimianban::zhuye_dakai_int)
                                      .op("yemian_dakai_int", &uimianban::yemian_dakai_int)
                                      .op("shezhi_dakai_int", &uimianban::shezhi_dakai_int)
                                      .op("zhandou_dakai_int", &uimianban::zhandou_dakai_int)
                                      .op("youxi_zanting", &uimianban::youxi_zanting)
                                      .op("siwangzanting", &uimianban::siwangzanting)
                                      .op("youxi_jixu", &uimianban::youxi_jixu)
                                      .op("shengyin_daxiao", &uimianban::shengyin_daxiao)
                                      .op("fanyi_int", &uimianban::fanyi_int)
                                      .op("guanka_shuxing", &uimianban::guanka_shuxing)
                                      .op("guanka_shuxing_", &uimianban::guanka_shuxing_)
                                      .op("guank_queding", &uimianban::guank_queding)
                                      .op("fanhui_caidan", &uimianban::fanhui_caidan)
                                      .op("juese_kuang", &uimianban::juese_kuang)
                                      .op("juese_shuxing", &uimianban::juese_shuxing)
                                      .op("jingyan_huoqu", &uimianban::jingyan_huoqu)
                                      .op("fuhuo", &uimianban::fuhuo)
                                      .op("fuhuo_zhixing", &uimianban::fuhuo_zhixing)
                                      .op("youxi_shibai", &uimianban::youxi_shibai)
                                      .op("kanguanggao", &uimianban::kanguanggao)
                                      .op("chuangjian_rouge", &uimianban::chuangjian_rouge)
                                      .op("rouge_zhixing", &uimianban::rouge_zhixing)
                                      .op("chuangjian_xinwupin", &uimianban::chuangjian_xinwupin)
                                      .op("jitan_zhixing", &uimianban::jitan_zhixing)
                                      .op("shuaxin_rouge", &uimianban::shuaxin_rouge);
    // This operation is stored directly in the table, with a lambda that converts the argument to
    // float before the call. The static_cast makes no run-time check, so the component passed in
    // must be a uimianban.
    screens.operations["jinbi_jianshao"] = [](platform::Component& c, const platform::Arg& a) {
        static_cast<uimianban&>(c).jinbi_jianshao(platform::TypeInfo::arg_as<float>(a));
    };
    r.add<mianban_shuoming>();
    r.add<yemian_kaiguan>()
        .op("dakai", &yemian_kaiguan::dakai)
        .op("guanbi", &yemian_kaiguan::guanbi);
    r.add<ClusterEmitter>();
    r.add<CharacterAppearance>();
    r.add<mianban_shuxing>().op("zhixing", &mianban_shuxing::zhixing);
    r.add<tianfu_anniu>().op("zengjia", &tianfu_anniu::zengjia);
    r.add<juese_xze>()
        .op("zhixing", &juese_xze::zhixing)
        .op("guanbi_biankuang", &juese_xze::guanbi_biankuang);
    r.add<guanka_mianban>()
        .op("zhixing", &guanka_mianban::zhixing)
        .op("guanbi_biankuang", &guanka_mianban::guanbi_biankuang);
}

} // namespace survivor
