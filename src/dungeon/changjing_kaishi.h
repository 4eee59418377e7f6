#pragma once
// The run controller of the dungeon mode: it lies under the dungeon hub (the hub's
// `changjing`) and lives as long as the program. It holds the state of the run that more than
// one room needs: the current room, the rooms that have started, the active level mutations
// and their buff records, the chapter and sub-level, the level's monster pool, where the player
// last died, and the timers of the timed mutations and of the auto-aggro. Every frame it drives
// the current room: it ends a wave once the room is empty and starts the next one or clears the
// room, and every `zidong_genzong` seconds it turns one random monster of the room against the
// player. It also creates the player character and fills the level's chapter, sub-level and
// monster pool from the level number.
//
// Decisions:
// - The buff records of the active mutations are shared records (the same objects go to every
//   monster that starts); they are runtime state, not scene data, so they are not reflected.
// - The level number read by `guanka_guai` comes from the settings file: below 1 it counts as
//   level 1 (no chapter or sub-level below 0, no overflow on a damaged value).
// - `chuangjian_juese` finds the follow camera before it touches the old player, so a scene
//   without one loses nothing.
// - The task line is coloured by the live screen controller; without one it is skipped.
// - The timed mutations keep their timers here; their routines come with the mutations, so a
//   due timer restarts without a cast for now.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace combat {
struct buff_shuju;
}

namespace dungeon {

class shengcheng_guai;

/// The run controller.
class changjing_kaishi : public platform::Component {
    PLATFORM_COMPONENT(changjing_kaishi)
public:
    /// The current room; empty until a room makes itself current.
    platform::Handle<dungeon::shengcheng_guai> dangqian_shengcheng;
    /// Mutation ids marked on the offer cards.
    std::vector<std::int32_t> tubian_linshi;
    /// Every room that has started, in start order (index = room number); only appended to.
    std::vector<platform::Handle<dungeon::shengcheng_guai>> shengcheng_guai;
    /// Raised by 1 for each confirmed mutation; scales the lower bound of the reward draw.
    std::int32_t rouge_gailv = 0;
    /// The layout facility's dungeon object (scene); nothing reads it.
    platform::Handle<platform::Object> dungeon;
    /// Keys.
    std::int32_t yaoshi = 0;
    /// Boss keys.
    std::int32_t yaoshi_boss = 0;
    /// Sub-level of the chapter, 0 to 3 (3 is the chapter's last).
    std::int32_t xiaoguanka = 0;
    /// Chapter number, from 0.
    std::int32_t daguanka = 0;
    /// The level's monster pool: monster ids, repeated by weight.
    std::vector<std::int32_t> guai_haoma;
    /// Where the player last died.
    platform::Vec3 dangqian_siwangweizhi;
    // Last firing and period of each timed mutation.
    float rongyan_time0 = 0, rongyan_time = 10;
    float shijianniuqu_time0 = 0, shijianniuqu_time = 10;
    float jingongbushu_time0 = 0, jingongbushu_time = 25;
    float guidaopao_time0 = 0, guidaopao_time = 25;
    float jinghuaguangshu_time0 = 0, jinghuaguangshu_time = 99;
    float baofengxue_time0 = 0, baofengxue_time = 99;
    float longjuanfengbao_time0 = 0, longjuanfengbao_time = 10;
    float zidanfengbao_time0 = 0, zidanfengbao_time = 10;
    float meiyoukaigua_time0 = 0, meiyoukaigua_time = 15;
    float dianciquyu_time0 = 0, dianciquyu_time = 10;
    float kuangrezhanqu_time0 = 0, kuangrezhanqu_time = 10;
    float daofeng_time0 = 0, daofeng_time = 10;
    /// Auto-aggro period in seconds.
    float zidong_genzong = 5;
    /// Time of the last auto-aggro.
    float zidong_genzong0 = 0;
    /// Buff records of the active buff mutations, in activation order.
    std::vector<std::shared_ptr<combat::buff_shuju>> buffshuju_tubian;
    /// Ids of the active mutations (1 to 27), in activation order.
    std::vector<std::int32_t> ints_tubian;

    /// Ids of the timed mutations, in the order the frame step tests them.
    static constexpr std::int32_t kTimedMutations[11] = {3, 5, 8, 9, 10, 11, 16, 19, 24, 25, 26};
    /// Height above the given point at which the player is created.
    static constexpr float kPlayerRaise = 2;
    /// Highest chapter-and-sub-level index `guanka_guai` uses (chapter 4, sub-level 0).
    static constexpr std::int32_t kLastLevelIndex = 16;

    void reflect(platform::Visitor& v) override;
    /// The frame step: wave end or clearing and the auto-aggro of the current room, then,
    /// while it still fights, the task-line colour and the timed mutations.
    void update() override;

    /// Creates the chosen character at `weizhi` raised by 2 units, destroying the live player
    /// first, and has the main follow camera follow it. Returns the new object.
    platform::Object& chuangjian_juese(platform::Vec3 weizhi);
    /// Fills `daguanka`, `xiaoguanka` and `guai_haoma` from the current level number.
    void guanka_guai();
    /// Destroys every row of the active-mutation list (children of screen slot 14).
    void chushihua_tubian();

    /// Whether mutation `id` is active.
    bool tubian_active(std::int32_t id) const;

private:
    void auto_aggro(dungeon::shengcheng_guai& room);
    void end_wave(dungeon::shengcheng_guai& room);
    void timed_mutations();
};

} // namespace dungeon
