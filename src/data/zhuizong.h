#pragma once
// The survivor hub: a kept singleton holding the mode's designer tables, settings record,
// template lists, physics layers and masks, the six view boxes and the live player. Its first
// frame runs the mode's start-up: view boxes, settings load, talent and level seeding.
//
// Decisions:
// - Creation: the first hub becomes `jing`, a later one destroys its own object; the object is
//   kept across scene loads. The tables load at creation through `table_source`.
// - `shezhi_cundang` is null until the start-up creates it; a null record is neither saved nor
//   loaded. The load returns the record it was given, so storing it back changes nothing.
// - A hub made in code has no table slots when it is created; it loads them with peibiao().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveFiles.h"
#include "data/TableSet.h"
#include "data/shezhi_cundang.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "survivor/juligame.h"
#include "survivor/mofa_shuju.h"

namespace platform {
class BoxCollider2D;
class Collider2D;
class ImpulseSource;
class ParticleSystem;
} // namespace platform

namespace survivor {
class diren_shuxing;
class uimianban;
} // namespace survivor

namespace data {

/// The survivor hub.
class zhuizong : public platform::Component {
    PLATFORM_COMPONENT(zhuizong)
public:
    /// Talent ids seeded at a first run, first and last.
    static constexpr std::int32_t kFirstTalent = 851;
    static constexpr std::int32_t kLastTalent = 875;
    /// Number of view boxes.
    static constexpr int kViewBoxes = 6;

    /// The live hub.
    static platform::Handle<zhuizong> jing;

    /// Outline colours of elite monsters.
    std::vector<platform::Color> colors;
    /// Icon templates, by attribute 36 of a spell record.
    std::vector<platform::Handle<platform::Object>> sprites;
    /// The designer tables (the scene sets the slot array `donghua_peibiao`).
    TableSet tables;
    /// Camera that floating numbers face; second camera (not read in this mode).
    platform::Handle<platform::Camera> zhucam, fucam;

    // Layer masks.
    static constexpr std::int32_t lay_plan = 1 << 9;
    static constexpr std::int32_t lay_play = 1 << 12;
    static constexpr std::int32_t lay_guai = 1 << 13;
    static constexpr std::int32_t lay_playwuqi = 1 << 14;
    static constexpr std::int32_t lay_guaiwuqi = 1 << 15;
    static constexpr std::int32_t lay_fantan = 1 << 7;
    static constexpr std::int32_t lay_ui = 1 << 5;
    static constexpr std::int32_t lay_quanbuui = 1 << 0;

    /// Template lists (scene data): general, monsters, characters, spells, areas, level
    /// entries, altar bodies.
    std::vector<platform::Handle<platform::Object>> yibanyuzhiti, guaiyuzhiti, playeryuzhiti,
        zidanyuzhiti, fanwei_yuzhiti, guankayuzhiti, yongbing;
    /// The six view boxes: 0 visible, 1 left, 2 right, 3 above, 4 below, 5 spawn ring.
    std::vector<platform::Handle<platform::BoxCollider2D>> jingtouquyu;
    /// The live player unit (written by the player when it starts).
    platform::Handle<survivor::diren_shuxing> play;
    /// Never read or written.
    platform::Handle<survivor::diren_shuxing> baolei;
    /// The impulse source of the follow camera (camera shake).
    platform::Handle<platform::ImpulseSource> zhendong_source;

    // Layer numbers.
    static constexpr std::int32_t lay_int_guai = 13;
    static constexpr std::int32_t lay_int_play = 12;
    static constexpr std::int32_t lay_int_plan = 9;
    static constexpr std::int32_t lay_int_play_wuqi = 14;
    static constexpr std::int32_t lay_int_guai_wuqi = 15;
    static constexpr std::int32_t lay_int_fantan = 7;
    static constexpr std::int32_t lay_int_chuanyue = 8;
    static constexpr std::int32_t lay_int_weiqiang = 6;
    static constexpr std::int32_t lay_int_xinbiao = 17;
    static constexpr std::int32_t lay_int_default = 0;

    /// Length of a spell record's attribute list.
    static constexpr std::int32_t jiti_num = 120;
    /// The survivor settings record (null until created).
    std::shared_ptr<data::shezhi_cundang> shezhi_cundang;
    /// Scene data; read only by `pingmu_fenbianlv`.
    std::int32_t shouji_pc = 0;

    /// Where the tables are read from (the engine's text assets by default).
    std::shared_ptr<const TextSource> table_source = std::make_shared<AssetTextSource>();

