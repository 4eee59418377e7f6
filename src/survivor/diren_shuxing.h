#pragma once
// The survivor unit: the one component behind every actor of the survivor mode. Its kind
// `guai_npc_shuxing` decides what it does: 0 monster (path agent towards its target or point),
// 1 player (joystick direction; leads followers and ghosts), 2 follower weapon (along the
// player's trail), 3 ghost (to its ring slot or its target), 4 and 5 attacking altar bodies,
// 6 passive altar body. Stats load from the unit table when the unit starts; distances lie in
// the x-y plane, measured from the centre of the unit's own collider `col`.
//
// Decisions:
// - Speed and attack-speed factors count as at least 0.2, also for the attack clip's speed.
// - A unit without a collider at start stops acting (as one whose collider is destroyed).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "survivor/fanweishuju.h"

namespace platform {
class Material;
class Collider2D;
class CapsuleCollider2D;
class CircleCollider2D;
class PathAgent;
class SpriteRenderer;
} // namespace platform

namespace data {
class xuetiao_shuxing;
}

namespace survivor {

class guai_gongji_buff;
class diren_wuqi;
class jinbi_huoqu;
class jinbi_shouhuo;
class mofa_shuxing;
struct mofa_shuju;

/// The survivor unit.
class diren_shuxing : public platform::Component {
    PLATFORM_COMPONENT(diren_shuxing)
public:
    /// Placement slots of a caster.
    static constexpr int kSlots = 50;
    /// Spell ids with a last-cast time on the player.
    static constexpr int kSpellIds = 600;

    /// The pick-up collector and magnet, found among the children at start.
    platform::Handle<jinbi_shouhuo> jinbishouhuo;
    platform::Handle<jinbi_huoqu> jinbihuoqu;
    /// The contact weapon (scene data).
    platform::Handle<diren_wuqi> wuqi;
    /// Identity handed to this unit's floating numbers.
    std::string weiyima;
    /// The buff holder (set when the first buff is added).
    platform::Handle<guai_gongji_buff> gongji_buff;
    /// The own 2D collider, the path agent, the clip player and the capsule.
    platform::Handle<platform::Collider2D> col;
    platform::Handle<platform::PathAgent> aipath;
    platform::Handle<platform::ClipPlayer> bofangqi;
    platform::Handle<platform::CapsuleCollider2D> capp;
    /// Every sprite renderer among the children.
    std::vector<platform::Handle<platform::SpriteRenderer>> sprite;
    /// One material per sprite renderer (instances of their own).
    std::vector<std::shared_ptr<platform::Material>> materials;
    /// The player's health bar.
    platform::Handle<data::xuetiao_shuxing> shengming_xuetiao;
    /// Clip lists (scene data; item 0 plays).
    std::vector<platform::ClipEntry> idle, run, attack, die;
    bool baoxiang = false;
    /// Weapon picture of a follower weapon (scene data), copied onto the spells it throws.
    platform::Handle<platform::SpriteRenderer> xiaojian;

