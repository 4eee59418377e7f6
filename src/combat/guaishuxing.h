#pragma once
// The dungeon combat unit: the player character, every monster and every allied pet. It holds
// the unit's stats (from its unit-table row), its side, clip lists, buff-record lists, timers
// and the engine components of its object.
//
// This class is split by topic:
//   guaishuxing.cpp         fields, start-up, side assignment, follow-up ball
//   guaishuxing_damage.cpp  damage, healing and death (beida, guai_siwang), stun, shield,
//                           status visuals and stat setters
//   guaishuxing_clips.cpp   clip sorting and event building (designer aid)
//   guaishuxing_behaviour.cpp  the update each frame: falls, stand delay, movement, target
//                           search, chase, give-up, attack choice, waypoints, pets, split and
//                           chained hits, the spinning shot, the free spot after a roll
//   guaishuxing_clipplay.cpp   clip chooser, attack clip player and lock, move clips, clip mask,
//                           clip end, combo step, pounce
//   guaishuxing_attacks.cpp the attack command and start, and the clip-event receivers of the
//                           melee, ranged, pounce, jump, smash, spin and bow attacks
//
// Decisions:
// - The 2D collider lies in the ground plane (world x and z); body centres and half sizes come
//   from its 3D bounds, whose vertical half size is half the collider's `depth`.
// - Steps of the start that reach later systems not yet built (the buff holder's revert, the
//   level mutations, the attack-clip player) are left out of the start; everything else runs
//   in the specified order. A missing component or template raises an error that ends the
//   start there (the engine's guard logs it).
// - The run record of the current level is made first when missing, so a unit started on any
//   level gets its health cap (the hub's cundang_at).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/buff_shuju.h"
#include "data/PlayerUnit.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"

namespace platform {
struct TypeInfo;
class Collider2D;
class Rigidbody2D;
class CapsuleCollider;
class Collider3D;
class PathAgent;
class Seeker;
class AvoidanceAgent;
class Animator;
class GroundMover;
class Material;
class ClipState;
} // namespace platform

namespace survivor {
class guai_gongji_buff;
}

namespace combat {

class guai_gongji_wuqi;
struct LaunchRequest;

/// Unit sides.
inline constexpr std::int32_t kSideMonster = 0;
inline constexpr std::int32_t kSidePlayer = 1;
inline constexpr std::int32_t kSidePet = 2;

/// Hit codes of beida.
inline constexpr std::int32_t kHitSplit = 0;
inline constexpr std::int32_t kHitAttackHeal = 1;
inline constexpr std::int32_t kHitLifesteal = 2;
inline constexpr std::int32_t kHitShared = 4;
inline constexpr std::int32_t kHitContact = 5;
inline constexpr std::int32_t kHitShot = 6;
inline constexpr std::int32_t kHitSilentHeal = 7;

/// Ground state of the unit's mover.
enum class ControllerState : std::int32_t {
    Grounded = 0,
    Sliding = 1,
    Falling = 2,
    Rising = 3,
    Jumping = 4
};

/// A clip with the events its name gives it, as the clip sorting works them out.
struct ClipEventPlan {
    platform::ClipEntry clip;
    std::vector<platform::ClipEvent> events;
};

/// A listener taking a 3-vector.
using VectorEvent = std::vector<std::function<void(platform::Vec3)>>;

/// The dungeon combat unit.
class guaishuxing : public data::PlayerUnit {
    PLATFORM_COMPONENT(guaishuxing)
public:
    // Clip lists (scene data).
    std::vector<platform::ClipEntry> donghua_cast;
    std::vector<platform::ClipEntry> donghua_die;
    std::vector<platform::ClipEntry> donghua_idle;
    std::vector<platform::ClipEntry> donghua_attack;
    std::vector<platform::ClipEntry> donghua_projectile;
    std::vector<platform::ClipEntry> donghua_run;
    std::vector<platform::ClipEntry> donghua_spawn;
    std::vector<platform::ClipEntry> donghua_damage;
    std::vector<platform::ClipEntry> donghua_walk;
    std::vector<platform::ClipEntry> donghua_zalei;
    std::vector<platform::ClipEntry> donghua_attack_zuo;
    std::vector<platform::ClipEntry> donghua_attack_you;
    std::vector<platform::ClipEntry> donghua_attack_pounce;

