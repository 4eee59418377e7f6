#pragma once
// The run record of one dungeon level. The dungeon hub holds a list of them, index = level
// number, saved under "cundang" + the level number. A new record holds the defaults below,
// every list empty.
//
// Decisions:
// - A plain reflected record: reflect() lists every field in declaration order, which is the
//   order of the JSON members of its save file. tubian_ins, which nothing reads or writes after
//   creation, stays for its member.
// - The star score of a level is derived by xingji_shu(): 3 stars from 10, 2 from 6 to 9, 1 from
//   1 to 5, none at 0 or below. No operation of the game writes shengyu_shengming.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace data {

/// Run record of one dungeon level.
struct cundang {
    std::vector<std::int32_t> rouge_ins;            // rewards taken, in pick order
    std::vector<std::string> guai_rouge_fanzishuju; // older battle screen reward texts
    std::vector<std::string> npc_rouge_fangzishuju; // older battle screen reward texts
    std::vector<std::int32_t> tubian_ins;           // stored only
    std::int32_t shengyu_shengming = 0;             // star score
    std::int32_t xinzhao_shu = 0;                   // roll-rune counters ...
    std::int32_t ziyou_shu = 0;
    std::int32_t fantan_shu = 0;
    std::int32_t xuanyun_shu = 0;
    std::int32_t fanwei_shu = 0;
    std::int32_t jitui_shu = 0;
    std::int32_t zhiliao_shu = 0;
    std::int32_t shiting_shu = 0;
    std::int32_t huzhao_shu = 0;
    std::int32_t tuoqiao_shu = 0;          // ... roll-rune counters
    float dangqian_shengmingzhi = 2000.0f; // health carried by the level's units

    /// Lists every field, in declaration order.
    void reflect(platform::Visitor& v) {
        using platform::visit;
        visit(v, "rouge_ins", rouge_ins);
        visit(v, "guai_rouge_fanzishuju", guai_rouge_fanzishuju);
        visit(v, "npc_rouge_fangzishuju", npc_rouge_fangzishuju);
        visit(v, "tubian_ins", tubian_ins);
        visit(v, "shengyu_shengming", shengyu_shengming);
        visit(v, "xinzhao_shu", xinzhao_shu);
        visit(v, "ziyou_shu", ziyou_shu);
        visit(v, "fantan_shu", fantan_shu);
        visit(v, "xuanyun_shu", xuanyun_shu);
        visit(v, "fanwei_shu", fanwei_shu);
        visit(v, "jitui_shu", jitui_shu);
        visit(v, "zhiliao_shu", zhiliao_shu);
        visit(v, "shiting_shu", shiting_shu);
        visit(v, "huzhao_shu", huzhao_shu);
        visit(v, "tuoqiao_shu", tuoqiao_shu);
        visit(v, "dangqian_shengmingzhi", dangqian_shengmingzhi);
    }
};

/// Stars a level shows for its star score: 3 from 10, 2 from 6, 1 from 1, else 0.
inline int xingji_shu(std::int32_t shengyu_shengming) {
    if (shengyu_shengming >= 10) return 3;
    if (shengyu_shengming >= 6) return 2;
    if (shengyu_shengming >= 1) return 1;
    return 0;
}

} // namespace data
