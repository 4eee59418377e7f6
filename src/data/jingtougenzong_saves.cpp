// Save and load operations of the dungeon hub.
#include <algorithm>
#include <cstdint>

#include "data/jingtougenzong.h"

namespace data {

void jingtougenzong::shezhi_cundang_duqu() {
    wenjian_duqu(std::string(kDungeonSettingsKey), shezhi_cundang.get());
}

void jingtougenzong::shezhi_cundang_baocun() {
    wenjian_baocun(std::string(kDungeonSettingsKey), shezhi_cundang.get());
}

void jingtougenzong::creation_loop() {
    // For i = 0, 1, ...: stop when i exceeds cundang_guanka or the list holds more than
    // cundang_guanka + 2 records; otherwise append a new record. The stored value is capped so
    // that a damaged or edited file cannot ask for millions of records.
    const std::int64_t top = std::min<std::int64_t>(settings().cundang_guanka, kMaxLevel);
    for (std::int64_t i = 0; i <= top; ++i) {
        if (static_cast<std::int64_t>(guanka_cundang.size()) > top + 2) break;
        guanka_cundang.push_back(std::make_shared<cundang>());
    }
}

void jingtougenzong::cundang_duqu_quanbu() {
    creation_loop();
    for (std::size_t i = 0; i < guanka_cundang.size(); ++i)
        wenjian_duqu(cundang_key(static_cast<int>(i)), guanka_cundang[i].get());
}

void jingtougenzong::cundang_queren(int level) {
    if (level < 0 || level > kMaxLevel)
        throw platform::SlotError("jingtougenzong.guanka_cundang[" + std::to_string(level) +
                                  "]: no run record for a level outside 0 to " +
                                  std::to_string(kMaxLevel));
    while (static_cast<int>(guanka_cundang.size()) <= level) {
        int index = static_cast<int>(guanka_cundang.size());
        guanka_cundang.push_back(std::make_shared<cundang>());
        wenjian_duqu(cundang_key(index), guanka_cundang.back().get());
    }
    if (!guanka_cundang[static_cast<std::size_t>(level)])
        guanka_cundang[static_cast<std::size_t>(level)] = std::make_shared<cundang>();
}

cundang& jingtougenzong::cundang_at(int level) {
    cundang_queren(level);
    return *guanka_cundang[static_cast<std::size_t>(level)];
}

void jingtougenzong::cundang_baocun() {
    const int level = settings().guanka_int;
    cundang& record = cundang_at(level);
    if (PlayerUnit* unit = player.get()) record.dangqian_shengmingzhi = unit->current_health();
    wenjian_baocun(cundang_key(level), &record);
    shezhi_cundang_baocun();
}

void jingtougenzong::cundang_duqu() {
    creation_loop();
    const int level = settings().cundang_guanka - 1;
    wenjian_duqu(cundang_key(level), &cundang_at(level));
}

void jingtougenzong::guanka_xiayiguan_fuzhi() {
    creation_loop();
    const int level = settings().guanka_int;
    cundang_at(level - 1); // checks level - 1 >= 0 and makes both entries
    cundang_queren(level);
    guanka_cundang[static_cast<std::size_t>(level)] =
        guanka_cundang[static_cast<std::size_t>(level - 1)];
}

} // namespace data