    // Identity and kind.
    std::int32_t guai_leixing = 0;                   // unit kind = unit-table row
    platform::AssetRef touxiang;                     // portrait; not read
    std::int32_t guai_yuancheng_jinzhan_leixing = 0; // 0 melee, other ranged
    std::int32_t guai_npc_shuxing = 0;               // side
    std::int32_t guai_dimian_fei = 0;                // 0 walking, 1 flying
    std::int32_t jineng_jinbi_chufa_int = 1;
    std::int32_t diaoshengming = 1;
    std::int32_t zhongzu = 0;
    std::int32_t bingzhong = 0;
    std::string weiyima; // identity text, built at start
    std::int32_t jinbi_jiangli = 1;

    // Mutation flags (1 = on).
    std::int32_t tubian_jiaotu_int = 0;
    std::int32_t tubian_zihuichengxu = 0;
    std::int32_t tubian_fuchouzhanshi = 0;

    // Attack templates from the unit row.
    std::int32_t penhuo_lizi_yuzhiti_weizhi = 0;
    std::int32_t penhuo_lizi_yuzhiti_buff = 0;
    std::int32_t penhuo_lizi_yuzhiti_shuxing = 0;
    std::int32_t jinzhan_yuzhiti_weizhi = 0;
    std::int32_t jinzhan_yuzhiti_buff = 0;
    std::int32_t jinzhan_yuzhiti_shuxing = 0;
    std::int32_t dulong_yuzhiti_weizhi_kaishi = 0;

    // Engine components of the unit's object (taken at start).
    platform::Handle<platform::Collider2D> col;
    platform::Handle<platform::PathAgent> aipath;
    platform::Handle<platform::Rigidbody2D> rig;
    platform::Handle<platform::AvoidanceAgent> rvo;
    platform::Handle<platform::Animator> ani;
    platform::Handle<platform::ClipPlayer> bofangqi;
    platform::Handle<platform::GroundMover> mover;
    platform::Handle<platform::CapsuleCollider> capp;
    platform::Handle<platform::Seeker> seek;
    std::vector<std::shared_ptr<platform::Material>> mat;

    // Stats.
    float gongji_sudu_jiance0 = 1;
    float zhanli_yanchi0 = 0;
    float zhanli_yanchi = 1;
    float xunlu_sudu = 1;
    float yidong_sudu = 1;
    float yidong_zengjiashu = 0;
    float yidong_sudu_baifenbi = 1;
    float dangqian_shengmingzhi = 1;
    float yuwanjia_juli = 99;
    float gongji_jinzhan_fanwei_max = 1;
    float gongji_yuancheng_fanwei_max = 1;
    float zhuizong_time0 = 0;
    float gongji_sudu_jiance = 1;
    float gongjisudu_baifenbi = 1;
    float gongji_yuancheng_fanwei_min = 1;
    float chongfeng_tisu_beishu = 1.5f;
    float gongji_jinzhan_fanwei_min = 1;
    float zhuizong_time = 5;
    float yuanshi_shanghai = 1;
    float yuanshi_shengmingzhi = 1;
    float dangqian_shanghai = 1;
    float shanghai_baifenbi = 1;
    float shanghai_zengjia = 0;
    float yuanshi_nengliang = 0;
    float dangqian_nengliang = 1;
    float gongji_kaishi_yanchi_time0 = 0;
    float gongji_kaishi_yanchi_time = 0.05f;
    float jineng_zhouqi0 = 0;
    float jineng_jiange0 = 0;
    float jineng_jiange = 1;
    float baoji_shanghai = 1.5f;
    float baoji_gailv = 0;
    float gongji_huixue = 0;
    float shengming_qiequ = 0;
    float jineng_chufa_gailv = 0;
    float shanbi_lv = 0;
    float jineng_jiange0_jinji = 0;
    float chuanci_jian_chixu = 5;
    float huiliqiu_chixu = 5;
    float jianqi_chixu = 5;
    float chongzhuang_chixu = 2;
    float chuanci_jian_chixu0 = 0;
    float huiliqiu_chixu0 = 0;
    float xuanzhuan_gongji1 = 0;
    float yishang = 0;

