#pragma once
// A spell of the survivor mode: a projectile, an area, a beam or an orbiting blade, set up
// from its record and its owner's stats. It flies along its right direction, tracks by its
// targeting mode during its tracking window, and on contact hits units (each once until its
// re-hit interval passes), bounces (homing spells), pierces and ends.
//
// Decisions:
// - Contacts are counted every frame a collider stays inside (the engine's trigger-stay
//   callback), so a persistent area re-hits a unit that stays once every `cd` seconds.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "survivor/mofa_shuju.h"

namespace platform {
class Collider2D;
class SpriteRenderer;
} // namespace platform

namespace survivor {

class diren_shuxing;

/// The spell component.
class mofa_shuxing : public platform::Component {
    PLATFORM_COMPONENT(mofa_shuxing)
public:
    /// Hit effect and start effect templates (scene data).
    platform::Handle<platform::Object> hit_game, kaishi_game;
    /// Objects shown while the start clip plays, and from the middle clip on.
    std::vector<platform::Handle<platform::Object>> kaishi_yuzhiti, zhong_yuzhiti;
    /// Beam end markers.
    std::vector<platform::Handle<platform::Object>> jiguang_yuzhiti;
    /// The current target.
    platform::Handle<platform::Collider2D> beigongji_danwei;
    /// Own collider.
    platform::Handle<platform::Collider2D> col;
    /// The aim point.
    platform::Vec3 gongji_weizhi_v3;
    /// The centre at set-up, then the last wall-bounce point.
    platform::Vec3 startPos;
    /// Start, middle and end clips (scene data).
    platform::ClipEntry kaishi, zhong, jieshu;
    platform::Handle<platform::ClipPlayer> bofangqi;
    float chazhi = 0;
    /// Targeting mode.
    std::int32_t dingwei = 0;
    /// Picture that a follower weapon replaces with its own (scene data).
    platform::Handle<platform::SpriteRenderer> xiaojian;
    float daxiao_zidan = 1;
    float siwang_shijian = 15;
    float speed = 0;
    float baoji_gailv = 0, baoji_shanghai = 1.5f, yishang = 0;
    float cd = 1;
    float zhuizong_time = 5;
    float fanwei = 0;
    float yuansu_shanghai_bili = 0, zhaohuanwu_shanghai_bili = 0, wuli_shanghai_bili = 0;
    float yuansu_shanghai = 0, wuli_shanghai = 0, zhaohuanwu_shanghai = 0;
    float siwang_shijian0 = 10;
    float zhuizong_time0 = 0;
    bool collided = false;
    bool zidan_fantan = false;
    bool zidan_wuxian_fantan = false;
    /// The spell's record and owner (set by the maker).
    std::shared_ptr<mofa_shuju> zidan_leixing;
    platform::Handle<diren_shuxing> ziji;
    bool kechixu = false;
    bool bumie = false;
    bool fangda_bool = false;
    /// The hit list.
    std::vector<platform::Handle<platform::Collider2D>> beigongji_mubiao;
    /// The unit being hit in the current contact.
    platform::Handle<diren_shuxing> gshuxing;
    /// Pierce and bounce counters.
    std::int32_t guanchuan = 0;
    std::int32_t fantan_shuliang = 0;

    void reflect(platform::Visitor& v) override;
    /// First frame: set-up, start clip or middle clip, size.
    void start() override;
    /// Lifetime, tracking and flight.
    void update() override;
    void on_trigger_stay_2d(const platform::Contact& c) override;

    /// Set-up.
    void chushihua();
    /// Derived values from the record and the owner.
    void peibiao();
    /// Middle clip, component on, middle objects shown.
    void donghuajieshu();
    /// Disables the component.
    void zanting();
    /// Sorting order by height.
    void sortingorder_();
    /// Turns towards `p`.
    void RotateToMouse_like(platform::Vec3 p);
    /// Sets the aim and turns towards it.
    void gongji_weizhi_v3_fuzhi(platform::Vec3 p);
    /// Retargets to `c` and restarts the tracking window.
    void SetTarget(const platform::Handle<platform::Collider2D>& c);
    /// The hit effect.
    void hit_shifang();
    /// End by lifetime (unless `bumie`).
    void siwang_hit();
    /// The end: destroy.
    void siwang();
    /// g(n): damage scaling with the number of targets already hit.
    float shanghai_bili(int n) const;
    /// Delivers one damage to the unit of `c`, or an area hit for the first or every sixth
    /// unit when the owner has those areas.
    void gongji_bili(float amount, platform::Collider2D& c);
    /// Wall bounce.
    void qiangbi_fantan(platform::Vec3 point);
    /// Contact with collider `c`.
    void chufa(platform::Collider2D& c);
    /// Un-hit `c` after `cd` seconds.
    platform::Routine beigongji_qingchu(platform::Handle<platform::Collider2D> c);
    /// Enlarges the spell by 1.2.
    void fangda_yuzhiti();
    /// The spell's centre.
    platform::Vec2 zhongxin() const;

private:
    /// One damage type: the spell's own ratio, the summed ratio and the summed base damage.
    struct DamageType {
        float ratio, ratio_sum, base;
    };
    std::vector<DamageType> damage_types(const diren_shuxing& o) const;
    void strike(diren_shuxing& u, platform::Collider2D& c);
    void follow_beam();
    bool tracking() const;
    void retarget_from_owner();
    void scale_by(platform::Object& o, float k) const;
};

} // namespace survivor
