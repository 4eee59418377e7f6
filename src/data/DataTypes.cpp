/*
 * Fills the type registry with component types, and gives some of them named operations that map a
 * text to a member function. One function does it all: the platform, combat and survivor types go
 * in first through their own functions, then the data types are added one by one. A type added
 * without operations is registered by its type alone.
 */
#include "data/DataTypes.h"

#include "combat/CombatTypes.h"
#include "data/DataStartup.h"
#include "data/chukong.h"
#include "data/guanggao.h"
#include "data/guanggao_danyuan.h"
#include "data/huishouzhan.h"
#include "data/input_shuxing.h"
#include "data/jianzao_shuxing.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/kexunzhi.h"
#include "data/rank_gezi.h"
#include "data/shangdian_jiaoben.h"
#include "data/ui_kongzhi.h"
#include "data/xuetiao_shuxing.h"
#include "data/yuyan_shuxing.h"
#include "data/zhuizong.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/PlatformTypes.h"
#include "survivor/SurvivorTypes.h"

namespace data {

void register_data_types(platform::TypeRegistry& r) {
    platform::register_platform_types(r);
    combat::register_combat_types(r);
    survivor::register_survivor_types(r);

    // The text is the name by which data calls the operation, so renaming only the C++ member
    // keeps such calls working, while changing the text breaks them.
    r.add<jingtougenzong>()
        .op("shezhi_cundang_duqu", &jingtougenzong::shezhi_cundang_duqu)
        .op("shezhi_cundang_baocun", &jingtougenzong::shezhi_cundang_baocun)
        .op("cundang_duqu_quanbu", &jingtougenzong::cundang_duqu_quanbu)
        .op("cundang_baocun", &jingtougenzong::cundang_baocun)
        .op("cundang_duqu", &jingtougenzong::cundang_duqu)
        .op("guanka_xiayiguan_fuzhi", &jingtougenzong::guanka_xiayiguan_fuzhi)
        .op("fanyi_zhixing", &jingtougenzong::fanyi_zhixing)
        .op("fanyi", &jingtougenzong::fanyi);
    r.add<zhuizong>()
        .op("shezhi_cundang_duqu", &zhuizong::shezhi_cundang_duqu)
        .op("shezhi_cundang_baocun", &zhuizong::shezhi_cundang_baocun);
    r.add<jiemian_kongzhi>()
        .op("fanyi_quxiaogou", &jiemian_kongzhi::fanyi_quxiaogou)
        .op("fanyi_dagouquxiao", &jiemian_kongzhi::fanyi_dagouquxiao)
        .op("fanyi_peibiao", &jiemian_kongzhi::fanyi_peibiao)
        .op("shezhi_cundang", &jiemian_kongzhi::shezhi_cundang);
    // Names the same type as the statement above, so this relies on add accepting a repeated type;
    // the screen operations then join the four just registered.
    register_screen_operations(r.add<jiemian_kongzhi>());
    r.add<yuyan_shuxing>()
        .op("zhixing", &yuyan_shuxing::zhixing)
        .op("quxiao_gou", &yuyan_shuxing::quxiao_gou);
    r.add<ui_kongzhi>();
    r.add<mianban_jineng_shuoming>();
    // ShawBanner is registered under the member's own spelling; data that calls it must use
    // exactly that text.
    r.add<guanggao>()
        .op("ShawBanner", &guanggao::ShawBanner)
        .op("HideBanner", &guanggao::HideBanner)
        .op("ShowInterstitial", &guanggao::ShowInterstitial)
        .op("ShowRewardedVideo", &guanggao::ShowRewardedVideo)
        .op("CompleteMethod", &guanggao::CompleteMethod);
    r.add<guanggao_shuxing>();
    r.add<input_shuxing>();
    r.add<jianzao_shuxing>();
    r.add<xuetiao_shuxing>();
    r.add<chukong>();
    r.add<kexunzhi>();
    r.add<rank_gezi>();
    r.add<huishouzhan>();
    r.add<guanggao_danyuan>();
    r.add<shangdian_jiaoben>()
        .op("chushihua_wancheng_zhixing", &shangdian_jiaoben::chushihua_wancheng_zhixing)
        .op("chengjiu_jianglijibie", &shangdian_jiaoben::chengjiu_jianglijibie)
        .op("paihangbang___shangcun", &shangdian_jiaoben::paihangbang___shangcun);
    r.add<DataStartup>();
}

} // namespace data
