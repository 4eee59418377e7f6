/*
 * Checks the hub's layer masks at compile time, hands its fields to a visitor by name, claims the
 * static `jing` on creation and supplies small operations other parts share. settings() is the
 * guarded way to the settings record and throws while none exists. Pausing and resuming both write
 * the world clock's time scale and keep no state in the hub. The two list operations are static:
 * they change the caller's second list in place and return that same list.
 */
#include "data/jingtougenzong.h"

#include <algorithm>

#include "combat/texie_shuxing.h"
#include "combat/wangge_lizi.h"
#include "data/Singleton.h"
#include "dungeon/changjing_kaishi.h"
#include "platform/core/World.h"

namespace data {

namespace {

// Adds powers of two, so {6, 9, 13} gives 64 + 512 + 8192 = 8768. A layer must be listed once
// only: {6, 6} would carry into 128, the mask of layer 7. Layers 0 to 30 fit the signed result.
constexpr std::int32_t bits(std::initializer_list<int> layers) {
    std::int32_t sum = 0;
    for (int layer : layers) sum += std::int32_t{1} << layer;
    return sum;
}

using H = jingtougenzong;
// The build stops when a mask and its layers drift apart. Combined masks are checked against
// literal layer numbers, so moving a layer means editing its constant, its masks and these lists
// together.
static_assert(H::lay_weiqiang == bits({H::lay_int_weiqiang}));
static_assert(H::lay_zhuangshi == bits({11}));
static_assert(H::lay_play == bits({H::lay_int_play}));
static_assert(H::lay_guai == bits({H::lay_int_guai}));
static_assert(H::lay_play_wuqi == bits({H::lay_int_play_wuqi}));
static_assert(H::lay_guai_wuqi == bits({H::lay_int_guai_wuqi}));
static_assert(H::lay_plan == bits({H::lay_int_plan}));
static_assert(H::lay_guai_weiqiang == bits({6, 9, 13}));
static_assert(H::lay_xinshou == bits({16}));
static_assert(H::lay_guai_weiqiang_zhuangshi_plan == bits({6, 9, 11, 13}));
static_assert(H::lay_play_weiqiang_zhuangshi_plan == bits({6, 9, 11, 12}));
static_assert(H::lay_weiqiang_zhuangshi == bits({6, 11}));
static_assert(H::lay_fantan == bits({H::lay_int_fantan}));
static_assert(H::lay_chuanyue == bits({H::lay_int_chuanyue}));
static_assert(H::lay_play_weiqiang_zhuangshi == bits({6, 11, 12}));
static_assert(H::lay_guai_weiqiang_zhuangshi == bits({6, 11, 13}));
static_assert(H::lay_weiqiang_zhuangshi_plan == bits({6, 9, 11}));

} // namespace

platform::Handle<jingtougenzong> jingtougenzong::jing;

// The strings are the names under which a visitor finds the fields, so they must stay in step with
// stored scene data. The settings record, the run records, `random` and `table_source` are not
// visited.
void jingtougenzong::reflect(platform::Visitor& v) {
    platform::visit(v, "yiban", yiban);
    platform::visit(v, "lizi_yuzhiti", lizi_yuzhiti);
    platform::visit(v, "dimian_zuo", dimian_zuo);
    platform::visit(v, "dimian_zhong", dimian_zhong);
    platform::visit(v, "dimian_bianyuan", dimian_bianyuan);
    platform::visit(v, "diandeng", diandeng);
    platform::visit(v, "lazu", lazu);
    platform::visit(v, "wanjia_ui", wanjia_ui);
    platform::visit(v, "donghua_chucun", donghua_chucun);
    platform::visit(v, "changjing", changjing);
    // Lives inside `tables` but is visited under its bare name, like a field of the hub itself.
    platform::visit(v, "donghua_peibiao", tables.donghua_peibiao);
    platform::visit(v, "kong_game", kong_game);
    platform::visit(v, "guaiyuzhiti", guaiyuzhiti);
    platform::visit(v, "npcyuzhiti", npcyuzhiti);
    platform::visit(v, "yibanyuzhiti", yibanyuzhiti);
    platform::visit(v, "zidan_yuzhiti", zidan_yuzhiti);
    platform::visit(v, "jianzhuyuzhiti", jianzhuyuzhiti);
    platform::visit(v, "lizi_mofa", lizi_mofa);
    platform::visit(v, "daojuyuzhiti", daojuyuzhiti);
    platform::visit(v, "guai_ludi", guai_ludi);
    platform::visit(v, "guai_qinshou", guai_qinshou);
    platform::visit(v, "guai_daxing", guai_daxing);
    platform::visit(v, "yanse", yanse);
    platform::visit(v, "ceshi_mofa", ceshi_mofa);
    platform::visit(v, "ceshi_game", ceshi_game);
    platform::visit(v, "chuqiao_list", chuqiao_list);
    platform::visit(v, "zhucam", zhucam);
    platform::visit(v, "fucam", fucam);
    platform::visit(v, "shouji_pc", shouji_pc);
    platform::visit(v, "jingtou_quyu", jingtou_quyu);
    platform::visit(v, "avatars", avatars);
    platform::visit(v, "vol", vol);
    platform::visit(v, "materials", materials);
    platform::visit(v, "zhendong_source", zhendong_source);
    platform::visit(v, "texie", texie);
    platform::visit(v, "AudioSource_", AudioSource_);
    platform::visit(v, "AudioSource_1", AudioSource_1);
    platform::visit(v, "shengyin__daxiao", shengyin__daxiao);
    platform::visit(v, "mix", mix);
    platform::visit(v, "sfx", sfx);
    platform::visit(v, "master", master);
    platform::visit(v, "sifangxiang", sifangxiang);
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

// A const hub still yields a changeable record, since constness stops at the shared pointer. Don't
// keep the reference across a replacement of the record, which may free the old one.
data::shezhi_cundang& jingtougenzong::settings() const {
    if (!shezhi_cundang)
        throw platform::SlotError("jingtougenzong.shezhi_cundang: no settings record yet");
    return *shezhi_cundang;
}

std::vector<float> jingtougenzong::default_sound_volumes() {
    std::vector<float> v = {0.5f, 0.2f, 0.5f, 0.4f, 0.5f, 0.4f, 0.5f, 0.4f,
                            0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.4f, 0.4f, 0.2f};
    // Sixteen values are listed, so this adds 27 - 16 = 11 entries of 1.0 and gives every clip
    // number an entry.
    v.resize(kSoundCount, 1.0f);
    return v;
}

// Pauses are not counted: after two calls, a single jixu_youxi runs the game again.
void jingtougenzong::zanting_youxi() {
    world().clock().set_time_scale(0);
}

// Writes 1 whatever the scale was before the pause.
void jingtougenzong::jixu_youxi() {
    world().clock().set_time_scale(1);
}

// Duplicates are kept: a = {3, 4} and b = {1, 3} give {1, 3, 3, 4}.
std::vector<std::int32_t>& jingtougenzong::jineng_diejia(const std::vector<std::int32_t>& a,
                                                         std::vector<std::int32_t>& b) {
    // Inserting a vector's own range into itself is undefined, hence the copy. With a and b the
    // same list, {1, 2} becomes {1, 2, 1, 2}.
    const std::vector<std::int32_t> added = a; // a may be b itself
    b.insert(b.end(), added.begin(), added.end());
    return b;
}

// Takes out one occurrence per element, so it undoes jineng_diejia in content but not always in
// order: {3, 1} plus {3} is {3, 1, 3}, and removing {3} leaves {1, 3}.
std::vector<std::int32_t>& jingtougenzong::jineng_quchu(const std::vector<std::int32_t>& a,
                                                        std::vector<std::int32_t>& b) {
    // Erasing from b would invalidate the iterators of the loop if both were one list. With the
    // copy, that case ends with an empty list.
    const std::vector<std::int32_t> removed = a; // a may be b itself
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        auto found = std::find(b.begin(), b.end(), *it);
        // A value b doesn't hold is skipped, as erasing end() is undefined.
        if (found != b.end()) b.erase(found);
    }
    return b;
}

} // namespace data
