/*
 * Registers the component classes of the survivor mode's play scenes and then passes the same
 * registry on for the screens, so one call covers both groups. Two classes here also get named
 * operations; the others are registered by type alone.
 */
#include "survivor/SurvivorTypes.h"

#include "platform/core/TypeRegistry.h"
#include "survivor/ScreenTypes.h"
#include "survivor/SpellShowcase.h"
#include "survivor/chuangjian_tile.h"
#include "survivor/diren_shuxing.h"
#include "survivor/diren_wuqi.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/jinbi_huoqu.h"
#include "survivor/jinbi_shouhuo.h"
#include "survivor/jinbi_shuxing.h"
#include "survivor/jitan_shuxing.h"
#include "survivor/mofa_shuxing.h"
#include "survivor/mofa_weizhi.h"
#include "survivor/shengyin_kongzhi.h"
#include "survivor/shengyin_shuxing.h"

namespace survivor {

void register_survivor_types(platform::TypeRegistry& r) {
    r.add<diren_shuxing>().op("xiaojian_gongji", &diren_shuxing::xiaojian_gongji);
    r.add<chuangjian_tile>();
    r.add<mofa_shuxing>();
    r.add<jinbi_shuxing>();
    r.add<jinbi_huoqu>();
    r.add<jinbi_shouhuo>();
    r.add<jitan_shuxing>();
    r.add<diren_wuqi>();
    r.add<SpellShowcase>();
    r.add<mofa_weizhi>();
    r.add<shengyin_kongzhi>();
    r.add<shengyin_shuxing>();
    r.add<guanka_kaishi>()
        .op("guai_siwangshu_", &guanka_kaishi::guai_siwangshu_)
        .op("fangxiang", &guanka_kaishi::fangxiang);
    // The screen classes, ClusterEmitter and CharacterAppearance are added by this call, so a
    // caller that has run this function needn't register them separately.
    register_screen_types(r);
}

} // namespace survivor