    // Roll-rune base counts.
    float xinzhao_shu = 0;
    float ziyou_shu = 0;
    float fantan_shu = 0;
    float xuanyun_shu = 0;
    float fanwei_shu = 0;
    float jitui_shu = 0;
    float zhiliao_shu = 0;
    float shiting_shu = 0;
    float huzhao_shu = 0;
    float tuoqiao_shu = 0;

    // Size.
    float yuanshi_daxiao = 1;      // extent measured at start
    float yuanshi_daxiao_bili = 0; // size ratio from the row
    platform::Vec3 yuanshi_daxiao_v3;

    // Periodic and state flags.
    float meiyoukaigua_time = 20;
    float meiyoukaigua_time0 = 0;
    float zhongli = 0; // stored: dungeon 2D bodies get no gravity
    bool tuituita_bool = false;
    bool xuanyun_bool = false;
    bool chuifei_bool = false;
    bool meiyoukaigua_bool = false;
    bool zidongmiaozhun_bool = false;

    // Lists and records.
    std::vector<std::int32_t> jineng_chufa_list;
    std::vector<std::int32_t> yunshishu_leixing_buff;
    double fanjifengbao_shang = 0; // total damage taken
    float chongfeng_jiasudu = 1;
    platform::Vec3 pounce;
    bool yuancheng_kaishi_ = false;
    std::vector<platform::Handle<platform::Object>> penhuo_linshi;
    float fanji_fengbao0 = 0;
    float fanji_fengbao1 = 3;
    platform::Handle<platform::Object> chongzhuang;
    float buwawa_time0 = 0;
    float buwawa_time = 1;

    // Weapons.
    std::vector<platform::Handle<guai_gongji_wuqi>> wuqilinshi;
    std::vector<platform::Handle<guai_gongji_wuqi>> wuqilinshi_zero;
    std::vector<platform::Handle<guai_gongji_wuqi>> wuqi_quanbu;
    std::vector<platform::Handle<guai_gongji_wuqi>> gongjiwuqi_zhu;
    std::vector<platform::Handle<guai_gongji_wuqi>> gongjiwuqi_you;
    std::vector<platform::Handle<guai_gongji_wuqi>> gongjiwuqi_zuo;
    std::int32_t wuqi_lay = 0; // layer of this unit's weapons and shots

    // Buff records.
    std::vector<BuffList> buff_Shujus;        // 15 slots
    std::vector<BuffList> buff_Shujus_yidong; // 15 slots
    std::vector<std::int32_t> buff_Shujus_yidong_shuxing;
    std::vector<std::int32_t> buff_Shujus_yidong_weizhi;
    std::vector<std::int32_t> buff_Shujus_yidong_buff;
    std::vector<BuffList> jiti_buff_shuju = std::vector<BuffList>(10); // item and unit lists
    platform::Handle<survivor::guai_gongji_buff> gongji_buff;
    std::vector<std::int32_t> jinenglizi;

    // AI and timers.
    platform::Handle<platform::Collider2D> mubiao_tra;
    bool siwang_bool = false;
    bool fangun_bool = false;
    std::int32_t comb_int = 0;
    float shoushang_cd0 = 0;
    float shoushang_cd = 4;
    float shanghaifendan_time0 = 0;
    float shanghaifendan_time = 0.5f;
    std::vector<platform::Handle<platform::Collider3D>> shanghaifendan_col;
    float heisibing_time0 = 0;
    float heisibing_time = 5;
    float jixingbuding_time0 = 0;
    float jixingbuding_time = 0;
    bool jixingbuding_bool = true; // true: the unit can be damaged
    std::vector<platform::Vec3> path_lubiao_v3;
    std::int32_t path_lubiao_int = 0;
    bool path_meilu_bool = false;
    std::vector<platform::Handle<platform::Object>> beigongji_mubiao;
    platform::Handle<platform::ClipState> dangqian_bofangqi;
    platform::Handle<platform::ClipState> dangqian_bofangqi_spin;
    platform::Vec3 yuanshi_jiasudu;
    platform::Handle<platform::Object> mubiao_quan;
    float xunzhao_guai0 = 0;
    std::int32_t zidong_jineng_list = 0;

