#pragma once
// Scene data of a wave-arena level: its item groups, objects, fall zones, rooms, collider and
// the numbers of its coins, waves, lives and timers. No step reads it.
//
// Decisions:
// - The item groups are shared runtime records (as the run controller's buff records), so they
//   are not reflected.
// - The building plates (`DibanJianzaos`) are left out: the plate component belongs to the
//   backpack and building grids, which are not built, and nothing reads the list.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace data {
struct buff_fuzhi_fenpei_qun;
}
namespace platform {
class Collider3D;
}

namespace dungeon {

class diaoguai;
class shengcheng_guai;

/// A wave-arena level's data.
class xinchangjing : public platform::Component {
    PLATFORM_COMPONENT(xinchangjing)
public:
    std::vector<std::shared_ptr<data::buff_fuzhi_fenpei_qun>> guai_rouge_fanzishuju;
    std::vector<std::shared_ptr<data::buff_fuzhi_fenpei_qun>> npc_rouge_fangzishuju;
    std::vector<platform::Handle<platform::Object>> guai_zongshu;
    std::vector<platform::Handle<platform::Object>> daoju_zongshu;
    std::vector<platform::Handle<dungeon::diaoguai>> diaoguais;
    std::vector<platform::Handle<dungeon::shengcheng_guai>> chuguais;
    platform::Handle<platform::Collider3D> col;
    std::int32_t jinbishu = 1;
    std::int32_t zongboshu = 8;
    std::int32_t dangqianboshu = 1;
    std::int32_t shengyu_shengming = 10;
    std::int32_t jinbishu_xianzhi = 500;
    std::int32_t xingyun = 0;
    std::int32_t jinbishu_xianzhi_shangxian = 0;
    std::int32_t jinbishu_xianzhi_yuanshi = 500;
    std::int32_t jinengshu_fenshu = 0;
    std::int32_t jinbi_qishi = 0;
    std::int32_t jinbi_qishi_yuanshi = 0;
    std::int32_t jisha_liansha = 0;
    std::int32_t jisha_fansha = 0;
    float huihejieshu_jinbi_huode_baifenbi = 0;
    float chuguai_xiangge_time = 30;
    float daoju_time0 = 0;
    float chuansongdai_time = 20;
    float tianjiang_daoju_time0 = 0;
    float daoju_time = 25;
    float tianjiang_daoju_time = 35;
    float chuansongdai_time0 = 0;
    bool jingong_kaishi_bool = false;
    bool keyishengli = false;
    float jisha_liansha_time0 = 0;
    float jisha_liansha_time = 5;
    float jisha_fansha_time0 = 0;
    float jisha_fansha_time = 7;

    void reflect(platform::Visitor& v) override;
};

} // namespace dungeon
