/*
 * Drives the current dungeon room from frame to frame and prepares the data a level shares between
 * rooms. The frame step works on the room held in dangqian_shengcheng: it may first send a monster
 * after the player, then it ends a beaten wave, and only if the room is still fighting does it go
 * on to the task line and the mutation timers. Outside the frame step, the level number in the
 * settings decides chapter, sub-level and monster pool, and a new player character can replace the
 * old one.
 */
#include "dungeon/changjing_kaishi.h"

#include <algorithm>
#include <iterator>

#include "combat/guaishuxing.h"
#include "data/Extensions.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

void changjing_kaishi::reflect(platform::Visitor& v) {
    platform::visit(v, "dangqian_shengcheng", dangqian_shengcheng);
    platform::visit(v, "tubian_linshi", tubian_linshi);
    platform::visit(v, "shengcheng_guai", shengcheng_guai);
    platform::visit(v, "rouge_gailv", rouge_gailv);
    platform::visit(v, "dungeon", dungeon);
    platform::visit(v, "yaoshi", yaoshi);
    platform::visit(v, "yaoshi_boss", yaoshi_boss);
    platform::visit(v, "xiaoguanka", xiaoguanka);
    platform::visit(v, "daguanka", daguanka);
    platform::visit(v, "guai_haoma", guai_haoma);
    platform::visit(v, "dangqian_siwangweizhi", dangqian_siwangweizhi);
    platform::visit(v, "rongyan_time0", rongyan_time0);
    platform::visit(v, "rongyan_time", rongyan_time);
    platform::visit(v, "shijianniuqu_time0", shijianniuqu_time0);
    platform::visit(v, "shijianniuqu_time", shijianniuqu_time);
    platform::visit(v, "jingongbushu_time0", jingongbushu_time0);
    platform::visit(v, "jingongbushu_time", jingongbushu_time);
    platform::visit(v, "guidaopao_time0", guidaopao_time0);
    platform::visit(v, "guidaopao_time", guidaopao_time);
    platform::visit(v, "jinghuaguangshu_time0", jinghuaguangshu_time0);
    platform::visit(v, "jinghuaguangshu_time", jinghuaguangshu_time);
    platform::visit(v, "baofengxue_time0", baofengxue_time0);
    platform::visit(v, "baofengxue_time", baofengxue_time);
    platform::visit(v, "longjuanfengbao_time0", longjuanfengbao_time0);
    platform::visit(v, "longjuanfengbao_time", longjuanfengbao_time);
    platform::visit(v, "zidanfengbao_time0", zidanfengbao_time0);
    platform::visit(v, "zidanfengbao_time", zidanfengbao_time);
    platform::visit(v, "meiyoukaigua_time0", meiyoukaigua_time0);
    platform::visit(v, "meiyoukaigua_time", meiyoukaigua_time);
    platform::visit(v, "dianciquyu_time0", dianciquyu_time0);
    platform::visit(v, "dianciquyu_time", dianciquyu_time);
    platform::visit(v, "kuangrezhanqu_time0", kuangrezhanqu_time0);
    platform::visit(v, "kuangrezhanqu_time", kuangrezhanqu_time);
    platform::visit(v, "daofeng_time0", daofeng_time0);
    platform::visit(v, "daofeng_time", daofeng_time);
    platform::visit(v, "zidong_genzong", zidong_genzong);
    platform::visit(v, "zidong_genzong0", zidong_genzong0);
    platform::visit(v, "ints_tubian", ints_tubian);
}

} // namespace dungeon

namespace dungeon {

namespace {

// Serves the one-off calls, which cannot work without the hub and so throw. The frame steps read
// jing themselves and return quietly on null.
data::jingtougenzong& live_hub() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("changjing_kaishi: no live dungeon hub");
    return *hub;
}

// The unit of a live object (on it or below it), or null.
combat::guaishuxing* unit_of(platform::Object* o) {
    return o == nullptr ? nullptr : o->get_component_in_children<combat::guaishuxing>();
}

} // namespace

bool changjing_kaishi::tubian_active(std::int32_t id) const {
    return std::find(ints_tubian.begin(), ints_tubian.end(), id) != ints_tubian.end();
}

void changjing_kaishi::update() {
    dungeon::shengcheng_guai* room = dangqian_shengcheng.get();
    if (room == nullptr) return;
    auto_aggro(*room);
    end_wave(*room);
    // The room may have been cleared just now: then nothing more this frame.
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    // Fetched again because end_wave calls into the room, which can change the current room or its
    // state. The tests below must see the state after that call, not the pointer taken at the top.
    room = dangqian_shengcheng.get();
    if (hub == nullptr || !hub->changjing || room == nullptr || room->wancheng_bool != 1) return;
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    if (screens != nullptr && screens->is_live()) screens->renwu_shibai(room->renwu_wancheng);
    timed_mutations();
}

// Acts only while guaizong holds monsters, and end_wave only when it is empty, so one frame never
// does both. The empty test also keeps the random draw off an empty list.
void changjing_kaishi::auto_aggro(dungeon::shengcheng_guai& room) {
    if (room.wancheng_bool != 1 || room.chuguai_zhong || room.guaizong.empty()) return;
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr || !hub->player) return;
    const float now = world().clock().now();
    // The comparison is strict: with a last firing at 20 and a period of 5, a frame at exactly 25
    // is still too early and the next one fires.
    if (!(now - zidong_genzong0 > zidong_genzong)) return;
    // The timer restarts before the units are looked up, so a pick that yields no unit still costs
    // a full period.
    zidong_genzong0 = now;
    combat::guaishuxing* monster = unit_of(data::Extensions::Random(room.guaizong).get());
    combat::guaishuxing* player = unit_of(&hub->player->object());
    if (monster != nullptr && player != nullptr) monster->mubiao_tra = player->col;
}

