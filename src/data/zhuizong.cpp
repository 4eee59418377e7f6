/*
 * Registers the survivor hub, loads its tables, builds spell records from them and moves the
 * settings record to and from its save file. Table loading comes before any record is built, since
 * mofa_fuzhi_num reads its values from the loaded skill table.
 */
#include "data/zhuizong.h"

#include "data/Singleton.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"

namespace data {

platform::Handle<zhuizong> zhuizong::jing;

void zhuizong::reflect(platform::Visitor& v) {
    platform::visit(v, "colors", colors);
    platform::visit(v, "sprites", sprites);
    platform::visit(v, "donghua_peibiao", tables.donghua_peibiao);
    platform::visit(v, "zhucam", zhucam);
    platform::visit(v, "fucam", fucam);
    platform::visit(v, "yibanyuzhiti", yibanyuzhiti);
    platform::visit(v, "guaiyuzhiti", guaiyuzhiti);
    platform::visit(v, "playeryuzhiti", playeryuzhiti);
    platform::visit(v, "zidanyuzhiti", zidanyuzhiti);
    platform::visit(v, "fanwei_yuzhiti", fanwei_yuzhiti);
    platform::visit(v, "guankayuzhiti", guankayuzhiti);
    platform::visit(v, "yongbing", yongbing);
    platform::visit(v, "jingtouquyu", jingtouquyu);
    platform::visit(v, "shouji_pc", shouji_pc);
}

void zhuizong::on_created() {
    // A duplicate hub stops here, so it loads no tables.
    if (!become_singleton(*this, jing, true)) return;
    if (!tables.donghua_peibiao.empty()) peibiao();
}

void zhuizong::peibiao() {
    tables.peibiao(*table_source);
}

std::shared_ptr<survivor::mofa_shuju>
zhuizong::mofa_fuzhi_num(std::int32_t num, platform::Vec3 jiaodu,
                         const platform::Handle<survivor::diren_shuxing>& dirensshuxing) {
    // Each call returns a new record, so a caller may change it without touching the table or
    // other records.
    auto r = std::make_shared<survivor::mofa_shuju>();
    r->buff_time0 = r->buff_time1 = world().clock().now();
    // Id 0 returns before the table lookup, so it needs no row 0 and leaves jiti and the caster
    // unset.
    if (num == 0) return r;
    const Table& t = tables.jineng_shanghaishuxing_peibiao_str;
    r->jiti.assign(jiti_num, 0.0f);
    // Slot 0 keeps the row number, from which a later copy can be rebuilt. Slots 1 and 2 stay 0,
    // as the row's values are written from slot 3 on.
    r->jiti[0] = static_cast<float>(num);
    t.reals_at(num, 3, jiti_num, r->jiti.data() + 3);
    r->zidan_num = num;
    r->jiaodu = jiaodu;
    r->dirensshuxing = dirensshuxing;
    return r;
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
