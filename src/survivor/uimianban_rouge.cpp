// The level-up offers of the survivor screens: the pools, the draw of up to four cards, the
// top-tier follow-up offer, taking an offer, rerolls and the elite-pool item offer.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/Extensions.h"
#include "data/SlotAccess.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guai_gongji_buff.h"
#include "survivor/mianban_shuxing.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

// Record attributes of an offer.
constexpr int kTakesSlot = 28, kNextUpgrade = 29, kLinkedPassive = 30, kPrerequisite = 31,
              kReplaces = 32, kKind = 35, kIcon = 36, kFollowUp = 84;
// Spells 1 to 21 without 3 and 4; fixed passives.
constexpr int kLastSpell = 21;
// These join the passive pool in every run, whatever the spells' records link to.
constexpr std::int32_t kFixedPassives[] = {189, 190, 191, 192, 193};
// Top-tier ids.
constexpr std::int32_t kTopTierFirst = 470, kTopTierLast = 492;
// The elite item pool, first and last.
constexpr std::int32_t kEliteFirst = 711, kEliteLast = 723;
// Item offers that join the altar body's auras.
constexpr std::int32_t kAuraFirst = 715, kAuraSecond = 716;
// Cards of a level-up offer.
constexpr std::size_t kCardsPerOffer = 4;
// Scale of a taken offer's icon in the icon rows.
constexpr float kIconScale = 0.65f;

