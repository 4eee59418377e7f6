// The dungeon hub's skill records: building a record from a skill row, copying, listing,
// merging by chance and applying a record to a unit.
//
// Decisions:
// - Chance rolls use the engine's shared random source: the apply draws from 1 to 100, the
//   merge from 0 to 100, both inclusive.
// - A merge always takes a record whose chance is 100 or more (the draw is still made, so the
//   random sequence stays as it would be); otherwise a draw of 100 would refuse a sure record.
// - A merge skips the empty record (id 0, no attributes) without drawing its roll: it holds
//   nothing to add, and reading its attributes would run off its empty list.
// - The follow-up ball goes through the unit's xiaoqiu_shiluan, which hands it to the hub's
//   launch seam.

#include <algorithm>
#include <cmath>

#include "combat/guaishuxing.h"
#include "data/beibaoshuju.h"
#include "data/jingtougenzong.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"
#include "survivor/guai_gongji_buff.h"

namespace data {

using combat::buff_shuju;
using combat::BuffList;
using combat::BuffRef;

namespace {

float game_now() {
    auto* hub = jingtougenzong::jing.get();
    return hub ? hub->world().clock().now() : 0.0f;
}

bool excluded_from_sum(int i) {
    const auto& ex = jingtougenzong::jiti_paichu_;
    return std::find(ex.begin(), ex.end(), i) != ex.end();
}

/// Appends "&" and the option value to a wall-rebound option list (appended piece by piece).
void append_option(std::string& list, float value) {
    list.push_back('&');
    list.append(combat::plain_number_text(value));
}

/// Makes sure the unit on `target` carries a buff holder and remembers it.
void attach_holder(platform::Object& target, combat::guaishuxing& unit) {
    auto& holder = target.get_or_add_component<survivor::guai_gongji_buff>();
    if (!unit.gongji_buff) unit.gongji_buff = &holder;
}

} // namespace

platform::Object&
jingtougenzong::template_at(const std::vector<platform::Handle<platform::Object>>& list,
                            const char* list_name, int index) const {
    if (index < 0 || index >= static_cast<int>(list.size()) ||
        !list[static_cast<std::size_t>(index)])
        throw platform::SlotError(std::string("jingtougenzong.") + list_name + ": no template " +
                                  std::to_string(index) + " (the list holds " +
                                  std::to_string(list.size()) + ")");
    return *list[static_cast<std::size_t>(index)];
}

std::shared_ptr<buff_shuju> jingtougenzong::buff_fuzhi_num(std::int32_t num,
                                                           platform::Vec3 jiaodu) {
    if (num == 0) {
        auto r = std::make_shared<buff_shuju>();
        r->buff_time0 = r->buff_time1 = world().clock().now();
        return r;
    }
    auto jiti = std::make_shared<std::vector<float>>(jiti_num, 0.0f);
    const Table& t = tables.jineng_shanghaishuxing_peibiao_str;
    for (int c = 2; c < jiti_num; ++c) (*jiti)[static_cast<std::size_t>(c)] = t.real_at(num, c);
    return buff_fuzhi(std::move(jiti), jiaodu, num);
}

std::shared_ptr<buff_shuju> jingtougenzong::buff_fuzhi(std::shared_ptr<std::vector<float>> jiti,
                                                       platform::Vec3 jiaodu,
                                                       std::int32_t zidan_num) {
    auto r = std::make_shared<buff_shuju>();
    r->jiti = std::move(jiti);
    r->jiti_str.assign(jiti_str_num, "0");
    append_option(r->jiti_str[0], r->attr(62));
    r->jiaodu = jiaodu;
    r->zidan_num = zidan_num;
    r->buff_time0 = r->buff_time1 = world().clock().now();
    return r;
}

std::shared_ptr<buff_shuju> jingtougenzong::buff_fuzhi(const buff_shuju& buffshuju) {
    return buff_fuzhi(buffshuju.jiti, buffshuju.jiaodu, buffshuju.zidan_num);
}

BuffList jingtougenzong::buff_shuju_qunti(const std::vector<std::int32_t>& qunti) {
    BuffList out;
    for (std::int32_t id : qunti) out.push_back(buff_fuzhi_num(id, {}));
    return out;
}

BuffList jingtougenzong::buffshuju_qun(const BuffList& shuju, const BuffRef& jia) {
    BuffList out = shuju;
    out.push_back(jia);
    return out;
}

std::shared_ptr<buff_shuju> jingtougenzong::buff_shuju_xiangjia(const BuffList& shujus,
                                                                bool zhanshi) {
    auto merged = std::make_shared<buff_shuju>();
    merged->jiti->assign(jiti_num, 0.0f);
    (*merged->jiti)[20] = 100;
    merged->jiti_str.assign(jiti_str_num, "0");
    merged->buff_time0 = merged->buff_time1 = game_now();
    std::vector<float>& m = *merged->jiti;
    for (const BuffRef& rec : shujus) {
        merged->zidan_num = combat::kMergedRecordId;
        if (!rec || rec->empty()) continue;
        float chance = rec->attr(20);
        bool taken = zhanshi;
        if (!zhanshi) {
            int draw = platform::Random::shared().range(0, 101);
            taken = chance >= 100 || chance > static_cast<float>(draw);
        }
        if (!taken) continue;
        const int count = static_cast<int>(m.size());
        for (int i = 2; i < count; ++i) {
            float v = rec->attr(i);
            if (!excluded_from_sum(i)) m[static_cast<std::size_t>(i)] += v;
            if (i == 62) append_option(merged->jiti_str[0], v);
            if (i == 9) m[9] = std::sqrt(v * v + m[9] * m[9]);
        }
    }
    m[81] = m[89] = m[90] = 0;
    return merged;
}

void jingtougenzong::buff_shuxing_fuzhi(platform::Object* buffgame, platform::Object* gongjidanwei,
                                        const BuffRef& buffshuju, platform::Vec3 jiaodu,
                                        std::int32_t shifouzhixing) {
    if (!buffshuju || buffshuju->zidan_num == 0) return;
    int r = platform::Random::shared().range(1, 101);
    if (shifouzhixing != 2 && buffshuju->attr(20) < static_cast<float>(r)) return;
    BuffRef copy = buff_fuzhi(*buffshuju);
    auto* target = buffgame ? buffgame->get_component<combat::guaishuxing>() : nullptr;
    if (target) attach_holder(*buffgame, *target);
    copy->jiaodu = jiaodu;
    if (shifouzhixing == 0 || shifouzhixing == 2 || !gongjidanwei || gongjidanwei == buffgame ||
        !target)
        return;
    auto* attacker = gongjidanwei->get_component<combat::guaishuxing>();
    if (!attacker || !target->col) return;
    platform::Vec3 from = attacker->body_centre() + object().forward();
    attacker->xiaoqiu_shiluan(*target->col, from, copy,
                              xiaoqiu_shiluan_int(shifouzhixing, attacker->guai_npc_shuxing));
}

void jingtougenzong::buff_shuxing_fuzhi(platform::Object* buffgame, const BuffRef& num,
                                        platform::Vec3 jiaodu) {
    if (buffgame)
        if (auto* unit = buffgame->get_component<combat::guaishuxing>())
            attach_holder(*buffgame, *unit);
    if (num) num->jiaodu = jiaodu;
}

void jingtougenzong::buff_shuxing_fuzhi(platform::Object* buffgame, std::int32_t num,
                                        platform::Vec3 jiaodu) {
    (void)jiaodu; // the row form does not store the direction
    if (num == 0) return;
    BuffRef rec = buff_fuzhi_num(num, {});
    int r = platform::Random::shared().range(1, 101);
    auto* unit = buffgame ? buffgame->get_component<combat::guaishuxing>() : nullptr;
    if (rec->attr(20) < static_cast<float>(r) || !unit) return;
    attach_holder(*buffgame, *unit);
}

std::int32_t jingtougenzong::xiaoqiu_shiluan_int(std::int32_t num, std::int32_t npc_pipei) const {
    if (npc_pipei == combat::kSideMonster || npc_pipei == combat::kSidePet) return 10;
    switch (num) {
    case 3:
        return 6;
    case 4:
        return 7;
    case 5:
        return 44;
    default:
        return 5;
    }
}

std::shared_ptr<buff_fuzhi_fenpei_qun> jingtougenzong::buff_fuzhi_fenpei(const beibaoshuju& item) {
    (void)item; // the group starts empty whatever the item
    return std::make_shared<buff_fuzhi_fenpei_qun>();
}

platform::Object* jingtougenzong::xunzhao_guai(std::int32_t num) const {
    for (const auto& t : guaiyuzhiti)
        if (t)
            if (auto* u = t->get_component_in_children<combat::guaishuxing>();
                u && u->guai_leixing == num)
                return t.get();
    return &template_at(guaiyuzhiti, "guaiyuzhiti", 0);
}

} // namespace data
