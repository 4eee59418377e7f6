// How survivor units cast: the player's automatic casting and its summons, the altar countdown
// and the altar body, an altar body's attack and the throw of follower weapons and ghosts.
// Every cast goes through the hub's spell maker with the origin and aim of
// `mofa_chusheng_weizhi`.
#include <cmath>
#include <string>

#include "data/Extensions.h"
#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuxing.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

// Record attributes read by casting.
constexpr int kSummonTemplate = 33, kPeriod = 34, kKind = 35, kTemplate = 59;
// Kinds of a summon or an altar body.
constexpr int kFollower = 1, kGhost = 2, kAltarChain = 4, kAltarBeam = 5;
// Unit rows that tie summons to their spells (column 26), first and last.
constexpr int kFirstSummonRow = 140, kLastSummonRow = 279, kOwnSpellColumn = 26;
// The altar countdown: seconds shown, screen text, its two text rows, the number style.
constexpr int kCountdownFrom = 5, kCountdownText = 11, kTextBefore = 50, kTextAfter = 51;
constexpr int kCountdownStyle = 13;
constexpr float kNumberRaise = 2;
// The altar attack counter runs 0 to 9999.
constexpr std::int32_t kAltarCounterWrap = 10000;
// A follower weapon's turn: the blend factor per second towards its facing.
constexpr float kTurnRate = 6;

data::zhuizong& hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

int rounded(float v) {
    return static_cast<int>(std::nearbyint(v)); // halves to even
}

int cut(float v) {
    return static_cast<int>(std::trunc(v));
}

// Cell 0 of row `row` of the current translation table.
std::string text_row(int row) {
    return hub().tables.fanyi_peibiao_str.text_at(row, 0);
}

// The countdown's screen text; none without screens.
platform::Label* countdown_label() {
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) return nullptr;
    return &data::slot_at(screens->textgui, kCountdownText, "uimianban", "textgui");
}

} // namespace

std::int32_t diren_shuxing::wanjia_guai_zidan(std::int32_t n) {
    if (n == 0) return data::zhuizong::lay_int_play_wuqi;
    if (n == 1) return data::zhuizong::lay_int_guai_wuqi;
    if (n == 2) return data::zhuizong::lay_int_play;
    return data::zhuizong::lay_int_guai;
}

std::vector<platform::Handle<platform::Object>>
diren_shuxing::shifang(const std::shared_ptr<mofa_shuju>& r, diren_shuxing& owner,
                       std::int32_t layer, const std::vector<platform::Vec3>& points) {
    data::zhuizong& h = hub();
    const platform::Object& spell =
        data::slot_at(h.zidanyuzhiti, cut(r->at(kTemplate)), "zhuizong", "zidanyuzhiti");
    return h.mofa_zhizao(spell, points.at(0), layer, &owner, nullptr, points.at(1), r);
}

void diren_shuxing::jineng_xunhuan() {
    guanka_kaishi* level = guanka_kaishi::jing.get();
    if (level == nullptr) return;
    data::zhuizong& h = hub();
    const float now = world().clock().now();
    // A summon may not add to the list, but copy it so a cast can never invalidate the walk.
    const std::vector<std::int32_t> held = level->rouge_zhixing_int;
    for (std::int32_t id : held) {
        std::shared_ptr<mofa_shuju> r = h.mofa_fuzhi_num(id, {}, this);
        if (!(r->at(kKind) > 0)) continue;
        if (id < 0 || id >= static_cast<std::int32_t>(rouge_zhixing_time.size()))
            throw platform::SlotError("diren_shuxing.rouge_zhixing_time[" + std::to_string(id) +
                                      "]: no cast clock for this spell id");
        float& last = rouge_zhixing_time[static_cast<std::size_t>(id)];
        if (!(r->at(kPeriod) < now - last)) continue;
        last = now;
        if (r->at(kSummonTemplate) > 0) {
            zhaohuan(*r, id);
            continue;
        }
        shifang(r, *this, wuqi_lay, mofa_chusheng_weizhi(*r));
    }
}

std::int32_t diren_shuxing::zhaohuan_hang(std::int32_t id) const {
    const data::Table& units = hub().tables.guai_shuxing_str;
    std::int32_t found = 0;
    const int last = std::min<int>(kLastSummonRow, static_cast<int>(units.size()) - 1);
    for (int row = kFirstSummonRow; row <= last; ++row)
        if (units.int16_at(row, kOwnSpellColumn) == id) found = row;
    return found;
}

platform::Object& diren_shuxing::zhaohuan(const mofa_shuju& r, std::int32_t id) {
    data::zhuizong& h = hub();
    platform::Object& made = world().instantiate(
        data::slot_at(h.yongbing, rounded(r.at(kSummonTemplate)), "zhuizong", "yongbing"),
        object().position(), platform::Quat::identity());
    diren_shuxing* unit = made.get_component<diren_shuxing>();
    if (unit == nullptr)
        throw platform::SlotError("summon template '" + made.name() + "': no survivor unit");
    const int kind = rounded(r.at(kKind));
    if (kind == kFollower || kind == kGhost) {
        world().destroy(made, r.at(kPeriod));
        if (std::int32_t row = zhaohuan_hang(id); row != 0) unit->guai_leixing = row;
        if (kind == kFollower) {
            gensui_wuqi.push_back(unit);
        } else {
            gensui_youling.push_back(unit);
            ++yongbing_int;
        }
        platform::Vec3 p = object().position();
        unit->gongjiweizhi = {p.x, p.y};
    }
    unit->player_ = this;
    return made;
}