    void reflect(platform::Visitor& v) override;
    /// Registers as `jing` (or destroys its own object), keeps the object, loads the tables.
    void on_created() override;
    /// The start-up.
    void start() override;

    /// Loads the tables from `table_source`.
    void peibiao();
    /// Sizes the six view boxes from the screen and the own camera's orthographic size.
    void qiangbi_fuzhi();
    /// Creates and loads the settings record and seeds the talent and level entries.
    void chushihua();
    /// Rebuilds the talent buttons under screen slot 12, one per talent id.
    void tianfu_anniu_shengcheng(survivor::uimianban& screens);
    /// Sets a device resolution by screen shape (nothing calls it).
    void pingmu_fenbianlv();

    /// Record built from skill row `num` (the empty record for 0). TableError on a missing row,
    /// a short row or a non-numeric cell.
    std::shared_ptr<survivor::mofa_shuju>
    mofa_fuzhi_num(std::int32_t num, platform::Vec3 jiaodu,
                   const platform::Handle<survivor::diren_shuxing>& dirensshuxing);

    /// The first character template whose unit kind is `num`, else entry 0.
    platform::Object& npc_xunzhao(std::int32_t num) const;
    /// The view centre: the centre of view box 5.
    platform::Vec3 shijie_zhongxin() const;
    /// One spawn candidate of kind `leixing`, relative to the view centre.
    platform::Vec2 weizhi_guai(std::int32_t leixing) const;
    /// `num` distinct spawn offsets inside the level's spawn-edge box (z 0). After 50 x num
    /// refused candidates in a row it returns the points found so far.
    std::vector<platform::Vec3> shengcheng_guai_weizhi(std::int32_t num,
                                                       std::int32_t leixing) const;

    // Buffs (zhuizong_buffs.cpp).
    /// Applies a fresh copy of `buffshuju` built for `gongjidanwei` (the attacker) to the unit
    /// on `buffgame`; nothing for a missing record or id 0. SlotError when `buffgame` carries
    /// no survivor unit.
    void buff_shuxing_fuzhi(platform::Object& buffgame, survivor::diren_shuxing* gongjidanwei,
                            const std::shared_ptr<survivor::mofa_shuju>& buffshuju,
                            platform::Vec3 jiaodu);
    /// Applies the record itself to the unit on `buffgame`.
    void buff_shuxing_fuzhi(platform::Object& buffgame,
                            const std::shared_ptr<survivor::mofa_shuju>& buffshuju);
    /// Reverts the record on the unit on `buffgame` (nothing calls it).
    void buff_shuxing_qudiao(platform::Object& buffgame,
                             const std::shared_ptr<survivor::mofa_shuju>& buffshuju);
    /// A record [1, 0, 0, column sums of attributes 3 to 119] (nothing calls it).
    std::shared_ptr<survivor::mofa_shuju>
    buff_shuju_xiangjia(const std::vector<std::shared_ptr<survivor::mofa_shuju>>& shujus) const;

    // Spell making and geometry (zhuizong_spells.cpp).
    /// Makes the copies of spell template `yuzhiti` that record `zidan_leixing` asks for, cast
    /// by `ziji` from `chusheng_weizhi1` towards `gongji_weizhi_v3` on `layer`; returns them in
    /// angle order (empty without a record, a caster or a spell component on the template).
    std::vector<platform::Handle<platform::Object>>
    mofa_zhizao(const platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi1,
                std::int32_t layer, survivor::diren_shuxing* ziji,
                platform::Collider2D* beigongji_danwei, platform::Vec3 gongji_weizhi_v3,
                const std::shared_ptr<survivor::mofa_shuju>& zidan_leixing);
    /// `num` spread angles in degrees: 0, -30, +30, -60, +60, ...
    static std::vector<float> sanshe_canshu(std::int32_t num);
    /// The rotation whose local x axis points from `yuandian` to `gongjidian` in the x-y plane.
    static platform::Quat lookrotation_2d(platform::Vec3 gongjidian, platform::Vec3 yuandian);
    /// `yuandian` + juli x (cos t, sin t), t = angle of gongji_weizhi - yuandian + jiaodu.
    static platform::Vec2 quxian_jiaodu_sheji_new(platform::Vec2 yuandian, float jiaodu,
                                                  platform::Vec2 gongji_weizhi, float juli);
    /// True when the points differ by less than the offsets on every axis (strict).
    static bool fanwei_jiance_bool(platform::Vec3 weizhi1, platform::Vec3 weizhi2, float pianyi_x,
                                   float pianyi_y, float pianyi_z);
    /// The vulnerability factor: 1 + v when above 0, else 0.3.
    static float yishang(float yishang);

