#pragma once
// The bullet component on every projectile template of the dungeon: arrows, fireballs, orbs,
// the zero-damage follow-up ball. The hub's attack dispatch spawns a template, fills the fields
// below and calls `chushihua`; from then on the bullet flies by itself: it accelerates, homes on
// its target for a while, changes course by one of four movement modes, scatters, splits, grows
// and blinks, hits units through its 2D trigger, hops along its group targets with falling
// damage, rebounds off walls, can be turned back by the player's roll and ends after its life.
//
// Decisions:
// - The dungeon's 2D plane is the ground (x, z): contact points, aim points and the blink
//   target are ground points taken at the bullet's own height.
// - A missing attacker is neither the player nor a pet; a missing buff list reads as empty, and
//   the empty record (id 0) in a list is skipped by every per-record read and write.
// - A bullet without a type record cannot fly: `chushihua` raises an error naming the object.
// - Homing turns only inside its homing window; after it the bullet flies straight.
// - Split copies are copies of the bullet's live object: they carry its colliders, body and
//   current field values; their own start runs on their first frame as for any bullet.

#include <cstdint>
#include <vector>

#include "combat/buff_shuju.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"

namespace platform {
class Collider2D;
}

namespace combat {

class guaishuxing;

/// A dungeon bullet.
class zidan_shuxing : public platform::Component {
    PLATFORM_COMPONENT(zidan_shuxing)
public:
    /// When set, the attacker's on-hit trigger points from the bullet toward it (scene).
    platform::Handle<platform::Object> tuili_jiaodu;
    /// Degrees turned per trigger of movement mode 3.
    float rotateAmount = 45;
    /// A bouncing bullet: its first contact makes it solid and it vanishes (scene).
    bool bounce = false;
    /// Not read.
    float bounceForce = 10;
    /// Current speed (type attribute 2).
    float speed = 0;
    /// Speed at initialisation; base of the roll rebound's speed.
    float speed_yuanshi = 0;
    /// Not read.
    float fireRate = 0;
    /// Muzzle effect spawned at initialisation (scene).
    platform::Handle<platform::Object> muzzlePrefab;
    /// The attacking unit.
    platform::Handle<platform::Object> gongji_danwei;
    /// Hit effect (scene).
    platform::Handle<platform::Object> hitPrefab;
    /// Not read.
    std::vector<platform::Handle<platform::Object>> trails;
    /// Records applied to units hit.
    BuffList buffshuju;
    /// Collider centre at initialisation and after each wall rebound.
    platform::Vec3 startPos;
    /// Start of the life clock (game time).
    float siwang_shijian0 = 10;
    /// Start of the homing clock.
    float zhuizong_time0 = 0;
    /// Homing time in seconds (type attribute 23).
    float zhuizong_time = 5;
    /// Added to the muzzle effect's direction and the trigger direction from `tuili_jiaodu`.
    platform::Vec3 offset;
    /// Set when the bullet dies on a contact; later contacts are ignored.
    bool collided = false;
    /// Current homing target.
    platform::Handle<platform::Collider2D> beigongji_danwei;
    /// Aim point.
    platform::Vec3 gongji_weizhi_v3;
    /// Size factor (scene).
    float daxiao_zidan = 1;
    /// Scale of the hit effect (scene).
    float daxiao_zidan_hit = 1;
    /// Scale of the muzzle effect (scene).
    float daxiao_zidan_kaishi = 1;
    /// Life in seconds (type attribute 3).
    float siwang_shijian = 15;
    /// Damage.
    float zidan_shanghai = 10;
    /// Re-hit interval in seconds (type attribute 50).
    float jiange = 5;
    /// Scatter delay in seconds.
    float shiluan_time = 0.2f;
    /// Movement-mode interval in seconds (type attribute 8).
    float mubiao_yidong_shijian = 2;
    /// Game time of the last movement-mode trigger.
    float mubiao_yidong_shijian0 = 0;
    /// Growth amount (type attribute 64).
    float fangda = 0;
    /// Acceleration factor, tweened from 0.
    float jiasudu = 0;
    /// Acceleration bonus (type attribute 66).
    float jiasu = 0;
    /// Upper bound of the random speed boost (type attribute 67).
    float tujin = 0;
    /// Current speed boost: movement is multiplied by `tujindu` + 1.
    float tujindu = 0;
    /// The bullet's own 2D collider.
    platform::Handle<platform::Collider2D> col;
    /// Scatter mode when above 0 (type attribute 40).
    std::int32_t shiluan = 0;
    /// Movement mode 1 to 4 (type attribute 7).
    std::int32_t mubiao_yidong_fangshi = 0;
    /// Splits left (type attribute 63).
    std::int32_t fenshen = 0;
    /// Blinks left (type attribute 65).
    std::int32_t shanxian = 0;
    /// Wall-rebound options from text slot 0 of the type.
    std::vector<std::int32_t> qiangbi_fantan_;
    /// Colliders hit recently (the re-hit guard).
    std::vector<platform::Handle<platform::Collider2D>> beigongji_mubiao;
    /// The type record.
    BuffRef zidan_leixing;
    /// Local scale when the bullet first became active.
    platform::Vec3 yuanshi_daxiao;
    /// Piercing (type attribute 48 above 0).
    bool kechixu = false;
    /// Never expires (type attribute 49 above 0).
    bool bumie = false;
    /// Ignores the attacker's velocity (type attribute 52 above 0).
    bool chushi_jiasudu_bool = false;
    /// Turning progress; grows by the frame time.
    float chazhi = 0;
    /// 1 + type attribute 68.
    float zengjia_daxiao_beishu = 1;
    /// The attacker's velocity at launch.
    platform::Vec3 yuanshi_jiasudu;
    /// The roll has had its one chance to rebound the bullet.
    bool fantan_bool = false;
    /// Damage bonus k of a roll rebound (0 otherwise).
    float shanghai_bili_ = 0;
    /// The unit of the current contact.
    platform::Handle<guaishuxing> gshuxing;
    /// Group targets, the current one first.
    std::vector<platform::Handle<platform::Object>> qunti_mubiao;
    /// Hop count 0 to 3.
    std::int32_t shanghai_shuaijian = 0;

