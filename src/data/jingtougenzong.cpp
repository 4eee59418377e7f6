#include "data/jingtougenzong.h"

#include "data/Singleton.h"

namespace data {

platform::Handle<jingtougenzong> jingtougenzong::jing;

void jingtougenzong::reflect(platform::Visitor& v) {
    platform::visit(v, "donghua_peibiao", tables.donghua_peibiao);
    platform::visit(v, "player", player);
    platform::visit(v, "kong_game", kong_game);
    platform::visit(v, "guaiyuzhiti", guaiyuzhiti);
    platform::visit(v, "npcyuzhiti", npcyuzhiti);
    platform::visit(v, "yibanyuzhiti", yibanyuzhiti);
    platform::visit(v, "zidan_yuzhiti", zidan_yuzhiti);
}

void jingtougenzong::on_created() {
    become_singleton(*this, jing, true);
}

data::shezhi_cundang& jingtougenzong::settings() const {
    if (!shezhi_cundang)
        throw platform::SlotError("jingtougenzong.shezhi_cundang: no settings record yet");
    return *shezhi_cundang;
}

} // namespace data
