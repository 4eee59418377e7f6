#include "dungeon/WorldPieceTypes.h"

#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/diaoguai.h"
#include "dungeon/dimian_bianyuan.h"
#include "dungeon/dimian_shuxing.h"
#include "dungeon/weiqiang_shuxing.h"
#include "dungeon/xianjing_gongji.h"
#include "dungeon/xianjing_jianqiang_weizhi.h"
#include "dungeon/xianjing_shuxing.h"
#include "platform/core/TypeRegistry.h"

namespace dungeon {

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
}

} // namespace dungeon