    // Roll and capture.
    float fangun_cd = 4;
    float fangun_cd0 = 0;
    platform::Handle<platform::Object> fangun_game;
    platform::Vec3 fangun_weizhi;
    platform::Vec3 fangun_chuanqiang;
    std::vector<platform::Handle<platform::Object>> chongwu_game;
    platform::Handle<platform::Object> dangqian_shoufu;
    std::int32_t shoufu_shuliang = 2;
    float shoufu_juli = 7;
    float shoufu_juli_dangqian = 7;
    float shoufu_time0 = 0;
    float shoufu_time = 10;
    float shoufu_shibai_time0 = 0;
    float shoufu_cd0 = 0;
    float shoufu_cd = 8;

    // Meteor.
    std::int32_t yunshishu_weizhi = 0;
    std::int32_t yunshishu_buff = 0;
    std::int32_t yunshishu_shuxing = 0;
    std::int32_t yunshishu_fangshi = 0;
    std::int32_t yunshishu_shuliang = 1;
    platform::Vec3 yunshishu_center;
    std::vector<platform::Vec3> yunshishu_fanwei;
    float yunshishu_time0 = 0;
    float yunshishu_time = 9;

    // Ground sensor.
    bool isGrounded = true;
    VectorEvent OnJump;
    VectorEvent OnLand;
    platform::Vec3 lastVelocity;
    ControllerState fukong_zhuangtai = ControllerState::Grounded;
    platform::Vec3 tuili_baocun;

    // Scene objects made on demand.
    platform::Handle<platform::Object> xiaoditu_biaoshi;
    platform::Handle<platform::Object> shanxing_fanweigongji_jiance;
    platform::Handle<platform::Object> gongji_fanwei_quanquan;
    platform::Handle<platform::Object> quanquan;
    platform::Handle<platform::Object> zhiliao_buff;
    platform::Handle<platform::Object> xixue_buff;
    platform::Handle<platform::Object> miss_buff;
    platform::Handle<platform::Object> xuanyun_buff;
    platform::Handle<platform::Object> shengming_gongxiang_buff;
    platform::Handle<platform::Object> jixingbuding;
    platform::Handle<platform::Object> jianglin_zhizhen_;
    // Damage-number templates (scene data).
    platform::Handle<platform::Object> xuetiao_;
    platform::Handle<platform::Object> zhiliao_;
    platform::Handle<platform::Object> baoji_;
    // Particle references.
    platform::Handle<platform::Object> pss_xuanyun;
    platform::Handle<platform::Object> pss_baozhu;
    platform::Handle<platform::Object> pss_chongjibo;
    platform::Handle<platform::Object> pss_genzong;
    platform::Handle<platform::Object> pss_bugen;
    platform::Handle<platform::Object> pss_huanrao;

    void reflect(platform::Visitor& v) override;
    float current_health() const override { return dangqian_shengmingzhi; }