// Nearest integer, halves to the even neighbour.
std::int32_t rounded(float v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. Record attributes are floats,
    // so an id read from one is turned into an integer here before it is looked up in the id
    // lists.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

bool holds(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Removes one copy only and keeps the order of the rest. The result tells the caller whether the
// id was listed, which is how rouge_zhixing tells a first pick from an upgrade.
bool remove_first(std::vector<std::int32_t>& list, std::int32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

} // namespace

// Without with_player the record is built with an empty player handle, which is what the calls in
// this file ask for.
std::shared_ptr<mofa_shuju> uimianban::record(std::int32_t id, bool with_player) const {
    data::zhuizong& h = hub();
    return h.mofa_fuzhi_num(id, {}, with_player ? h.play : platform::Handle<diren_shuxing>());
}

// The card is created and activated before its component is looked up, so a template without that
// component throws with the new card already under the parent.
void uimianban::add_card(platform::Object& parent, std::int32_t id) const {
    platform::Object& card = world().instantiate(slot(kCardTemplate), parent);
    card.set_active(true);
    mianban_shuxing* fill = card.get_component<mianban_shuxing>();
    if (fill == nullptr)
        throw platform::SlotError("uimianban.uiweizhi[8]: no offer card component");
    fill->chuangjian(id);
}

// Refills both base pools from scratch: 19 spells (1 to 21 without 3 and 4), the passives their
// records link to, and the fixed passives. A linked passive of 0 or less means the spell has none.
// The upgrade lists and the list of held offers are left as they are.
void uimianban::rouge_shengcheng() {
    guanka_kaishi& l = level();
    l.rouge_mofa_shengcheng_int.clear();
    l.rouge_beidong_shengcheng_int.clear();
    for (std::int32_t id = 1; id <= kLastSpell; ++id) {
        if (id == 3 || id == 4) continue;
        l.rouge_mofa_shengcheng_int.push_back(id);
        std::int32_t passive = rounded(record(id, false)->at(kLinkedPassive));
        if (passive > 0) l.rouge_beidong_shengcheng_int.push_back(passive);
    }
    for (std::int32_t id : kFixedPassives) l.rouge_beidong_shengcheng_int.push_back(id);
}

// A prerequisite of 0 means the offer is open to all runs, a positive one must be among the held
// offers, and a negative one can never be met.
bool uimianban::qianzhi_jiance(std::int32_t u) const {
    float p = record(u, false)->at(kPrerequisite);
    if (p == 0) return true;
    return p > 0 && holds(level().rouge_zhixing_int, rounded(p));
}

// Gathers the candidates from the base pools and the upgrade lists, then draws the cards. New
// spells and passive upgrades can come at any level; new passives and spell upgrades wait for
// level 3.
void uimianban::chuangjian_rouge() {
    guanka_kaishi& l = level();
    platform::Object& cards = slot(kCards);
    world().destroy_children(cards);
    std::vector<std::int32_t> candidates;
    auto add_all = [&candidates](const std::vector<std::int32_t>& ids) {
        candidates.insert(candidates.end(), ids.begin(), ids.end());
    };
    auto add_eligible = [this, &candidates](const std::vector<std::int32_t>& ids) {
        for (std::int32_t u : ids)
            if (qianzhi_jiance(u)) candidates.push_back(u);
    };
    // The slot tests compare the (never filled) taken lists with the free slots.
    if (static_cast<std::int32_t>(l.rouge_mofa_shengji_int.size()) < l.rouge_mofa_int)
        add_all(l.rouge_mofa_shengcheng_int);
    if (l.dangqian_dengji >= 3) {
        if (static_cast<std::int32_t>(l.rouge_beidong_shengji_int.size()) < l.rouge_beidong_int)
            add_all(l.rouge_beidong_shengcheng_int);
        add_eligible(l.rouge_newmofa_shengji_int);
    }
    add_eligible(l.rouge_newbeidong_shengji_int);
    // With nothing to offer, the level-up panel is not opened and play continues; the old cards
    // are already gone by then.
    if (candidates.empty()) return;
    zhandou_dakai_int(kLevelUp);
    std::vector<std::int32_t> picks;
    // Ids are collected first and cards built only after the loop, because drawing a top-tier id
    // drops the picks made so far. If the third draw gives 475, the two earlier picks are
    // forgotten and the three follow-ups of 475 are shown instead.
    while (picks.size() < kCardsPerOffer) {
        std::int32_t id = data::Extensions::List_suiji(candidates, picks);
        if (id >= kTopTierFirst && id <= kTopTierLast) {
            chuanjian_rouge_zuigaoji(*record(id, false));
            return;
        }
        picks.push_back(id);
    }
    for (std::int32_t id : picks) add_card(cards, id);
}

// The three follow-up ids sit in consecutive attributes, 84, 85 and 86 of the top-tier record.
void uimianban::chuanjian_rouge_zuigaoji(const mofa_shuju& mofashuju) {
    platform::Object& cards = slot(kCards);
    world().destroy_children(cards);
    for (int k = 0; k < 3; ++k) add_card(cards, rounded(mofashuju.at(kFollowUp + k)));
}

// Takes an offer: moves its id through the pools, drops what it replaces, then either lists it as
// held or applies it to the player as a buff.
void uimianban::rouge_zhixing(std::int32_t num) {
    zhandou_dakai_int(kPlay);
    guanka_kaishi& l = level();
    // The play panel is already back at this point, so choosing an offer that is held only closes
    // the cards.
    if (holds(l.rouge_zhixing_int, num)) return;
    std::shared_ptr<mofa_shuju> r = record(num, false);
    const data::zhuizong& h = hub();
    // First pick from a base pool: the id leaves the pool, its icon joins the row, and its next
    // tier, if it has one, becomes an offer. The slot count and upgrade list are references into
    // the level, so the changes last. An id that is not in the pool changes nothing.
    auto take = [&](std::vector<std::int32_t>& pool, int icons, std::int32_t& free_slots,
                    std::vector<std::int32_t>& upgrades) {
        if (!remove_first(pool, num)) return;
        const platform::Object& icon =
            data::slot_at(h.sprites, static_cast<int>(r->at(kIcon)), "zhuizong", "sprites");
        platform::Object& made = world().instantiate(icon, slot(icons));
        made.set_local_scale(made.local_scale() * kIconScale);
        if (r->at(kTakesSlot) == 1) free_slots -= 1;
        if (r->at(kNextUpgrade) > 0) upgrades.push_back(rounded(r->at(kNextUpgrade)));
    };
    take(l.rouge_mofa_shengcheng_int, kSpellIcons, l.rouge_mofa_int, l.rouge_newmofa_shengji_int);
    take(l.rouge_beidong_shengcheng_int, kPassiveIcons, l.rouge_beidong_int,
         l.rouge_newbeidong_shengji_int);
    // An upgrade gives its place to its own next tier. If num names 40 as its next upgrade, num
    // leaves the list and 40 enters; at the last tier nothing is added.
    auto upgrade = [&](std::vector<std::int32_t>& upgrades) {
        if (remove_first(upgrades, num) && r->at(kNextUpgrade) > 0)
            upgrades.push_back(rounded(r->at(kNextUpgrade)));
    };
    upgrade(l.rouge_newmofa_shengji_int);
    upgrade(l.rouge_newbeidong_shengji_int);
    // Once the replaced id is no longer held, offers that name it as their prerequisite stop being
    // eligible.
    if (r->at(kReplaces) > 0) remove_first(l.rouge_zhixing_int, rounded(r->at(kReplaces)));
    // Only offers of a kind other than 0 are listed as held. Kind 0 is applied as a buff and not
    // listed, so the check at the top does not stop it from being taken again.
    if (r->at(kKind) != 0) {
        l.rouge_zhixing_int.push_back(num);
    } else if (diren_shuxing* player = hub().play.get()) {
        hub().buff_shuxing_fuzhi(player->object(), nullptr, r, {});
        if (r->at(kReplaces) > 0)
            revert_replaced(*player, static_cast<std::int32_t>(r->at(kReplaces)));
    }
    // This comes last because it switches from the play panel, opened at the start, to the
    // new-item panel.
    if (r->at(kTakesSlot) == 1) chuangjian_xinwupin(0);
}

void uimianban::revert_replaced(diren_shuxing& player, std::int32_t id) {
    // The listed copy is reverted (and unlisted); a freshly built record would leave it listed.
    guai_gongji_buff* holder = player.gongji_buff.get();
    if (holder == nullptr) return;
    // The loop works on the holder's own list, which buff_haiyuan changes. The local copy keeps
    // the record alive once its entry is gone, and the return leaves before the changed list is
    // walked further.
    for (const std::shared_ptr<mofa_shuju>& listed : holder->buffshuju) {
        if (listed && listed->zidan_num == id) {
            std::shared_ptr<mofa_shuju> keep = listed;
            holder->buff_haiyuan(keep);
            platform::log(std::to_string(id));
            return;
        }
    }
}

// The counter text is rewritten even when no reroll took place, as the remaining count over the
// talent's level, such as 2/3.
void uimianban::shuaxin_rouge() {
    guanka_kaishi& l = level();
    if (l.shuaxinjihui >= 2) {
        l.shuaxinjihui -= 1;
        chuangjian_rouge();
    }
    text(kRerollText)
        .set_text(hub().fanyi_text(kRerollText) + std::to_string(l.shuaxinjihui) + "/" +
                  std::to_string(TalentEntry::level_at(settings().xixuegui_tianfu, kRerollTalent)));
}

void uimianban::chuangjian_xinwupin(std::int32_t) {
    zhandou_dakai_int(kNewItem);
    platform::Object& parent = slot(kItemCard);
    world().destroy_children(parent);
    // The upper argument is one past the last id of the elite pool.
    add_card(parent, platform::Random::shared().range(kEliteFirst, kEliteLast + 1));
}

// Applies an item offer to the altar body instead of the player. The two aura ids join the body's
// list of area records; other ids are applied to the body's object as a buff.
void uimianban::jitan_zhixing(std::int32_t num) {
    zhandou_dakai_int(kPlay);
    diren_shuxing* player = hub().play.get();
    // An aura needs both a player and an altar body and throws without either. Other items do
    // nothing when there is no player, but still throw when the player has no body.
    if (num == kAuraFirst || num == kAuraSecond) {
        diren_shuxing* body = player != nullptr ? player->jitan_benti.get() : nullptr;
        if (body == nullptr) throw platform::SlotError("zhuizong.play: no altar body");
        body->fanwei_shuju.push_back({record(num, false), false});
    } else if (player != nullptr) {
        diren_shuxing* body = player->jitan_benti.get();
        if (body == nullptr) throw platform::SlotError("zhuizong.play: no altar body");
        hub().buff_shuxing_fuzhi(body->object(), record(num, false));
    }
}

} // namespace survivor
