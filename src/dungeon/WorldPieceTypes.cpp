/*
 * Tells the type registry which dungeon components exist and which of their methods can be reached
 * by name. One call fills the registry passed in, and nothing is stored here.
 */
#include "dungeon/WorldPieceTypes.h"

#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/diaoguai.h"
#include "dungeon/dimian_bianyuan.h"
#include "dungeon/dimian_shuxing.h"
#include "dungeon/dimian_zuo_shuxing.h"
#include "dungeon/kaiguan_shuxing.h"
#include "dungeon/lubiao.h"
#include "dungeon/tianjiangwu_shuxing.h"
#include "dungeon/weiqiang_shuxing.h"
#include "dungeon/xianjing_gongji.h"
#include "dungeon/xianjing_jianqiang_weizhi.h"
#include "dungeon/xianjing_shuxing.h"
#include "dungeon/xinchangjing.h"
#include "dungeon/xinshou_shuxing.h"
#include "platform/core/TypeRegistry.h"

namespace dungeon {

// Each op() is chained to the add() of its own type, so a new operation must go before that
// statement's semicolon. The name is a plain string beside the method pointer: renaming a method
// does not change the string, and the two have to be kept in step by hand.
void register_world_piece_types(platform::TypeRegistry& r) {
    r.add<chuansongmen_shuxing>();
    r.add<diaoguai>();
    r.add<dimian_shuxing>()
        .op("chushihua", &dimian_shuxing::chushihua)
        .op("diban_zhizao", &dimian_shuxing::diban_zhizao);
    r.add<dimian_bianyuan>();
    r.add<weiqiang_shuxing>().op("chushihua", &weiqiang_shuxing::chushihua);
    r.add<xianjing_jianqiang_weizhi>();
    r.add<xianjing_shuxing>().op("gongjizhong_jieshu", &xianjing_shuxing::gongjizhong_jieshu);
    r.add<xianjing_gongji>();
    // Components that only hold scene data.
    r.add<dimian_zuo_shuxing>();
    r.add<lubiao>();
    r.add<kaiguan_shuxing>();
    r.add<tianjiangwu_shuxing>();
    r.add<xinshou_shuxing>();
    r.add<xinchangjing>();
}

} // namespace dungeon
