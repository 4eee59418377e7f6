#include "data/zhuizong.h"

#include "data/Singleton.h"

namespace data {

platform::Handle<zhuizong> zhuizong::jing;

void zhuizong::on_created() {
    become_singleton(*this, jing, true);
}

void zhuizong::shezhi_cundang_duqu() {
    // The design stores the returned record back; it is this same object (or null for null), so
    // the field already holds it.
    wenjian_duqu(std::string(kSurvivorSettingsKey), shezhi_cundang.get());
}

void zhuizong::shezhi_cundang_baocun() {
    wenjian_baocun(std::string(kSurvivorSettingsKey), shezhi_cundang.get());
}

} // namespace data