    std::int32_t guai_npc_shuxing = 0;
    std::int32_t guai_leixing = 0;
    std::int32_t fasheshuliang = 0;
    std::int32_t guanchuan = 0;
    std::int32_t fantan_shuliang = 0;
    std::int32_t xiaojian_jineng_shuxing = 20;
    std::int32_t hujia = 0;
    std::int32_t guai_dengji = 1;
    std::int32_t guai_siwangchufa = 0;
    std::int32_t jitan_duixiang = 0;
    std::int32_t duochong = 0;
    float xunlu_sudu = 1;
    float yidong_sudu = 2;
    float gongji_jiange = 1;
    float yuanshi_shengming = 100;
    float dangqian_shengmingzhi = 100;
    float shanbi_lv = 0;
    float yi_shang = 0;
    float baojigailv = 0;
    float baojishanghai = 1.5f;
    float shanghai_baifenbi = 1;
    float gongjisudu_baifenbi = 1;
    float shengming_baifenbi = 1;
    float shengminghuifu = 0;
    float yidongsudu_baifenbi = 1;
    float chixushijian_baifenbi = 1;
    float gongjifanwei_baifenbi = 1;
    float cd_baifenbi = 1;
    float feishesudu_baifenbi = 1;
    float shiqufanwei = 0.5f;
    float shiqufanwei_baifenbi = 1;
    float xingyun = 1;
    float jingyan_baifenbi = 1;
    float xunzhaomubiao_float = 9;
    float yuansu_shanghai = 0;
    float wuli_shanghai = 0;
    float zhaohuanwu_shanghai = 0;
    float yuansu_shanghai_bili = 0, zhaohuanwu_shanghai_bili = 0, wuli_shanghai_bili = 0;
    float diyigedanwei_fanwei = 0;
    float mozhidanwei_fanwei = 0;
    float xiaoshi_fanwei = 0;
    float gongjicishu_fanwei = 0;
    float zengshang = 0, shuaibian = 0;
    /// The aura effects of an altar body.
    std::vector<fanweishuju> fanwei_shuju;
    /// A counter per placement slot.
    std::vector<std::int32_t> baifang_weizhi_yunshi_int;
    /// Orbit angle of the player's orbiting spells, degrees.
    float mofa_xuanzhuan = 0;
    /// Layer number of this unit's weapons and spells.
    std::int32_t wuqi_lay = 0;
    /// The current search result.
    std::vector<platform::Handle<platform::Collider2D>> xunzhaomubiao;
    /// Velocity of this frame; the player's last non-zero velocity.
    platform::Vec3 yuanshi_jiasudu, yuanshi_jiasudu_ding;
    /// The current target.
    platform::Handle<platform::Collider2D> mubiao_tra;
    /// Speed multiplier, 0 while the unit stands still.
    float tingzhi_yidong = 1;
    /// Seconds since the last attack of kinds 2 to 5.
    float gongsu_shuaxin0 = 10;
    /// The player's trail, oldest first.
    std::vector<platform::Vec2> xunlu_guiji;
    /// The point that kinds 0, 2 and 3 move to.
    platform::Vec2 gongjiweizhi;
    float shijiancuo = 0.04f;
    float shijiancuo0 = 0;
    bool tupian_fanzhuan = true;
    float xunzhaomubiao_cd = 0.3f;
    float xunzhaomubiao_cd0 = 0;
    float zhuanshen_time = 0.5f;
    float zhuanshen_time0 = 0;
    std::int32_t mofa_lizi = 0;
    /// The last origin and aim of a cast.
    std::vector<platform::Vec3> chusheng_gongjiweizhi;
    float miaoshu = 1;
    float miaoshu0 = 0;
    float kegongji_juli0 = 99;
    /// The player's follower weapons and ghosts.
    std::vector<platform::Handle<diren_shuxing>> gensui_wuqi, gensui_youling;
    /// The player's last cast time per spell id.
    std::vector<float> rouge_zhixing_time;
    /// The player's altar body.
    platform::Handle<diren_shuxing> jitan_benti;
    std::int32_t yongbing_int = 0;
    bool xuanyun_bool = false;
    bool keyi_yidong_bool = true;
    float zhanli_yanchi0 = 0;
    float zhanli_yanchi = 1;
    std::int32_t duochong_int = 0;
    /// The player that owns this follower, ghost or altar body.
    platform::Handle<diren_shuxing> player_;
    /// Units recently struck by the contact weapon.
    std::vector<platform::Handle<platform::Collider2D>> beigongji_mubiao;
    bool siwang_bool = false;
    /// Floating-number templates for normal, healing and critical numbers (scene data; the
    /// hub's general templates serve when empty).
    platform::Handle<platform::Object> xuetiao_, zhiliao_, baoji_;
    /// The dodge marker, made on the first dodge.
    platform::Handle<platform::Object> miss_buff;
    /// The aura ring of attacking altar bodies.
    platform::Handle<platform::Object> quanquan;
    /// The live spells in each placement slot.
    std::vector<std::vector<platform::Handle<mofa_shuxing>>> ziji_mofa;
    /// The attack point (scene data): origin mode 0.
    platform::Handle<platform::Object> wuqigongji_weizhi;
    /// The pick-up circle (scene data); its radius follows the pick-up stat.
    platform::Handle<platform::CircleCollider2D> shiqufanwei_;