    // Set-up.
    /// The unit's start (first frame): stats from its row, side, size, clips, buffs, health.
    void start() override;
    /// Side assignment: weapons into their sets, layers, path graphs, avoidance and map marker.
    void guai_npc_fenpei();
    /// Reverts the buff holder's buffs (survivor side) and applies the start records.
    void rouge_buff_fuzhi();
    /// Applies every record of jiti_buff_shuju list 0 to the unit itself (mode 0).
    void buff_fuzhi();
    /// Clip speeds: 1 everywhere but the miscellaneous list; attack lists 0.5 for monsters and
    /// pets.
    void donghua_chushihua();
    /// Range markers: the sector marker below the unit and the player's range ring.
    void shanxing_fanweigongji_jiance_();
    /// Replaces the waypoint route and starts it from its first point.
    void path_lubiao_huode(const std::vector<platform::Vec3>& lubiao_);
    /// Shows or hides the ring under the unit (made on first use).
    void gongji_fanwei(bool kaiqi);
    /// The move-speed factor, at least 0.2.
    float yidong_shuaxin() const;
    /// Does nothing.
    void donghua_fuzhi() {}
    /// Fires a follow-up ball carrying `buffshuju` at the unit of `coll` from `weizhi`, from
    /// bullet template `yuzhiti_num`, through the hub's direct shot.
    void xiaoqiu_shiluan(platform::Collider2D& coll, platform::Vec3 weizhi,
                         const BuffRef& buffshuju, std::int32_t yuzhiti_num);
    /// The capsule's half-width: its bounds extent along z when its axis is z, else along x.
    float cap_fangxiang() const;
    /// Movement distances of the path agent from the unit's extent e: end reached e, slow-down
    /// 2e, next waypoint 3e, acceleration 30, stop at the destination.
    void aipath_jinji_shezhi();
    /// Applies each record of event slot n: attribute 81 of 0 to this unit, 1 to `diren`.
    void baoji_chufa(int n, platform::Object* diren);

    // Clip sorting (designer aid; no game flow calls it).
    /// Works out the events of each clip of `attak` from its name and appends every clip that
    /// gets events to donghua_attack, donghua_attack_pounce or donghua_projectile (clips with
    /// "Upward" among the shot clips are filed nowhere). Then works out the two cast events of
    /// every clip of donghua_cast. Returns the clips with their events (attack clips that got
    /// events, in order, then the cast clips) for the caller to attach; the clips themselves are
    /// not changed. A clip name without '@' throws std::invalid_argument.
    std::vector<ClipEventPlan> donghua_hanshu(const std::vector<platform::ClipEntry>& attak);
    /// A new clip event at `time` seconds calling `fname`; `clipt` is not read.
    static platform::ClipEvent donghua_event(float time, const std::string& fname,
                                             const platform::ClipEntry& clipt);

    // Damage, healing and death.
    /// Changes health: positive `shanghai` damages, negative heals. `gongjidanwei` is the
    /// attacker's object (or null), `gongjidian` the hit direction, `zhiliao` the hit code.
    void beida(float shanghai, platform::Object* gongjidanwei, platform::Vec3 gongjidian,
               std::int32_t zhiliao, bool fansha);
    /// On-hit lists: kind 0 this unit hit `ggshuxing`, kind 1 this unit was hit by it.
    void jineng_chufa(guaishuxing& ggshuxing, std::int32_t da_beida_yongjiu, platform::Vec3 weizhi);
    /// The unit's death (runs once); `gshuxing` is the killer's object or null.
    void guai_siwang(platform::Object* gshuxing, bool fansha, platform::Vec3 weizhi);
    /// Waits 1 s of game time, then sets health to half the maximum.
    platform::Routine shengmingkoujian();
    /// Stuns the unit for its stand delay (extended to x while a delay is running).
    void xuanyun(float xuanyun_);
    /// Raises the shield for `num` more seconds.
    void jixingbuding_buff_ins(float num);
    /// Per-frame shield cycle.
    void gongji_lizi();
    // Status visuals, each made once from a general template and reused.
    void miss_buff_ins();
    void zhiliao_buff_ins();
    void xixue_buff_ins();
    void shengminggongxiang_buff_ins();
    void xuanyun_buff_ins();
    // Stat setters (each adds its argument).
    void nengliang_zengjia_huifu(float x);
    void shanghai_shuaxin(float p, float a);
    void baoji_gailv_zengjia(float x) { baoji_gailv += x; }
    void baoji_shanghai_zengjia(float x) { baoji_shanghai += x; }
    void gongji_huixue_zengjia(float x) { gongji_huixue += x; }
    void shengmingzhi_zengjia(float x) { yuanshi_shengmingzhi += x; }
    void nengliang_zengjia(float x) { yuanshi_nengliang += x; }
    void yishang_zengjia(float x) { yishang += x; }
    void shengming_qiequ_zengjia(float x) { shengming_qiequ += x; }
    void shanbi_zengjia(float x) { shanbi_lv += x; }

