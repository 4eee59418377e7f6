#include "data/zhuizong.h"

#include "data/Singleton.h"

namespace data {

platform::Handle<zhuizong> zhuizong::jing;

void zhuizong::on_created() { become_singleton(*this, jing, true); }

void zhuizong::shezhi_cundang_duqu() {
    // The returned record is stored back (it is the same object, or null for null).
    if (wenjian_duqu(std::string(kSurvivorSettingsKey), shezhi_cundang.get()) == nullptr) shezhi_cundang.reset();
}

void zhuizong::shezhi_cundang_baocun() { wenjian_baocun(std::string(kSurvivorSettingsKey), shezhi_cundang.get()); }

}  // namespace data