    void reflect(platform::Visitor& v) override;
    /// The set-up.
    void start() override;
    /// The per-frame order.
    void update() override;

    /// Loads the stats from unit-table row `guai_leixing` (nothing for 0).
    void peibiao();
    /// max(0.2, speed factor).
    float yidong_shuaxin() const;
    /// The attack interval: base / max(0.2, attack-speed factor).
    float gongsu_shuaxin() const;
    /// The aura factor: duration factor + speed factor - 1.
    float gongjifanwei_baifenbi_zengjia() const;
    /// Sorting order by height on screen.
    void sortingorder_();
    /// The clip for `n`: 1 run, 2 attack, 3 die (when listed), else idle; null when none.
    const platform::ClipEntry* donghua_cli(int n) const;
    /// Plays `clip` with a 0.15 s fade unless it plays already, the unit is a follower weapon
    /// or it may not move.
    void yidong_donghua(const platform::ClipEntry* clip);
    /// Sets `keyi_yidong_bool`.
    void keyi_yidong();
    /// Refills the search list.
    void xunzhao_mubiao();
    /// The timed search step.
    void xunzhaomubiao_zhixing();
    /// The search mask of side `n`.
    static std::int32_t wanjia_guai_zidan_lay(std::int32_t n);
    /// The kind's action step.
    void leixing_fenpei();
    /// The movement step.
    void yidong_zhuangtai();
    /// Health bar, regeneration and stand-still.
    void shengminghuifu_fangfa();
    /// Current health += amount, at most the cap.
    void shengming_huifu(float amount);
    /// min(critical chance, 0.9).
    float baojigailv_quzhi() const;
    /// A stand-still of `t` seconds.
    void xuanyun(float t);
    /// Clears the death flag.
    void fuhuo();
    /// Lists `c` as recently struck for one attack interval.
    platform::Routine beigongji_mubiao_yanchi(platform::Handle<platform::Collider2D> c);
    /// After 0.8 s: the outline in colour `n`.
    platform::Routine baoxiang_jibie_yanchi(std::int32_t n);
    /// Outline in the hub's colour min(n, 6).
    void baoxiang_jibie(std::int32_t n);
    /// After 5 s: death trigger 2 and the player's collider as target.
    platform::Routine yanchi_zibaoren();
    /// Ring slot `j` of a ghost around `centre`.
    platform::Vec2 youling_weizhi(int j, platform::Vec2 centre) const;
    /// The unit's centre (its collider's bounds centre).
    platform::Vec2 zhongxin() const;

    /// Pick-up factor += delta; the pick-up circle's radius follows.
    void shiqu_fanwei(float delta);
    /// Hit flash.
    void sprite_hit();
    /// Death dissolve.
    void sprite_siwang();
    /// Stops the path agent and starts the death dissolve.
    void siwang_donghua();

    /// Takes a hit of `amount` (a negative amount heals, 0 does nothing) from `attacker` (may be
    /// none) along the unit vector `direction`: dodge, critical hit, armour, vulnerability, the
    /// number, the flash, the shake, the bar, the sound and, at zero health, the death.
    void beida(float amount, diren_shuxing* attacker, platform::Vec2 direction);
    /// Shows the dodge marker.
    void miss_buff_ins();
    /// The unit's death; `fangzhi_guoduo` non-zero means no crystal and no counted kill.
    void guai_siwang(platform::Object* object, platform::Vec3 point, std::int32_t fangzhi_guoduo);
    /// Self-destruct without a drop, casting death spell 81 (the live-monster cap).
    void manyuan_zibaoren();