    /// Highest hop count; each hop takes a fifth of the damage.
    static constexpr std::int32_t kMaxHops = 3;

    void reflect(platform::Visitor& v) override;

    /// Initialisation after spawning (the dispatch calls it, twice for a delayed release).
    void chushihua();
    /// Copies the type record's values into the fields.
    void zidan_shuxing_fuzhi();
    /// Retargets to `trg`'s 2D collider and restarts homing for `zhuizongshijian` seconds.
    void SetTarget(platform::Object* trg, float zhuizongshijian);
    /// New aim point (at the bullet's height) and an instant turn toward it.
    void gongji_weizhi_v3_fuzhi(platform::Vec3 weizhi);
    /// One turning step of `obj`'s object toward `destination` on the ground plane.
    void RotateToMouse(const platform::Collider2D* obj, platform::Vec3 destination);
    /// Instant turn toward `destination` on the ground plane.
    void RotateToMouse_like(const platform::Collider2D* obj, platform::Vec3 destination);
    /// The periodic movement mode, then the blink, growth and split steps.
    void mubiao_yidong();
    /// Splits off a copy (while splits are left).
    void fenshen_zhixing();
    /// Grows (while a growth amount is set and the bullet is below three times its size).
    void fangda_zhixing();
    /// Blinks ahead or beside the target (while blinks are left).
    void shanxian_zhixing();
    /// Wall rebound at the contact point `chudian`.
    void qiangbi_fantan_zhixing(platform::Vec3 chudian);
    /// Rebound by the player's roll with damage bonus `shanghai_bili`.
    void fantan(float shanghai_bili);
    /// Shows the rebound marker below the bullet.
    void fantan_texiao();
    /// Contact handling for the collider `other`.
    void chufa(platform::Collider2D& other);
    /// Hit effect and hit sound at `weizhi`.
    void hit_shifang(platform::Vec3 weizhi);
    /// Death at `weizhi`: the effects run out and the object goes.
    void siwang(platform::Vec3 weizhi);
    /// Death unless never-expiring (no caller).
    void siwang_hit(platform::Vec3 weizhi);

    void on_enabled() override;
    void start() override;
    void update() override;
    void on_trigger_stay_2d(const platform::Contact& c) override;
    void on_collision_stay_2d(const platform::Contact& c) override;

private:
    /// Centre of the own collider (the object's position without one).
    platform::Vec3 centre() const;
    /// The target collider's centre; false without a live target.
    bool target_centre(platform::Vec3& out) const;
    /// `jiasudu` = 0, tweened to `jiasu` + 1 over one second.
    void restart_acceleration();
    /// Forward travel of one frame at the current speed factors.
    platform::Vec3 frame_travel(float dt) const;
    /// Contact with a unit: hit effect, damage, records and the attacker's trigger. False when
    /// the contact stops here (a group hop that is not at its current target).
    bool hit_unit(guaishuxing& unit, platform::Collider2D& other, platform::Vec3 p);
    platform::Routine second_sound();
    platform::Routine blink_pause();
    platform::Routine release_hit(platform::Handle<platform::Collider2D> other, float wait);
};

} // namespace combat