void diren_shuxing::fangzhi_jitan() {
    // An altar of a random type of the level, placed through the screens (which also let the
    // game go on); without screens the countdown starts here.
    const guanka_kaishi* level = guanka_kaishi::jing.get();
    if (level == nullptr) return;
    const std::int32_t type = data::Extensions::Random(level->guankashezhi_shuxing.jitan_leixing);
    if (uimianban* screens = uimianban::jing.get())
        screens->xinwupin_zhixing(type);
    else
        jitan_shengcheng(type);
}

void diren_shuxing::zhuanxiang(platform::Vec3 velocity) {
    // Along the velocity between attacks (or without a target); while an attack is due, from
    // the origin to the aim of the own spell, kept for the throw.
    platform::Vec3 from, to;
    if (gongsu_shuaxin0 > gongsu_shuaxin() || !mubiao_tra) {
        platform::Vec2 c = zhongxin();
        from = {c.x, c.y, 0};
        to = {c.x + velocity.x, c.y + velocity.y, 0};
    } else {
        chusheng_gongjiweizhi =
            mofa_chusheng_weizhi(*hub().mofa_fuzhi_num(xiaojian_jineng_shuxing, {}, player_));
        from = chusheng_gongjiweizhi.at(0);
        to = chusheng_gongjiweizhi.at(1);
    }
    if (to.x == from.x && to.y == from.y) return; // no direction to face
    const platform::Quat facing = data::zhuizong::lookrotation_2d(to, from);
    object().set_rotation(
        platform::nlerp(object().rotation(), facing, kTurnRate * world().clock().delta()));
}

void diren_shuxing::jitan_shengcheng(std::int32_t leixing) {
    start_routine(jitan_yanchi(leixing));
}

std::string diren_shuxing::daojishi_wenben(std::int32_t shown, bool spaced) {
    const std::string gap = spaced ? "  " : "";
    return text_row(kTextBefore) + gap + std::to_string(shown) + gap + text_row(kTextAfter);
}

void diren_shuxing::daojishi(std::int32_t shown, bool spaced) {
    platform::Vec2 c = zhongxin();
    hub().piaoxue(&object(), {c.x, c.y + kNumberRaise}, static_cast<float>(shown), xuetiao_.get(),
                  weiyima, kCountdownStyle, {});
    if (platform::Label* label = countdown_label()) {
        label->set_text(daojishi_wenben(shown, spaced));
        label->object().set_active(true);
    }
}

platform::Routine diren_shuxing::jitan_yanchi(std::int32_t leixing) {
    daojishi(kCountdownFrom, false);
    int i = 2;
    co_await platform::WaitSeconds{1};
    for (;;) {
        daojishi(kCountdownFrom + 1 - i, true);
        ++i;
        if (i > kCountdownFrom + 1) break;
        co_await platform::WaitSeconds{1};
    }
    if (platform::Label* label = countdown_label()) label->object().set_active(false);
    if (guanka_kaishi* level = guanka_kaishi::jing.get()) level->guankakaishi = true;
    jitan_zhizao(leixing);
}

void diren_shuxing::jitan_zhizao(std::int32_t leixing) {
    data::zhuizong& h = hub();
    std::shared_ptr<mofa_shuju> r = h.mofa_fuzhi_num(leixing, {}, this);
    if (!(r->at(kSummonTemplate) > 0)) return;
    platform::Object& made = world().instantiate(
        data::slot_at(h.yongbing, rounded(r->at(kSummonTemplate)), "zhuizong", "yongbing"),
        object().position(), platform::Quat::identity());
    diren_shuxing* body = made.get_component<diren_shuxing>();
    if (body == nullptr)
        throw platform::SlotError("altar template '" + made.name() + "': no survivor unit");
    jitan_benti = body;
    if (guanka_kaishi* level = guanka_kaishi::jing.get()) {
        const float kind = r->at(kKind);
        if (kind == kAltarChain) level->gensui_jitan.push_back(body);
        if (kind == kAltarBeam) level->gensui_jiguang.push_back(body);
    }
    body->player_ = this;
}

void diren_shuxing::jitan_gongji() {
    duochong_int = duochong_int + 1 >= kAltarCounterWrap ? 0 : duochong_int + 1;
    std::shared_ptr<mofa_shuju> r = hub().mofa_fuzhi_num(xiaojian_jineng_shuxing, {}, this);
    chusheng_gongjiweizhi = mofa_chusheng_weizhi(*r);
    shifang(r, *this, wanjia_guai_zidan(jitan_duixiang), chusheng_gongjiweizhi);
}

void diren_shuxing::xiaojian_gongji() {
    diren_shuxing* owner = player_.get();
    if (owner == nullptr) return; // a summon whose player is gone throws nothing
    std::shared_ptr<mofa_shuju> r = hub().mofa_fuzhi_num(xiaojian_jineng_shuxing, {}, player_);
    chusheng_gongjiweizhi = mofa_chusheng_weizhi(*r);
    for (const auto& made : shifang(r, *owner, wuqi_lay, chusheng_gongjiweizhi)) {
        platform::Object* o = made.get();
        if (o == nullptr) continue;
        mofa_shuxing* spell = o->get_component_in_children<mofa_shuxing>();
        platform::SpriteRenderer* own = xiaojian.get();
        if (spell == nullptr || own == nullptr) continue;
        if (platform::SpriteRenderer* picture = spell->xiaojian.get())
            picture->sprite = own->sprite;
    }
}

} // namespace survivor