// A wave counts as beaten when guaizong is empty and the room is not producing monsters. Without
// the chuguai_zhong test, a wave whose first monster is not out yet would already look beaten.
void changjing_kaishi::end_wave(dungeon::shengcheng_guai& room) {
    if (room.wancheng_bool != 1 || room.chuguai_zhong || !room.guaizong.empty()) return;
    if (room.chuguai_cishu <= 0)
        room.wancheng();
    else
        room.chuguai_guai();
}

void changjing_kaishi::timed_mutations() {
    // Each row holds the addresses of a last firing and its period, and row k belongs to
    // kTimedMutations[k]: row 0 goes with id 3, row 10 with id 26. The loop runs over the id list,
    // so an id added there needs a row here at the same position, or the loop reads past the
    // table.
    float* timers[][2] = {{&rongyan_time0, &rongyan_time},
                          {&shijianniuqu_time0, &shijianniuqu_time},
                          {&jingongbushu_time0, &jingongbushu_time},
                          {&guidaopao_time0, &guidaopao_time},
                          {&jinghuaguangshu_time0, &jinghuaguangshu_time},
                          {&baofengxue_time0, &baofengxue_time},
                          {&longjuanfengbao_time0, &longjuanfengbao_time},
                          {&zidanfengbao_time0, &zidanfengbao_time},
                          {&dianciquyu_time0, &dianciquyu_time},
                          {&kuangrezhanqu_time0, &kuangrezhanqu_time},
                          {&daofeng_time0, &daofeng_time}};
    const float now = world().clock().now();
    for (std::size_t k = 0; k < std::size(kTimedMutations); ++k) {
        float& last = *timers[k][0];
        // An inactive mutation leaves its timer untouched. One with a period of 10 and a last
        // firing at 0 that becomes active at 40 is therefore due on the next pass, not ten seconds
        // later.
        if (now - last > *timers[k][1] && tubian_active(kTimedMutations[k])) last = now;
    }
}

// Everything that can be missing up front, the hub and the follow camera, is checked before the
// old player is destroyed. The new object is handed to the camera and returned; hub.player is not
// written here.
platform::Object& changjing_kaishi::chuangjian_juese(platform::Vec3 weizhi) {
    data::jingtougenzong& hub = live_hub();
    xunlu* paths = xunlu::jing.get();
    if (paths == nullptr || !paths->cine)
        throw platform::SlotError("changjing_kaishi: no path-graph manager with a follow camera "
                                  "(xunlu.cine)");
    platform::Object* character = hub.npc_xunzhao(hub.settings().juese_leixing);
    if (hub.player) world().destroy(hub.player->object());
    platform::Object& made = world().instantiate(
        *character, {weizhi.x, weizhi.y + kPlayerRaise, weizhi.z}, platform::Quat::identity());
    paths->cine->follow = &made;
    return made;
}

void changjing_kaishi::guanka_guai() {
    const std::int64_t level = live_hub().settings().guanka_int;
    // The level becomes a zero-based index, clamped before it is narrowed to 32 bits. Level 6
    // gives m = 5, so chapter 1 and sub-level 1; level 17 and above give m = 16, so chapter 4 and
    // sub-level 0.
    const auto m =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(level - 1, 0, kLastLevelIndex));
    daguanka = m / 4;
    xiaoguanka = m - 4 * (m / 4);
    const std::int32_t d = daguanka, x = xiaoguanka;
    struct Band {
        std::int32_t first, step;
    };
    // Each band covers eight consecutive ids, and a larger step makes them rarer. At level 1 the
    // steps are 1, 10 and 100, so ids 50 to 57 enter the pool 1000 times each, 58 to 65 100 times
    // and 66 to 73 10 times, 8880 entries in all. Within a chapter, a higher sub-level makes the
    // first band rarer and the other two more common.
    const Band bands[3] = {{50 + 24 * d, 25 * d + 2 * x + 1},
                           {58 + 24 * d, 25 * d - 2 * x + 10},
                           {66 + 24 * d, 100 - 25 * d - 8 * x}};
    // The pool is rebuilt from nothing, so a repeated call does not add to the weights of the
    // level before.
    guai_haoma.clear();
    for (std::int32_t i = 0; i < 1000; ++i)
        for (const Band& band : bands) {
            // A step of 0 counts i = 0 only.
            const bool due = band.step == 0 ? i == 0 : i % band.step == 0;
            // The step reaches 0 only for the third band at chapter 4, sub-level 0 (100 - 100 -
            // 0), where the remainder would divide by zero. Its ids 162 to 169 then enter the pool
            // once each.
            if (!due) continue;
            for (std::int32_t id = band.first; id < band.first + 8; ++id) guai_haoma.push_back(id);
        }
}

// Clears only the rows on the screen; ints_tubian and buffshuju_tubian keep their entries.
void changjing_kaishi::chushihua_tubian() {
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    if (screens == nullptr) throw platform::SlotError("changjing_kaishi: no screen controller");
    world().destroy_children(screens->gezi_at(14));
}

} // namespace dungeon