    /// Revenge growth of a surviving monster: a tenth of its start extent more, and skill row
    /// 123 applied to it.
    void tubian_fuchouzhanshi_();

    // ---- Behaviour each frame (guaishuxing_behaviour.cpp) ---------------------------------
    /// The frame: side timers, fall and height limits, clip speed, stand delay, path speed,
    /// movement state, then the chase with the attack choice or the search, route and pet
    /// follow.
    void update() override;
    /// Movement state: velocity, move clip and facing; the player moves by the input.
    void yidong_zhuangtai();
    /// Target search, at most every 0.5 s: the sphere ahead on the other side's unit mask.
    void xunzhao_diren_mubiao();
    /// Takes the nearest candidate in sight among `phy` (equal distances keep their order).
    void xunzhao_diren(const std::vector<platform::Collider3D*>& phy);
    /// Takes `gshuxing`'s body as the target.
    void mubiao_tra_fuzhi(guaishuxing& gshuxing);
    /// Drops the target.
    void mubiao_tra_quxiao();
    /// Combat toggle: on takes `gshuxing` when no target is held, off drops the target; then
    /// the crowd test of room task 8 for a monster.
    void zhandou(guaishuxing* gshuxing, bool zhandou_bool);
    /// Gives the target up and heads back to the route.
    void aipath_chongzhi_weizhi();
    /// Draws the next waypoint once the body centre is near the current one.
    void path_lubiao_xiayige();
    /// True when the target is to be dropped: dead, or on the player side for the player camp.
    bool mubiao_xueshao() const;
    /// Pounce: the pounce clip, the attack heal and the combo step.
    void pounce_gongji();
    /// Plays the cast clip (no caller).
    void yunshishu();
    /// Split hit: `dangqian_shanghai` x `fenlie_int` to every opposing unit in the capsule
    /// ahead.
    void fenlie_gongji(float fenlie_int);
    /// Chained hits: staggered hits on up to `geshandaniu_int` opposing units in sight ahead.
    void geshandaniu(std::int32_t geshandaniu_int);
    /// Free spot after a roll: the position, or the nearest free step along the roll inside a
    /// spawn box, one step short of a wall.
    platform::Vec3 digui_weizhi() const;
    /// The periodic spinning shot of a monster.
    void meiyoukaigua();

    // ---- Clip playing (guaishuxing_clipplay.cpp) -------------------------------------------
    /// The clip entry of kind `num` for this unit's side; an error naming the list when the
    /// list has no such entry.
    const platform::ClipEntry& donghua_cli(std::int32_t num);
    /// Plays an attack clip: the lock, the state speed, the clip mask; the clip end comes back
    /// to donghuajieshu. Returns the state.
    platform::Handle<platform::ClipState> gongji_donghua(const platform::ClipEntry& donghua,
                                                         platform::ClipPlayer& ani,
                                                         std::int32_t yuancheng);
    /// True while an attack lock runs; resets the combo one second after a lock ended.
    bool gongji_kaishi();
    /// Plays a move clip on `layers` with a short cross-fade, unless rolling or already playing.
    void yidong_donghua(const platform::ClipEntry& donghua, platform::ClipPlayer& ani,
                        std::int32_t layers);
    /// No caller; always false.
    bool donghua_bool(const std::vector<platform::ClipEntry>& list, platform::ClipPlayer& anim,
                      std::int32_t lay) const;
    /// The player's upper-body layer mask: 0 attack, 1 roll.
    void donghua_setmask(std::int32_t num);
    /// End of an attack clip (0) or of the roll clip (1).
    void donghuajieshu(platform::Handle<platform::ClipState> state, std::int32_t num);
    /// The player's combo step.
    void comb_jiajia();

