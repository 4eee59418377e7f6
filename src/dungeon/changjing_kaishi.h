#pragma once
// The run controller of the dungeon mode: it lies under the dungeon hub (the hub's
// `changjing`) and lives as long as the program. It holds the state of the run that more than
// one room needs: the current room, the rooms that have started, the active level mutations
// and their buff records, the chapter and sub-level, the level's monster pool, where the player
// last died, and the timers of the timed mutations and of the auto-aggro. This part holds the
// fields; the frame step, the player's creation and the mutation operations come with the rest
// of the controller.
//
// Decisions:
// - The buff records of the active mutations are shared records (the same objects go to every
//   monster that starts); they are runtime state, not scene data, so they are not reflected.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace combat {
class buff_shuju;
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

    void reflect(platform::Visitor& v) override;
};

} // namespace dungeon
