/*
 * Brings a dungeon hub's data up in a fixed order, then builds and prints a text report of what
 * was loaded. The start works on the live hub and throws when there is none; the report then reads
 * the tables, settings and run records that the earlier steps left in that hub. The update only
 * asks to quit, if so set.
 */
#include "data/DataStartup.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"

namespace data {

namespace {

std::string size_of(const char* name, std::size_t rows) {
    return std::string(name) + " " + std::to_string(rows);
}

} // namespace

void DataStartup::start() {
    jingtougenzong* hub = jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DataStartup: no live dungeon hub");
    // The settings record must exist before the load and for report, which dereferences it without
    // a check. Entries 0 to 2 are built with true, 3 to 7 with false.
    if (!hub->shezhi_cundang) {
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        for (int i = 0; i < 8; ++i)
            hub->shezhi_cundang->juese_str.push_back(juese_tiaomu(i, i < 3));
    }
    hub->shezhi_cundang_duqu();
    hub->tables.peibiao(*hub->table_source);
    hub->cundang_duqu_quanbu();
    // The screen controller is optional; without one the relabelling is skipped and the report
    // still prints.
    if (jiemian_kongzhi* screens = jiemian_kongzhi::jing.get()) {
        screens->fanyi_peibiao();
        screens->fanyi_dagouquxiao();
    }
    // Stored only once report has returned, so if it throws, printed_ keeps its earlier text.
    printed_ = report(*hub);
    std::fputs(printed_.c_str(), stdout);
    std::fflush(stdout);
}

void DataStartup::update() {
    if (quit_after_start) world().quit();
}

std::string DataStartup::report(const jingtougenzong& hub) const {
    const TableSet& t = hub.tables;
    const std::pair<const char*, std::size_t> sizes[] = {
        {"guai_shuxing_str", t.guai_shuxing_str.size()},
        {"donghua_peibiao_str", t.donghua_peibiao_str.size()},
        {"jianzhu_peibiao_str", t.jianzhu_peibiao_str.size()},
        {"guanka_peibiao_str", t.guanka_peibiao_str.size()},
        {"jineng_shanghaishuxing_peibiao_str", t.jineng_shanghaishuxing_peibiao_str.size()},
        {"taozhuang_peibiao_str", t.taozhuang_peibiao_str.size()},
        {"fanyi_peibiao_str", t.fanyi_peibiao_str.size()},
        {"guaipaixu_peibiao_str1", t.guaipaixu_peibiao_str1.size()},
        {"guaipaixu_peibiao_str2", t.guaipaixu_peibiao_str2.size()},
        {"guaipaixu_peibiao_str3", t.guaipaixu_peibiao_str3.size()},
        {"guaipaixu_peibiao_str4", t.guaipaixu_peibiao_str4.size()},
    };
    std::string line = "tables:";
    const char* separator = " ";
    // The separator is a space before the first table and a comma with a space after that, giving
    // "a 3, b 5".
    for (const auto& [name, rows] : sizes) {
        line += separator + size_of(name, rows);
        separator = ", ";
        if (std::string_view(name) == "fanyi_peibiao_str")
            line += " (slot " + std::to_string(t.fanyi_peibiao_str.slot) + ")";
    }
    line += " rows\n";
    const data::shezhi_cundang& s = *hub.shezhi_cundang;
    line += "records: language " + std::to_string(s.yuyan_int) + ", level " +
            std::to_string(s.guanka_int) + ", continue level " + std::to_string(s.cundang_guanka) +
            ", coins " + std::to_string(s.jinbi_shuliang) + ", " +
            std::to_string(hub.guanka_cundang.size()) + " run records\n";
    line += "title: " + hub.fanyi_text(biaoti_hang) + "\n";
    return line;
}

} // namespace data