    // Area damage and effects (zhuizong_effects.cpp).
    /// Damages (with no attacker) and buffs every unit within `fanwei` of `weizhi` on the
    /// layers of `lay_leixing`, each once; shows effect `yuzhiti`. Nothing for fanwei <= 0.
    void fanwei_shanghai(float fanwei, platform::Vec3 weizhi, std::int32_t lay_leixing,
                         float shanghai, const platform::Object* yuzhiti,
                         const std::shared_ptr<survivor::mofa_shuju>& mofashuju);
    /// A copy of `yuzhiti` at `weizhi` scaled by `num`, destroyed after 1 s (none for null).
    void fanwei_buff_ins(float num, platform::Vec3 weizhi, const platform::Object* yuzhiti);
    /// The ring effect (general template 16) at `weizhi` with particle start size `fanwei`.
    platform::Object& quanquan_yuzhiti(platform::Vec3 weizhi, float fanwei);
    /// Starts (loop) or stops the object's particle effect; nothing for null.
    static void lizi_xunhuan_quxiao(platform::Object* mubiao, bool loop);
    /// Stops `ps`, waits 0.1 s, starts it again (nothing calls it).
    platform::Routine lizi_chongzhi(platform::Handle<platform::ParticleSystem> ps);
    /// Multiplies the object's scale (and its particle, trail and line sizes) by `daxiao`.
    static platform::Object& yuzhiti_fangda(platform::Object& obj, float daxiao);
    /// A floating number of |shanghai| at `at` following `tran`, from template `xuetiao` or
    /// general template `leixing`; nothing below 1.
    void piaoxue(platform::Object* tran, platform::Vec2 at, float shanghai,
                 const platform::Object* xuetiao, const std::string& weiyima, std::int32_t leixing,
                 platform::Vec2 fangxiang);
    /// Camera shake along `weizhi` with strength `bili`.
    void jingtou_zhendong(platform::Vec3 weizhi, float bili);

    // Uncalled helpers (zhuizong_targets.cpp).
    /// A copy of monster template 0 at `vector3` as a monster chasing the player.
    void shengcheng_guai(platform::Vec3 vector3);
    /// The colliders in sight of `weizhi` (the dungeon hub's wall-ray test: SlotError without
    /// that hub), each once, nearest first; equal distances keep their order.
    std::vector<survivor::juligame> geshandaniu_game(const std::vector<platform::Collider2D*>& phy,
                                                     platform::Vec3 weizhi) const;

    // Screen labels (zhuizong_fanyi.cpp).
    /// Text of translation row `row` (cell 0); TableError when missing.
    const std::string& fanyi_text(int row) const;
    /// Writes the fixed labels of the survivor screens from the translation table.
    void fanyi();

    // Stat texts (zhuizong_texts.cpp).
    /// The translation row that names record attribute `num` (18 for unnamed ones).
    static int fanyi_xulie_hang(std::int32_t num);
    /// Cell 0 of that row of the translation table.
    std::string fanyi_xulie(std::int32_t num) const;
    /// The player's value in grey and the gain in large yellow brackets.
    static std::string yanse_xulie(const std::string& str1, const std::string& str2);
    /// The card text of attribute `num` of `shuju`: the value with two decimals, or for stat
    /// attributes 43 to 75 the player's current value beside it ("0" with no player).
    std::string duibi_xulie(std::int32_t num, const survivor::mofa_shuju& shuju) const;
    /// `shuju2`'s value beside the step from it to `shuju1`'s, both with two decimals.
    static std::string duibi_xulie_(std::int32_t num, const survivor::mofa_shuju& shuju1,
                                    const survivor::mofa_shuju& shuju2);

    /// Writes `value` to the file of key `name`; nothing for null.
    template <platform::Reflected R>
    void wenjian_baocun(const std::string& name, const R* value) {
        data::wenjian_baocun(name, value);
    }
    /// Loads the file of key `name` into `value`; returns value (null for null).
    template <platform::Reflected R>
    R* wenjian_duqu(const std::string& name, R* value) {
        return data::wenjian_duqu(name, value);
    }
    /// The store settings.
    platform::SaveSettings wenjian_shezhi() const { return data::wenjian_shezhi(); }
    /// Loads the settings record from "shezhi__".
    void shezhi_cundang_duqu();
    /// Saves the settings record to "shezhi__".
    void shezhi_cundang_baocun();
};

} // namespace data
