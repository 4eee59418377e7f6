#pragma once
// The room controller of a dungeon room. When it starts it registers with the run controller,
// opens (a start room also places the player) and, 0.5 s later, lays its spawn grid over the
// boxes below object 9 and shows its marker. The player walking into a ready combat or mutation
// room makes it the current room and seals it: blockers turn solid, doors close, the camera is
// held inside the room, a room task is drawn and the first of three waves lands. The run
// controller starts the next wave each time the room is empty and clears the room after the
// third; clearing opens it for good.
//
// Object list `fangmen`, by index: 0 to 3 doors, 4 bounds box, 5 to 8 blockers, 9 spawn areas,
// 10 floors, 11 walls, 12 marker anchor.
//
// Decisions:
// - The room's trigger is a 3D trigger on the room's object, met by the player's capsule.
// - A blocker's colliders are every 2D and 3D collider on its object: units move as 2D bodies,
//   area queries are 3D, and both must be stopped by a sealed room.
// - A door's animator sits on the door object or below it; a door without one is an error.
// - The start room places the player at the centre of its bounds box's world bounds (the
//   collider's stored centre is local to the box object, and a start room away from the origin
//   would otherwise lose its player outside the level).
// - The scene's dungeon object `dun` is the layout object the room's tile was placed under;
//   a room outside a generated layout keeps the one its scene gave it.
// - The screen steps (task line, boss banner, reward draw or task result, refresh price) go to
//   the live screen controller; without one (unit tests, scenes that show no screens) they are
//   skipped. The interface sounds go through the hub.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Bounds.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

class dimian_shuxing;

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
    /// The floors found when the room starts.
    std::vector<platform::Handle<dungeon::dimian_shuxing>> dimianshuxing;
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

    /// General templates: spawn warning and the room markers.
    static constexpr int kWarningTemplate = 62;
    static constexpr int kGradedMarker = 74, kMutationMarker = 75, kClearedMarker = 76,
                         kClearedGrade2Marker = 77, kCombatMarker = 78;
    /// Game time from a spawn's warning to its landing, and the warning's life after it.
    static constexpr float kLandingDelay = 2.5f, kWarningAfterLanding = 2;
    /// Game time from the room's start to its spawn grid.
    static constexpr float kSetUpDelay = 0.5f;
    /// Waves per sealing.
    static constexpr std::int32_t kWaves = 3;
    /// The spawn with the clearing mark (the ninth of a wave).
    static constexpr int kMarkedSpawn = 8;
    /// The boss's id is the chapter number plus this.
    static constexpr std::int32_t kBossBase = 146;
    /// The camera-limit box is the bounds box less this on x and z.
    static constexpr float kCameraMargin = 10;
    /// Interface sounds of the entry and of the clearing.
    static constexpr std::int32_t kEntrySound = 15, kClearedSound = 14;
    /// Game time within which task 5 must clear the room.
    static constexpr float kQuickClearTime = 90;

    void reflect(platform::Visitor& v) override;
    /// Registers with the run controller, opens the room by type and begins the set-up.
    void start() override;
    /// The entry step: a ready combat or mutation room entered by the player is sealed.
    void on_trigger_enter(const platform::Contact& c) override;

    /// Seals the room: blockers solid and doors closed (a combat room starts its task and first
    /// wave), the camera held in the room.
    void chuguai();
    /// Closes (true) or opens the blockers and doors; closing a combat room draws its task,
    /// shows the task line and starts the first wave.
    void fengbi_quyu(bool guanbi_bool);
    /// Makes every blocker passable and stops its particles.
    void weidaguai();
    /// Plays each door's "kaimen" (true) or "guanmen" state.
    void kaimen_guanmen(bool kai_bool);
    /// Holds the follow camera inside the room (true) or frees it.
    void jingtou_quyu_fanwei(bool bool_);
    /// Builds the spawn grid over the boxes: points 1 unit apart, at least 2 in from each box's
    /// lower x and z edges and more than 2 from its upper ones, leaving out points inside the
    /// wall and decoration colliders that the box (lowered by 1.5 half-heights) meets.
    void quyu_chushihua(const std::vector<platform::Handle<platform::BoxCollider>>& boxx);
    /// Starts the next wave: the sub-pool, the boss of a chapter's last sub-level, and 9 × (grade
    /// + 1) monsters (half as many again with mutation 27), all landing 2.5 s later.
    void chuguai_guai();
    /// Routine: shows the warning at `weizhi`, lands `guai` there 2.5 s later; the last spawn
    /// of a wave clears the spawning flag.
    platform::Routine guai_yuzhiti_yanchi(platform::Vec3 weizhi,
                                          platform::Handle<platform::Object> guai, bool zuihou);
    /// Creates one monster from `guai` at `weizhi`, gives it a route to a random grid point and
    /// adds it to the live list. Returns it.
    platform::Object& guai_yuzhiti(platform::Vec3 weizhi, platform::Object& guai);
    /// The room is cleared: task 5 judged, blockers, camera and doors opened, the cleared
    /// marker shown, the room's damage filed with the store.
    void wancheng();
    /// Set-up by room type: a start room opens, becomes current and places the player; a
    /// combat or mutation room opens.
    void zhuangtai_chushihua();
    /// Sets the type to 1 and opens the room.
    void yaoshi_kaimen();
    /// Sets `chuguai_zongshu` to 0.
    void chuguai_kaishi_();
    /// Draws the room task at the seal: task from [0, 9), met from the start for tasks 1, 4 and
    /// 7 and, with two or more active mutations, 3; the seal time.
    void renwu_chouqu();

    /// Makes the path graph of the room tile that holds the centre of `coll`'s bounds current:
    /// the first child of `dun` whose box collider's world bounds contain that centre is handed,
    /// with this room, to the path-graph manager. No tile holds it: nothing.
    void xunlu_(const platform::Collider3D& coll);

private:
    platform::Routine set_up();
    void set_up_floors_and_walls();
    platform::Object& slot(int index) const;
    platform::Object* optional_slot(int index) const;
    void show_marker(int template_index);
};

} // namespace dungeon
