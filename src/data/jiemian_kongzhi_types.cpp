// The named operations of the dungeon screen controller that buttons, the joystick and other
// scene bindings call.
#include "data/jiemian_kongzhi.h"
#include "platform/core/TypeRegistry.h"

namespace data {

// Each string is the key a scene binding uses, so renaming a method leaves its key as it is, while
// changing a key breaks the bindings that still hold the old one. zhuye_qiehuan and
// shezhi_chushihua get no key here; zhujiemian, which has one, reaches zhuye_qiehuan from code.
void register_screen_operations(platform::TypeInfo& type) {
    using S = jiemian_kongzhi;
    type.op("zhuye", &S::zhuye)
        .op("hero_dakai", &S::hero_dakai)
        .op("zhujiemian", &S::zhujiemian)
        .op("loadjiemian", &S::loadjiemian)
        .op("guankajiemian", &S::guankajiemian)
        .op("shop_Pause", &S::shop_Pause)
        .op("jixu_youxi", &S::jixu_youxi)
        .op("shop_boss", &S::shop_boss)
        .op("juese_gongji", &S::juese_gongji)
        .op("juese_bozhuo", &S::juese_bozhuo)
        .op("juese_fangun", &S::juese_fangun)
        .op("ditu_dakai", &S::ditu_dakai)
        .op("jinbi_koujian_jianshao", &S::jinbi_koujian_jianshao)
        .op("rouge_shengcheng", &S::rouge_shengcheng)
        .op("renwu_jiemian", &S::renwu_jiemian)
        .op("shuaxin_jiangli_rouge", &S::shuaxin_jiangli_rouge)
        .op("shuaxin_jiangli_renwu", &S::shuaxin_jiangli_renwu)
        .op("chongzhi_shuaxin_jiage", &S::chongzhi_shuaxin_jiage)
        .op("renwu_wenben", &S::renwu_wenben)
        .op("renwu_shibai", &S::renwu_shibai)
        .op("shop_guanka", &S::shop_guanka)
        .op("guanka_xze_chushi", &S::guanka_xze_chushi)
        .op("guanka_xze_mianban", &S::guanka_xze_mianban)
        .op("guanka_kaishiyouxi", &S::guanka_kaishiyouxi)
        .op("guanka_jixu", &S::guanka_jixu)
        .op("guanka_queding", &S::guanka_queding)
        .op("youxi_shengli", &S::youxi_shengli)
        .op("shengli_danbeijiangli", &S::shengli_danbeijiangli)
        .op("guanka_xiayiguan", &S::guanka_xiayiguan)
        .op("youxi_shibai", &S::youxi_shibai)
        .op("manxue_fuhuo", &S::manxue_fuhuo)
        .op("banxue_fuhuo", &S::banxue_fuhuo)
        .op("juese_jiesuo", &S::juese_jiesuo);
    // Entered by hand because the method takes two numbers while an operation receives one
    // argument: the lambda splits the vector of that argument into x and y.
    type.operations["yaogan_tubiao"] = [](platform::Component& c, const platform::Arg& a) {
        // The cast is unchecked, so this operation must be called only with a component that
        // really is a jiemian_kongzhi, the type this table is filled for.
        static_cast<S&>(c).yaogan_tubiao(a.v.x, a.v.y);
    };
}

} // namespace data
