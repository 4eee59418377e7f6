/*
 * Publishes the level's data member by member to a visitor, each under a key equal to its member
 * name; nothing is computed or checked here. Lists and handles of scene objects and components are
 * passed the same way as plain numbers and flags. A member added to the class reaches the visitor
 * only if a visit line is added too.
 */
#include "dungeon/xinchangjing.h"

#include "dungeon/diaoguai.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/physics3d/Collider3D.h"

namespace dungeon {

void xinchangjing::reflect(platform::Visitor& v) {
    platform::visit(v, "guai_zongshu", guai_zongshu);
    platform::visit(v, "daoju_zongshu", daoju_zongshu);
    platform::visit(v, "diaoguais", diaoguais);
    platform::visit(v, "chuguais", chuguais);
    platform::visit(v, "col", col);
    platform::visit(v, "jinbishu", jinbishu);
    platform::visit(v, "zongboshu", zongboshu);
    platform::visit(v, "dangqianboshu", dangqianboshu);
    platform::visit(v, "shengyu_shengming", shengyu_shengming);
    // This member and jinbishu_xianzhi_yuanshi both start at 500, while jinbishu_xianzhi_shangxian
    // starts at 0.
    platform::visit(v, "jinbishu_xianzhi", jinbishu_xianzhi);
    platform::visit(v, "xingyun", xingyun);
    platform::visit(v, "jinbishu_xianzhi_shangxian", jinbishu_xianzhi_shangxian);
    platform::visit(v, "jinbishu_xianzhi_yuanshi", jinbishu_xianzhi_yuanshi);
    platform::visit(v, "jinengshu_fenshu", jinengshu_fenshu);
    platform::visit(v, "jinbi_qishi", jinbi_qishi);
    platform::visit(v, "jinbi_qishi_yuanshi", jinbi_qishi_yuanshi);
    platform::visit(v, "jisha_liansha", jisha_liansha);
    platform::visit(v, "jisha_fansha", jisha_fansha);
    platform::visit(v, "huihejieshu_jinbi_huode_baifenbi", huihejieshu_jinbi_huode_baifenbi);
    platform::visit(v, "chuguai_xiangge_time", chuguai_xiangge_time);
    // From here the time members form pairs: the one ending in time0 starts at 0 and its partner
    // at a non-zero figure, such as 0 and 25 for daoju_time. The halves are not always adjacent:
    // chuansongdai_time comes four lines before chuansongdai_time0.
    platform::visit(v, "daoju_time0", daoju_time0);
    platform::visit(v, "chuansongdai_time", chuansongdai_time);
    platform::visit(v, "tianjiang_daoju_time0", tianjiang_daoju_time0);
    platform::visit(v, "daoju_time", daoju_time);
    platform::visit(v, "tianjiang_daoju_time", tianjiang_daoju_time);
    platform::visit(v, "chuansongdai_time0", chuansongdai_time0);
    platform::visit(v, "jingong_kaishi_bool", jingong_kaishi_bool);
    platform::visit(v, "keyishengli", keyishengli);
    platform::visit(v, "jisha_liansha_time0", jisha_liansha_time0);
    platform::visit(v, "jisha_liansha_time", jisha_liansha_time);
    platform::visit(v, "jisha_fansha_time0", jisha_fansha_time0);
    platform::visit(v, "jisha_fansha_time", jisha_fansha_time);
}

} // namespace dungeon
