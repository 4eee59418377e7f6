#pragma once
// Item records filled from the item table: the backpack item, the building record and the buff
// distribution group. Plain records; lists start empty.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/buff_shuju.h"

namespace data {

struct beibao_gezi;
struct fangzi_shuju;

/// A backpack item: kind (item-table row), class, purchase state, price and skill lists.
struct beibaoshuju {
    std::int32_t zhuangbei_leixing = 0;            // item kind = item-table row; 0 no item
    std::int32_t wupin_leixing = 0;                // item class
    std::int32_t goumaiqingkuang = 0;              // purchase state
    std::int32_t jiage = 0;                        // price
    std::vector<combat::BuffList> jiti_buff_shuju; // ten lists after filling
    std::string weiyi = "0";                       // unique id
    std::string shuoming;                          // description
};

/// A building's group of backpack cells.
struct jianzhu_gezi_qun {
    std::vector<std::shared_ptr<beibao_gezi>> beibao;
    std::int32_t num = 0;
    std::int32_t zhuangbei_leixing = 0; // item kind
    std::shared_ptr<fangzi_shuju> fangzishuju;
};

/// A building record.
struct fangzi_shuju {
    std::vector<std::shared_ptr<beibao_gezi>> guanlian_gezi;
    std::shared_ptr<jianzhu_gezi_qun> geziqun;
    combat::BuffList buff_yongjiu, buff_yongjiu10, buff_dajineng, buff_dajineng10, buff_beidajineng,
        buff_beidajineng10, buff_zidong, buff_zidong10, buff_daziwo, buff_daziwo10, buff_beidaziwo,
        buff_beidaziwo10, buff_zidongziwo, buff_zidongziwo10, daziwo_yongjiu, daziwo10_yongjiu,
        beidaziwo_yongjiu, beidaziwo10_yongjiu, zidongziwo_yongjiu, zidongziwo10_yongjiu;
    std::vector<std::int32_t> buff_lizi_jineng_list;
    std::vector<std::int32_t> shengming_gongxiang_gezi;
    std::int32_t guai_leixing = 0;
    std::int32_t guai_shuliang = 1;
    std::int32_t guai_shuliang_zengzhang = 1;
    std::int32_t fangzi_dengji = 0;
    std::int32_t fangzi_leixing = 0; // building kind = item-table row
    std::int32_t jinbi_jianzao = 300;
    std::int32_t jineng_jinbi_chufa_int = 1;
    std::int32_t jineng_chufa_int = 0;
    std::int32_t beigongji_shuliang = 0;
    std::int32_t jineng_taozhuang = 0; // set id
    float jishadanwei_jinbi_baifenbi = 0;
    float kongzhi_fanwei = 0; // control radius
    float fangzi_cd = 0;      // cool-down
    std::string zhongzu = "H";
    std::string bingzhong = "A";
};

/// An equipment set: per-tier skill lists, its member items and the item classes that count.
struct taozhuang_jineng {
    // One entry per tier.
    std::vector<combat::BuffList> jineng_da, jineng_beida;
    std::vector<std::vector<std::int32_t>> jineng_lizi;
    std::vector<combat::BuffList> jineng_yongjiu, jineng_zidong, jineng_daziwo, jineng_beidaziwo,
        jineng_zidongziwo, yongjiu_daziwo, yongjiu_beidaziwo, yongjiu_zidongziwo;
    std::vector<std::shared_ptr<jianzhu_gezi_qun>> jianzhugeziqun; // the set's member items
    std::int32_t num = 0;                                          // members present
    std::int32_t taozhuangid = 0;                                  // set-table row
    std::int32_t chufa_xuqiu = 0;                                  // members required
    std::vector<std::int32_t> youxiaoleixing; // item classes that count for the set
};

/// A buff distribution group.
struct buff_fuzhi_fenpei_qun {
    std::vector<combat::BuffList> fenpei;
    std::vector<std::int32_t> buff_lizi_jineng_list;
};

} // namespace data