    /// Origin and aim (z 0) of a cast of record `r` by this unit, by its origin and aim modes.
    std::vector<platform::Vec3> mofa_chusheng_weizhi(const mofa_shuju& r);
    /// The next point on the ring of the record's slot; advances the slot's counter.
    platform::Vec2 baifang_weizhi_yunshi(const mofa_shuju& r);
    /// The point on slot `s`'s circle for its current counter (the counter stays).
    platform::Vec3 chusheng_weizhi_yuanxing(std::int32_t s);
    /// The orbit point of spell `m` in the record's slot (without the orbit angle when
    /// `no_orbit`); lists the spell in the slot when it is not listed yet.
    platform::Vec2 baifang_weizhi(const mofa_shuju& r, mofa_shuxing& m, bool no_orbit);
    /// Ring point `j` of `c` ghosts around this unit.
    platform::Vec3 chusheng_yuanxing(std::int32_t c, std::int32_t j) const;
    /// A random search target's centre (kept as the target), or the own centre without one.
    platform::Vec2 xunzhaomubiao_suiji();
    /// The altar aura step: the aura entries switch on within the aura of the player's centre
    /// and off outside it.
    void fanwei_shuxing();
    /// Positions on the ring of slot `n`: (n x 0.25 + 1) x 4.
    static float baifang_shuliang(std::int32_t n);

    // Casting (diren_shuxing_casting.cpp).
    /// The player's automatic casting: every held spell and summon that is due, in order.
    void jineng_xunhuan();
    /// Starts the altar countdown for altar type `leixing`.
    void jitan_shengcheng(std::int32_t leixing);
    /// The 5 s altar countdown; at 0 spawning begins and the altar body is built.
    platform::Routine jitan_yanchi(std::int32_t leixing);
    /// Testing shortcuts of the player (diren_shuxing_keys.cpp), on a key press this frame: O
    /// raises the time scale by 1, I lowers it by 1 (never below 0), P casts spell 4 as the
    /// automatic casting would. Nothing calls it: a debugging aid to wire by hand.
    void kuaijiejian_();
    /// Builds the altar body of altar type `leixing` at this unit.
    void jitan_zhizao(std::int32_t leixing);
    /// An altar body's attack with its own spell.
    void jitan_gongji();
    /// A follower weapon's or ghost's throw of its own spell for its player.
    void xiaojian_gongji();
    /// The layer number of an altar body's spells for side `n`.
    static std::int32_t wanjia_guai_zidan(std::int32_t n);
    /// The countdown text showing `shown`, with two spaces on each side when `spaced`.
    static std::string daojishi_wenben(std::int32_t shown, bool spaced);
    /// The last summoning row: the last unit row from 140 to 279 whose own spell is `id`.
    std::int32_t zhaohuan_hang(std::int32_t id) const;

private:
    platform::Object& zhaohuan(const mofa_shuju& r, std::int32_t id);
    void fangzhi_jitan();
    void zhuanxiang(platform::Vec3 velocity);
    void daojishi(std::int32_t shown, bool spaced);
    std::vector<platform::Handle<platform::Object>>
    shifang(const std::shared_ptr<mofa_shuju>& r, diren_shuxing& owner, std::int32_t layer,
            const std::vector<platform::Vec3>& points);
    void place_pickups();
    void arm_weapon();
    void take_level_buffs();
    platform::Vec2 ring_point(float angle, float distance) const;
    std::int32_t& slot_counter(int s);
    platform::Routine attack_lock(float seconds);
    void face(platform::Vec3 velocity);
    void head_for(platform::Vec2 point, float dt);
};

} // namespace survivor
