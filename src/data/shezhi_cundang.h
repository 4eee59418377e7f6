#pragma once
// The settings and meta-progress record. Each mode hub holds its own (the dungeon record is
// saved under "shezhi_", the survivor record under "shezhi__"), and each mode uses its own
// fields of the one type: the dungeon fields guanka_int to juese_leixing, shezhi_zidong and
// juese_str; the survivor fields guanka_int, juese_leixing, fanyi_leixing and xixuegui_tianfu
// to shengyin_daxiao. A new record holds the defaults below, every list empty.
//
// Decisions:
// - A plain reflected record: reflect() lists every field in declaration order, which is the
//   order of the JSON members of its save file. Fields that nothing reads or writes (riqi,
//   diyici_yoxi, xixuegui_jinbi) stay, so that their members survive a load and a save.
// - Character unlock entries of juese_str are "i#1" (open) or "i#0" (closed), i = kind - 9;
//   juese_tiaomu builds one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace data {

/// Settings and meta-progress record of one mode.
struct shezhi_cundang {
    std::int32_t guanka_int = 1;              // current level number of the mode
    std::int32_t cundang_guanka = 1;          // dungeon continue level
    std::int32_t yuyan_int = 0;               // dungeon language index
    std::int32_t fuhuo_cishu = 3;             // dungeon revives left
    float yinyue = 1.0f;                      // dungeon music volume 0..1
    float yinxiao = 1.0f;                     // dungeon effect volume 0..1
    std::vector<std::string> jinengshu;       // skill-book node texts
    std::int32_t jinengshu_fenshu = 0;        // skill-book points
    std::int32_t zuanshi = 0;                 // diamonds
    std::int32_t jinbi_shuliang = 0;          // dungeon coins
    std::int32_t juese_leixing = 9;           // chosen character (unit kind 9..16)
    std::int32_t fanyi_leixing = 0;           // survivor language index
    std::int32_t riqi = 0;                    // stored only
    bool shezhi_zidong = false;               // dungeon auto-attack
    bool diyici_yoxi = true;                  // stored only
    std::vector<std::string> juese_str;       // character unlock entries "i#1" / "i#0"
    std::int32_t xixuegui_jinbi = 0;          // stored only
    std::vector<std::string> xixuegui_tianfu; // survivor talent entries
    std::vector<std::string> guanka_shezhi;   // survivor level entries
    float jinbishuliang = 0.0f;               // survivor coins
    float shengyin_daxiao = 1.0f;             // survivor sound volume

    /// Lists every field, in declaration order.
    void reflect(platform::Visitor& v) {
        using platform::visit;
        visit(v, "guanka_int", guanka_int);
        visit(v, "cundang_guanka", cundang_guanka);
        visit(v, "yuyan_int", yuyan_int);
        visit(v, "fuhuo_cishu", fuhuo_cishu);
        visit(v, "yinyue", yinyue);
        visit(v, "yinxiao", yinxiao);
        visit(v, "jinengshu", jinengshu);
        visit(v, "jinengshu_fenshu", jinengshu_fenshu);
        visit(v, "zuanshi", zuanshi);
        visit(v, "jinbi_shuliang", jinbi_shuliang);
        visit(v, "juese_leixing", juese_leixing);
        visit(v, "fanyi_leixing", fanyi_leixing);
        visit(v, "riqi", riqi);
        visit(v, "shezhi_zidong", shezhi_zidong);
        visit(v, "diyici_yoxi", diyici_yoxi);
        visit(v, "juese_str", juese_str);
        visit(v, "xixuegui_jinbi", xixuegui_jinbi);
        visit(v, "xixuegui_tianfu", xixuegui_tianfu);
        visit(v, "guanka_shezhi", guanka_shezhi);
        visit(v, "jinbishuliang", jinbishuliang);
        visit(v, "shengyin_daxiao", shengyin_daxiao);
    }
};

/// Character unlock entry of character index i (unit kind - 9): "i#1" open, "i#0" closed.
inline std::string juese_tiaomu(int i, bool open) {
    return std::to_string(i) + (open ? "#1" : "#0");
}

} // namespace data