    // ---- Attacks driven by clip events (guaishuxing_attacks.cpp) ---------------------------
    /// The player's attack command.
    void juese_gongji();
    /// Melee attack start.
    void jinzhan_gongji();
    /// Ranged attack start.
    void yuancheng_gongji();
    /// The effective attack interval I.
    float gongsu_shuaxin() const;
    /// (v.x, h, v.z) with h the height of `c`'s object, or of the body centre without `c`.
    platform::Vec3 gaoduyizhihua(platform::Vec3 v, const platform::Collider3D* c) const;
    /// Dash cleared, path movement and rotation on, body stopped.
    void chongzhi_aipath();
    /// A new swing: empties the hit list and switches the current weapons' capsules on.
    void chongzhi_mubiao();
    /// Swing end: the current weapons' capsules off, then chongzhi_aipath.
    void gongji_chongzhi_jieshu();
    // Clip-event receivers.
    void _gongji_kaishi();
    void _gongji_jieshu();
    void _Pounce_zhong();
    void _Pounce_jieshu();
    void _jump_zhong();
    void _jump_jieshu();
    void _Smash_kaishi();
    void _spin_kaishi();
    void _spin_zhong();
    void _spin_jieshu();
    void _gongji_yuancheng_kaishi();
    void _gongji_yuancheng_jieshu();
    void jinzhan_zuoshou();
    void jinzhan_youshou();
    void jinzhan_zuoshou_xuanzhuan();
    void jinzhan_youshou_xuanzhuan();
    void dulongzhuan_zhong();
    /// Registers the unit's named operations (clip events and buttons) on its type entry.
    static void register_operations(platform::TypeInfo& type);

    /// Centre of the unit's body (its 2D collider's bounds).
    platform::Vec3 body_centre() const;
    /// Half size of the unit's body (bounds extents).
    platform::Vec3 body_extents() const;

private:
    // The unit of `c`'s object (or a parent's), or null.
    static guaishuxing* unit_of_collider(const platform::Component* c);
    // Mask of the opposing side's units: monsters for the player camp, the player camp for
    // monsters.
    std::int32_t other_side_mask() const;
    // The chase of a held target; the attack choice of monsters and pets.
    void chase();
    void choose_attack(guaishuxing& t);
    // The player's target ring at the target's feet.
    void show_target_ring(guaishuxing& t);
    // A pet follows the player.
    void follow_player();
    // Clear line between this unit's body centre and `p`.
    bool clear_to(platform::Vec3 p) const;
    // The request a receiver hands the dispatch by default.
    LaunchRequest launch_request(const platform::Handle<platform::Object>& yuzhiti,
                                 platform::Vec3 origin, platform::Vec3 aim, const BuffList& buffs,
                                 const BuffRef& type) const;
    // The buff list and merged type of combo step s with buff row b and type row t.
    BuffList step_buffs(std::size_t s, std::int32_t b) const;
    BuffRef step_type(std::size_t s, std::int32_t t) const;
    // Melee shots of the weapons of one hand along the unit's or the weapon's forward.
    void melee_shots(std::int32_t hand, bool follow_weapon);
    // Area hit of this unit's side around `centre`.
    void area_hit(float radius, platform::Vec3 centre, std::int32_t effect);
    // The upward move of the spinning shot after its turn.
    static void spin_shot_away(platform::Handle<platform::Object> shot);

    // A monster's or pet's hurt clip, with its lock, once its stand delay and hurt cooldown are
    // over and no attack runs.
    void hurt_clip();
    // Shares damage g of a monster among the player-camp units within 2 units (mutation 18).
    void share_damage(float g, bool fansha);
    // A dying monster leaves the current room's live list and counts for the room's task.
    void leave_room(const guaishuxing* killer);
    // Revenge growth on every other monster within 3 units of this dying one.
    void revenge_growth_around();
    // A copy of general template `index` at the body centre raised by `raise`, scaled by the
    // body's half width, parented to the unit when asked.
    platform::Object& status_visual(int index, bool parented, float raise);
    // Makes the status visual of `field` on first use and plays it.
    void show_visual(platform::Handle<platform::Object>& field, int index, float raise);
};

} // namespace combat
