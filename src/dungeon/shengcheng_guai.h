#pragma once
// The room controller of a dungeon room: its scene object list, its spawn grid, its live
// monsters and the state of its waves and room task. This part holds the fields that combat,
// the run controller and the path graphs read and write, and the lookup `xunlu_` that makes the
// path graph of the room tile under a collider current; the room's start, entry, sealing,
// waves and clearing come with the rest of the room.
//
// Object list `fangmen`, by index: 0 to 3 doors, 4 bounds box, 5 to 8 blockers, 9 spawn areas,
// 10 floors, 11 walls, 12 marker anchor.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

/// The room controller.
class shengcheng_guai : public platform::Component {
    PLATFORM_COMPONENT(shengcheng_guai)
public:
    /// The room's scene objects by fixed index (scene).
    std::vector<platform::Handle<platform::Object>> fangmen;
    /// Not read.
    std::vector<std::int32_t> ditu;
    /// Created empty, not read.
    std::vector<std::vector<platform::Handle<platform::Object>>> chuguais;
    /// Room number: the room's index in the run controller's room list.
    std::int32_t fangjian_int = 0;
    /// Not read.
    std::int32_t chuguai_int = 0;
    /// Set to 0 when spawning starts; not read.
    std::int32_t chuguai_zongshu = 0;
    /// Not read.
    std::int32_t chuguai_menkou_haoma = 0;
    /// Room type: 0 start room, 1 combat room, 2 mutation room (scene).
    std::int32_t fangjian_leixing = 1;
    /// Room grade 0, 1 or 2 (scene).
    std::int32_t fangjian_tubian_leixing = 0;
    /// Created empty, not read.
    std::vector<std::int32_t> chuguai_zongshus;
    /// The spawn grid points.
    std::vector<platform::Vec3> shengcheng_quyu;
    /// The spawn-area boxes.
    std::vector<platform::Handle<platform::BoxCollider>> quyu1;
    /// The room's live monsters.
    std::vector<platform::Handle<platform::Object>> guaizong;
    /// The level's dungeon object: its children are the placed room tiles (scene).
    platform::Handle<platform::Object> dun;
    /// The collider of object 4.
    platform::Handle<platform::BoxCollider> bounds_box;
    /// Ready: the spawn grid is built.
    bool chushihua = false;
    /// The room marker shown now.
    platform::Handle<platform::Object> dangqian;
    /// Obstacle boxes found while the grid is built.
    std::vector<platform::Bounds> bounds;
    /// 0 idle, 1 fighting, 2 cleared.
    std::int32_t wancheng_bool = 0;
    /// Captures in this room.
    std::int32_t buzhuo_guai = 0;
    /// Rolls in this room.
    std::int32_t chongfeng_int = 0;
    /// Times of the monster kills in this room.
    std::vector<float> xiaomie3_time;
    /// Damage dealt to units while this room is current.
    std::int64_t shanghai_zonghe = 0;
    /// Game time at which the room was sealed.
    float kaishi_chuguai_time = 0;
    /// The room task is met.
    bool renwu_wancheng = false;
    /// The room task, 0 to 8.
    std::int32_t dangqian_renwu = 0;
    /// Cleared at each wave.
    std::vector<platform::Vec3> guai_weizhi_fangchongfu;
    /// Waves still to come.
    std::int32_t chuguai_cishu = 3;
    /// A spawn is landing.
    bool chuguai_zhong = false;
    /// Combo counter of the combo mutation.
    std::int32_t tubian_anjiankuangmo_int = 0;

    void reflect(platform::Visitor& v) override;

    /// Makes the path graph of the room tile that holds the centre of `coll`'s bounds current:
    /// the first child of `dun` whose box collider's world bounds contain that centre is handed,
    /// with this room, to the path-graph manager. No tile holds it: nothing.
    void xunlu_(const platform::Collider3D& coll);
};

} // namespace dungeon
