#pragma once
// The dungeon hub: one component in the first scene that every dungeon part reaches through
// the static `jing`. It holds the designer tables, the settings record and the run records with
// their save operations, the live player, the language switch, the scene's template lists,
// cameras and audio, the layers and masks, the dungeon start-up `chushihua` with the coin, pause
// and list operations, and the skill-record and unit-row operations (blocks below).
//
// Decisions:
// - Creation: the first hub becomes `jing`, and its object is kept across scene loads; a later
//   one destroys its own object.
// - `shezhi_cundang` is null until the start-up creates it (or a test sets it); the save and
//   load operations skip a null record, as the design says.
// - Run records are shared pointers, so that `guanka_xiayiguan_fuzhi` can make two entries
//   one record.
// - Run records exist for every level before they are read or saved: `cundang_queren(n)` runs
//   the creation loop up to index n and loads each record it creates from its file. The victory
//   save and `cundang_at` call it first. A level below 0 or above kMaxLevel is a
//   platform::SlotError naming the list and the index; a stored `cundang_guanka` above
//   kMaxLevel is read as kMaxLevel by the creation loop (outside input never makes it create
//   millions of records or overflow).
// - A language change reads its table through `table_source` (the engine's text assets unless
//   a test installs another).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/LaunchRequest.h"
#include "combat/buff_shuju.h"
#include "combat/donghua_chucun.h"
#include "combat/juli_game.h"
#include "data/PlayerUnit.h"
#include "data/SaveFiles.h"
#include "data/TableSet.h"
#include "data/cundang.h"
#include "data/shezhi_cundang.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"

namespace platform {
class Collider2D;
class FloatingNumber;
class Rigidbody2D;
} // namespace platform

namespace combat {
class guaishuxing;
class texie_shuxing;
class wangge_lizi;
} // namespace combat

namespace dungeon {
class changjing_kaishi;
}

namespace data {

struct beibaoshuju;
struct buff_fuzhi_fenpei_qun;
struct fangzi_shuju;
struct beibao_gezi;
struct taozhuang_jineng;

/// Table slot of each dungeon language 0 to 5 (languages 2 and 3 share slot 13).
inline constexpr std::array<int, 6> kDungeonLanguageSlots = {15, 7, 13, 13, 14, 12};
/// Table slot of each survivor language 0 to 2.
inline constexpr std::array<int, 3> kSurvivorLanguageSlots = {7, 13, 15};

/// The table slot of a language in a map; platform::SlotError naming the map and the index
/// when the language is outside it.
template <std::size_t N>
int language_slot(const std::array<int, N>& map, int language, const char* map_name) {
    if (language < 0 || language >= static_cast<int>(N))
        throw platform::SlotError(std::string(map_name) + ": no table slot for language " +
                                  std::to_string(language));
    return map[static_cast<std::size_t>(language)];
}

/// The dungeon hub.
class jingtougenzong : public platform::Component {
    PLATFORM_COMPONENT(jingtougenzong)
public:
    /// Highest level number a run record is made for.
    static constexpr int kMaxLevel = 1000;

    /// The live hub.
    static platform::Handle<jingtougenzong> jing;

    /// The designer tables (the scene sets the slot array `donghua_peibiao`).
    TableSet tables;
    /// The settings record (null until created).
    std::shared_ptr<data::shezhi_cundang> shezhi_cundang;
    /// Run records, index = level number.
    std::vector<std::shared_ptr<cundang>> guanka_cundang;
    /// The live player unit (set when a unit takes the player side).
    platform::Handle<PlayerUnit> player;
    // ---- Scene fields, layers, constants and the start-up (jingtougenzong.cpp,
    // ---- jingtougenzong_start.cpp) ----------------------------------------------------------
    /// Created empty; nothing reads them.
    std::vector<platform::Handle<platform::Object>> yiban, lizi_yuzhiti;
    /// Floor side, middle and edge pieces (scene).
    std::vector<platform::Handle<platform::Object>> dimian_zuo, dimian_zhong, dimian_bianyuan;
    /// Wall lamps (scene).
    std::vector<platform::Handle<platform::Object>> diandeng;
    /// Created empty; nothing reads them.
    std::vector<platform::Handle<platform::Object>> lazu, wanjia_ui;
    /// Created empty; nothing reads it.
    std::vector<combat::donghua_chucun> donghua_chucun;
    /// The run controller below the hub (scene).
    platform::Handle<dungeon::changjing_kaishi> changjing;
    /// Empty template, copied where a bare object is needed (scene).
    platform::Handle<platform::Object> kong_game;
    /// Monster templates, looked up by kind (scene).
    std::vector<platform::Handle<platform::Object>> guaiyuzhiti;
    /// Character templates, looked up by kind (scene).
    std::vector<platform::Handle<platform::Object>> npcyuzhiti;
    /// General templates addressed by index (scene).
    std::vector<platform::Handle<platform::Object>> yibanyuzhiti;
    /// Attack templates: bullets, particle attacks, lasers (scene).
    std::vector<platform::Handle<platform::Object>> zidan_yuzhiti;
    /// Warning decals and building objects (scene).
    std::vector<platform::Handle<platform::Object>> jianzhuyuzhiti;
    /// Effect templates; entries 0 to 2 also serve the resolution fit (scene).
    std::vector<platform::Handle<platform::Object>> lizi_mofa;
    /// Pick-up templates; nothing reads them (scene).
    std::vector<platform::Handle<platform::Object>> daojuyuzhiti;
    /// Ground pieces of the floor dressing (scene).
    std::vector<platform::Handle<platform::Object>> guai_ludi;
    /// Created empty; nothing reads them.
    std::vector<platform::Handle<platform::Object>> guai_qinshou, guai_daxing;
    /// Colours of the task-failure text and the mutation cards (scene).
    std::vector<platform::Color> yanse;
    /// Nothing reads it.
    std::int32_t ceshi_mofa = 1;
    /// Nothing reads it.
    platform::Handle<platform::Object> ceshi_game;
    /// The hub's own generator, seeded with kRandomSeed: the same sequence on every run.
    platform::Random random{kRandomSeed};
    /// The pool of death effects.
    std::vector<platform::Handle<combat::wangge_lizi>> chuqiao_list;
    /// The hub object's own camera, taken at start-up.
    platform::Handle<platform::Camera> zhucam;
    /// The map camera (scene).
    platform::Handle<platform::Camera> fucam;
    /// Build kind 0, 1 or 2 (scene).
    std::int32_t shouji_pc = 0;
    /// The scene's camera confiner, found at start-up.
    platform::Handle<platform::CameraConfiner> jingtou_quyu;
    /// Masks for unit clips (scene).
    std::vector<platform::BodyMask> avatars;
    /// The hub object's own post-process volume, taken at start-up.
    platform::Handle<platform::PostProcessVolume> vol;
    /// Materials; entry 0 is the one a captured pet takes (scene).
    std::vector<platform::AssetRef> materials;
    /// The follow camera's impulse source, taken at start-up (camera shake).
    platform::Handle<platform::ImpulseSource> zhendong_source;
    /// The camera hurt effect (set by the second battle screen).
    platform::Handle<combat::texie_shuxing> texie;

    /// Layer numbers. `lay_int_default` is never set and stays 0; layer 11 (decoration) and
    /// layer 16 (tutorial) occur only in masks.
    static constexpr std::int32_t lay_int_guai = 13;
    static constexpr std::int32_t lay_int_play = 12;
    static constexpr std::int32_t lay_int_play_wuqi = 14;
    static constexpr std::int32_t lay_int_guai_wuqi = 15;
    static constexpr std::int32_t lay_int_plan = 9;
    static constexpr std::int32_t lay_int_fantan = 7;
    static constexpr std::int32_t lay_int_chuanyue = 8;
    static constexpr std::int32_t lay_int_xinbiao = 17;
    static constexpr std::int32_t lay_int_default = 0;
    static constexpr std::int32_t lay_int_weiqiang = 6;
    /// Layer masks: the sum of 2 to the power of each layer.
    static constexpr std::int32_t lay_weiqiang = 64;
    static constexpr std::int32_t lay_zhuangshi = 2048;
    static constexpr std::int32_t lay_play = 4096;
    static constexpr std::int32_t lay_guai = 8192;
    static constexpr std::int32_t lay_play_wuqi = 16384;
    static constexpr std::int32_t lay_guai_wuqi = 32768;
    static constexpr std::int32_t lay_plan = 512;
    /// Walls, ground and monsters (the ground layer is in it too).
    static constexpr std::int32_t lay_guai_weiqiang = 8768;
    static constexpr std::int32_t lay_xinshou = 65536;
    static constexpr std::int32_t lay_guai_weiqiang_zhuangshi_plan = 10816;
    static constexpr std::int32_t lay_play_weiqiang_zhuangshi_plan = 6720;
    static constexpr std::int32_t lay_weiqiang_zhuangshi = 2112;
    static constexpr std::int32_t lay_fantan = 128;
    static constexpr std::int32_t lay_chuanyue = 256;
    static constexpr std::int32_t lay_play_weiqiang_zhuangshi = 6208;
    static constexpr std::int32_t lay_guai_weiqiang_zhuangshi = 10304;
    static constexpr std::int32_t lay_weiqiang_zhuangshi_plan = 2624;

    /// The hub object's own audio source (interface sounds), taken at start-up.
    platform::Handle<platform::AudioSource> AudioSource_;
    /// The music source (scene).
    platform::Handle<platform::AudioSource> AudioSource_1;
    /// Base volume of each interface sound, index = clip number.
    std::vector<float> shengyin__daxiao = default_sound_volumes();
    /// Mixer groups: `mix` for positional sounds and the music slider, `sfx` for the effect
    /// slider; nothing reads `master` (scene).
    std::string mix = "mix", sfx = "sfx", master = "master";
    /// Nothing reads it.
    std::vector<std::int32_t> sifangxiang = {1, 2, 3, 4};

    /// Seed of `random`.
    static constexpr std::uint64_t kRandomSeed = 1000;
    /// Number of interface sounds.
    static constexpr int kSoundCount = 27;
    /// `gezi` slot of the first-run hint.
    static constexpr int kFirstRunHintSlot = 72;
    /// `text_ui` slots of the coin count.
    static constexpr int kCoinTextSlots[2] = {53, 54};
    /// Screen opened over the main screen on a first run.
    static constexpr int kSettingsScreen = 5;
    /// The first-run mark appended to the skill-book list.
    static constexpr const char* kFirstRunMark = "1";

    /// The base interface sound volumes: 0.5, 0.2, 0.5, 0.4, 0.5, 0.4, 0.5, 0.4, 0.5, 0.5, 0.2,
    /// 0.5, 0.5, 0.4, 0.4, 0.2 for clips 0 to 15 and 1.0 for clips 16 to 26.
    static std::vector<float> default_sound_volumes();

    /// The dungeon start-up, run once by the screen controller's start.
    void chushihua();
    /// Spends `num` coins of the settings record (a negative num adds): false, changing
    /// nothing, when the count would fall below 0; otherwise writes the new count into the
    /// screen controller's coin texts. Never saves.
    bool jinbi_jianshao(std::int32_t num);
    /// Sets the engine's time scale to 0.
    void zanting_youxi();
    /// Sets the engine's time scale to 1.
    void jixu_youxi();
    /// Returns b after appending every element of a to it, in order.
    static std::vector<std::int32_t>& jineng_diejia(const std::vector<std::int32_t>& a,
                                                    std::vector<std::int32_t>& b);
    /// Returns b after removing from it, for each element of a from the last to the first, the
    /// first element of b equal to it, where b holds one.
    static std::vector<std::int32_t>& jineng_quchu(const std::vector<std::int32_t>& a,
                                                   std::vector<std::int32_t>& b);
    /// Fits the screen resolution to the display's shape (called by nothing).
    void pingmu_fenbianlv();
    // ---- end of scene fields, layers, constants and the start-up --------------------------

    /// Where a language change reads its table from.
    std::shared_ptr<const TextSource> table_source = std::make_shared<AssetTextSource>();

    void reflect(platform::Visitor& v) override;
    void on_created() override;

    // Save files (see SaveFiles.h).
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
    /// Loads the settings record from "shezhi_".
    void shezhi_cundang_duqu();
    /// Saves the settings record to "shezhi_".
    void shezhi_cundang_baocun();
    /// Creates the run records 0 to `cundang_guanka` and loads every record of the list.
    void cundang_duqu_quanbu();
    /// Victory save: the player's health into the current level's record, that record, then
    /// the settings.
    void cundang_baocun();
    /// The creation loop, then loads the record of level `cundang_guanka` - 1 (called by nothing).
    void cundang_duqu();
    /// The creation loop, then makes entry `guanka_int` the record of entry `guanka_int` - 1
    /// (called by nothing).
    void guanka_xiayiguan_fuzhi();
    /// Makes sure run records 0 to `level` exist, loading each new one from its file.
    void cundang_queren(int level);
    /// The run record of `level`, made first when missing.
    cundang& cundang_at(int level);

    // Translation.
    /// Switches the dungeon language to n: stores it, reloads the translation table from the
    /// language's slot and relabels the dungeon screens.
    void fanyi_zhixing(int n);
    /// Writes the fixed labels of the second battle screen (called by nothing).
    void fanyi();

    /// Text of translation row `row` (cell 0).
    const std::string& fanyi_text(int row) const {
        return tables.fanyi_peibiao_str.text_at(row, 0);
    }

    /// The settings record; platform::SlotError while there is none.
    data::shezhi_cundang& settings() const;

    // ---- Skill records, unit rows and item rows (jingtougenzong_buffs.cpp,
    // ---- jingtougenzong_rows.cpp) -------------------------------------------------------------
    /// Attributes per skill record.
    static constexpr int jiti_num = 200;
    /// Text slots per skill record.
    static constexpr int jiti_str_num = 20;
    /// Attributes that a merge does not sum.
    static constexpr std::array<int, 3> jiti_paichu_ = {9, 20, 62};

    /// General template `index`; platform::SlotError naming the list and the index when the
    /// list has no live entry there.
    platform::Object& template_at(const std::vector<platform::Handle<platform::Object>>& list,
                                  const char* list_name, int index) const;

    /// Record built from skill row `num` (the empty record for 0).
    std::shared_ptr<combat::buff_shuju> buff_fuzhi_num(std::int32_t num, platform::Vec3 jiaodu);
    /// Record around the attribute list `jiti` (the list object itself, not a copy).
    std::shared_ptr<combat::buff_shuju> buff_fuzhi(std::shared_ptr<std::vector<float>> jiti,
                                                   platform::Vec3 jiaodu, std::int32_t zidan_num);
    /// Copy of a record: shares its attribute list, rebuilds its text slots.
    std::shared_ptr<combat::buff_shuju> buff_fuzhi(const combat::buff_shuju& buffshuju);
    /// One row record per id, direction zero.
    combat::BuffList buff_shuju_qunti(const std::vector<std::int32_t>& qunti);
    /// The records in order, then `jia`.
    combat::BuffList buffshuju_qun(const combat::BuffList& shuju, const combat::BuffRef& jia);
    /// Merges records by chance (every record with `zhanshi`).
    std::shared_ptr<combat::buff_shuju> buff_shuju_xiangjia(const combat::BuffList& shujus,
                                                            bool zhanshi);
    /// Full apply with chance roll and mode (0 and 2: no follow-up ball; 2: no roll).
    void buff_shuxing_fuzhi(platform::Object* buffgame, platform::Object* gongjidanwei,
                            const combat::BuffRef& buffshuju, platform::Vec3 jiaodu,
                            std::int32_t shifouzhixing);
    /// Apply of a record without roll: attaches the buff holder, stores the direction.
    void buff_shuxing_fuzhi(platform::Object* buffgame, const combat::BuffRef& num,
                            platform::Vec3 jiaodu);
    /// Apply of a skill row with roll.
    void buff_shuxing_fuzhi(platform::Object* buffgame, std::int32_t num, platform::Vec3 jiaodu);
    /// Template index of the follow-up ball for a mode and an attacker side.
    std::int32_t xiaoqiu_shiluan_int(std::int32_t num, std::int32_t npc_pipei) const;
    /// A new, empty buff distribution group (no caller).
    std::shared_ptr<buff_fuzhi_fenpei_qun> buff_fuzhi_fenpei(const beibaoshuju& item);
    /// First monster template whose unit has kind `num`, else the first template.
    platform::Object* xunzhao_guai(std::int32_t num) const;

    /// Fills the unit's stats and lists from row `guai_leixing` of the unit table.
    void guai_shuxing_peibiao(combat::guaishuxing& unit);
    /// Fills the item from row `zhuangbei_leixing` of the item table; returns it.
    beibaoshuju& wupin_shuxing_peibiao(beibaoshuju& item);
    /// Character template of that kind (unit on the template itself), else entry 0.
    platform::Object* npc_xunzhao(std::int32_t kind) const;
    /// Monster template of that kind (unit on the template or below it), else entry 0.
    platform::Object* guai_leixing_xunzhao(std::int32_t kind) const;
    /// A new, empty buff distribution group for the given items.
    std::shared_ptr<buff_fuzhi_fenpei_qun>
    guai_fangzi_chufa(const std::vector<std::shared_ptr<beibaoshuju>>& items);
    /// A new, empty buff distribution group for backpack cells (no caller).
    std::shared_ptr<buff_fuzhi_fenpei_qun>
    buff_fuzhi_fenpei(const std::vector<std::shared_ptr<beibao_gezi>>& cells);
    /// Equipment sets, built by taozhuang_fuzhi.
    std::vector<std::shared_ptr<taozhuang_jineng>> TaozhuangJinengs;
    /// Builds the equipment sets from the set table and files the items of each set (no
    /// caller).
    void taozhuang_fuzhi();
    /// Counts the members present in each set (no caller).
    void taozhuang_num_shuliang();
    /// Index of each set once per item class of item `kind` that counts for it (no caller).
    std::vector<std::int32_t> taozhuang_leixing_pipei(std::int32_t kind) const;
    /// Fills a building record from its item rows (no caller).
    void fangzi_shuxing_peibiao(fangzi_shuju& b);
    /// 0, i - 54, i - 27, i for i = 82 to 99 (no caller).
    std::vector<std::int32_t> wupin_suiji() const;
    /// A new building record with its defaults (no caller).
    std::shared_ptr<fangzi_shuju> guai_jineng_chufa() const;

    /// Damage-taken factor: 1 + x when that is above 0, else 0.3.
    static float yishang(float x) { return 1 + x > 0 ? 1 + x : 0.3f; }
    /// With `loop`: plays the object's particle system when it is not playing, and again when
    /// its main module does not loop; without: stops it when playing. Nothing without an object.
    void lizi_xunhuan_quxiao(platform::Object* mubiao, bool loop);
    /// Sets looping of every particle system below the object to `loop` (simulation speed 1
    /// when looping, else three times faster); returns the first system's duration (0 when
    /// there is none or no object).
    float lizi_xunhuan_zhenquxiao(platform::Object* mubiao, bool loop);

    // ---- Attack dispatch and warnings (jingtougenzong_attacks.cpp) ----------------------------
    /// Warned launch: shows the warning of `tishi_leixing` when the type's warning time
    /// (attribute 69) is above 0, waits that time (a non-positive time: the next frame), then
    /// launches directly; shots of a followed launch move to and under `gensui`.
    void lizi_jiguang_zidan_shanghai(const combat::LaunchRequest& request,
                                     std::int32_t tishi_leixing);
    /// Direct launch by the component the template carries (bullets), then the launch sound;
    /// returns the spawned objects.
    std::vector<platform::Handle<platform::Object>>
    lizi_jiguang_zidan_shanghai(const combat::LaunchRequest& request);
    /// Bullets of one launch: shot count, spread, group targets and per-shot targets from the
    /// type record. `qunti_mubiao` (shot 0's group list) is filled in place.
    std::vector<platform::Handle<platform::Object>>
    zidan_shanghai(platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi, float shanghai,
                   std::int32_t layer, platform::Object* gongji_danwei,
                   std::vector<platform::Handle<platform::Object>>& qunti_mubiao,
                   platform::Collider2D* beigongji_danwei, platform::Vec3 beigongji_danwei_v3,
                   const combat::BuffList& buffshuju, const combat::BuffRef& zidan_leixing,
                   platform::Vec3 yuanshi_jiasudu);
    /// Damaging particles of one launch: spawned facing the aim point, scaled by 1 + type
    /// attribute 68, every particle component set up, destroyed 3 s after the main system's
    /// duration. Returns the spawned object.
    std::vector<platform::Handle<platform::Object>>
    lizi_shanghai_(platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi, float shanghai,
                   std::int32_t layer, platform::Object* gongji_danwei,
                   const std::vector<platform::Handle<platform::Object>>& qunti_mubiao,
                   platform::Object* beigongji_danwei, platform::Vec3 beigongji_danwei_v3,
                   const combat::BuffList& buffshuju, platform::Object* gensui,
                   const combat::BuffRef& zidan_leixing);
    /// A laser of one launch: spawned facing the aim point on the ground plane with an aim child
    /// 10 units ahead, its fields set, destroyed after type attribute 3 seconds. Returns the
    /// spawned object.
    std::vector<platform::Handle<platform::Object>>
    jiguang_shanghai_(platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi, float shanghai,
                      std::int32_t layer, platform::Object* gongji_danwei,
                      const std::vector<platform::Handle<platform::Object>>& qunti_mubiao,
                      platform::Object* beigongji_danwei, platform::Vec3 beigongji_danwei_v3,
                      const combat::BuffList& buffshuju, platform::Object* gensui,
                      const combat::BuffRef& zidan_leixing);
    /// One bullet: spawned at the origin facing the aim point, its fields set, released at once
    /// or after the type's delay (attribute 41). Null (with a logged error) when the template's
    /// root carries no bullet component.
    platform::Object*
    zidan_shanghai_dan(platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi, float shanghai,
                       std::int32_t layer, platform::Object* gongji_danwei,
                       std::vector<platform::Handle<platform::Object>> qunti_mubiao,
                       platform::Collider2D* beigongji_danwei, platform::Vec3 beigongji_danwei_v3,
                       const combat::BuffList& buffshuju, const combat::BuffRef& zidan_leixing,
                       platform::Vec3 yuanshi_jiasudu);
    /// Warning decal of kind `num` (1 circle; other kinds spawn nothing and return null) at
    /// `weizhi` on height 0.1, filling over `shijian` seconds and destroyed 0.1 s after.
    platform::Object* gongji_tishi(std::int32_t num, platform::Vec3 weizhi,
                                   platform::Vec3 gongji_dian, float banjing, float shijian,
                                   float jiaodu, std::int32_t jiantoushu);
    /// Kind 1 of the warning decal: a circle of radius `banjing` filling over `shijian`.
    platform::Object* circle_warning(platform::Vec3 weizhi, float banjing, float shijian);
    /// Kind 2: an arc toward `gongji_dian` with heading `jiaodu`, its masked parts filling.
    platform::Object* arc_warning(platform::Vec3 weizhi, platform::Vec3 gongji_dian, float banjing,
                                  float shijian, float jiaodu);
    /// Kind 3: `jiantoushu` lines fanned over `jiaodu` degrees toward `gongji_dian`.
    platform::Object* scatter_warning(platform::Vec3 weizhi, platform::Vec3 gongji_dian,
                                      float shijian, float jiaodu, std::int32_t jiantoushu);
    /// Launch sound: clip `yinyue_num` (0: none) of the positional bank at `weizhi`, at the
    /// effects volume times `yinyue_daxiao`.
    void zidankaishi_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t yinyue_num,
                                       float yinyue_daxiao);
    /// Table-driven warned cast (level mutations, dying monsters): bullet template and buff row
    /// from column 83 of skill row `num`, the type merged from the row of column 84, launched
    /// with a circle warning from `chusheng_weizhi` at `gongji_weizhi` on layer `_lay`, with no
    /// attacker, target or follow holder and damage 0. A bad cell is a table error naming the
    /// row and column.
    void jiaotu(std::int32_t num, platform::Vec3 chusheng_weizhi, platform::Vec3 gongji_weizhi,
                std::int32_t _lay);
    /// The first `num` spread angles in degrees: 0, -30, +30, -60, +60 ...
    static std::vector<float> sanshe_canshu(std::int32_t num);
    /// The ground point `juli` from `yuandian` toward `gongji_weizhi` turned by `jiaodu` degrees
    /// (height 0).
    static platform::Vec3 quxian_jiaodu_sheji_new(platform::Vec3 yuandian, float jiaodu,
                                                  platform::Vec3 gongji_weizhi, float juli);
    /// The colliders' units in sight of `weizhi` (walls and decoration block), each once,
    /// nearest first; equal distances keep their order (last collider first).
    std::vector<combat::juli_game> geshandaniu_game(const std::vector<platform::Collider2D*>& phy,
                                                    platform::Vec3 weizhi) const;
    /// Mask of the units a launcher on `layer` opposes: the player side for the monster weapon
    /// layer (the monster unit layer when `diwo` is 2), else the monster side.
    static std::int32_t diwo_layer(std::int32_t layer, std::int32_t diwo);
    /// 1 for player-side launchers, 0 for the monster weapon layer.
    static std::int32_t wuqi_lay(std::int32_t num);
    /// The unit axis of a capsule direction: 0 x, 1 y, 2 z, others x.
    static platform::Vec3 direction_cap(std::int32_t num);
    /// Swaps the two sides when `guanxi` is 1 (0 becomes 1, 1 and 2 become 0); otherwise `num`.
    static std::int32_t diwo_huhuan(std::int32_t num, std::int32_t guanxi);
    /// Entry `num` - 1 of `lizi_mofa` (null outside the list).
    platform::Object* lizi_mofa_xunzhao(std::int32_t num) const;
    /// The point at angle `radin` (radians) on a circle of radius `m_Radius` round the origin.
    static platform::Vec2 GetCirclePoint(float m_Radius, float radin);
    /// `min` + (`max` - `min`) times the next value of the hub's own generator.
    float GetRandomValue(float min, float max);
    /// Where a unit's particles start: its capsule centre pushed forward by 0.4 of the capsule's
    /// side extent and lowered to 0.3 above the capsule's bottom.
    static platform::Vec3 lizi_chusheng_weizhi(const combat::guaishuxing& guai);
    /// Attaches the swing trail `yibanyuzhiti[24]` to a weapon near the tip of its capsule; its
    /// width follows the capsule's radius. Returns the trail object.
    platform::Object& gongji_jianying(platform::Object& gongji_wuqi);

    // ---- end of skill records and rows ---------------------------------------------------------

    /// Applies a picked reward to the live player (jingtougenzong_rouge.cpp): its record goes
    /// into the player's buff list named by attribute 90; value 9 also applies it at once.
    void rouge_shuxing_fuzhi(std::int32_t id);

    // ---- Area hits and combat effects (jingtougenzong_area.cpp, jingtougenzong_effects.cpp,
    // ---- jingtougenzong_sounds.cpp) -----------------------------------------------------------
    /// Area damage: nothing unless `fanwei` and `shanghai` are above 0; the area sound, the area
    /// effect `yibanyuzhiti[yuzhiti]` scaled by `fanwei`, and `shanghai` once to every unit with
    /// a 3D collider in the sphere (the monster side when `lay_leixing` is not 0, else the
    /// player side), direction away from `weizhi`, no attacker, hit code 6.
    void fanwei_shanghai(float fanwei, float shanghai, platform::Vec3 weizhi,
                         std::int32_t lay_leixing, std::int32_t yuzhiti);
    /// Area buff: the record of skill row `shuju` fully applied once to every unit of the
    /// launcher's own side within 6 of `weizhi`, with pick-up effect 26 on each (no caller).
    void fanwei_buff(std::int32_t shuju, platform::Vec3 weizhi, std::int32_t lay_leixing);
    /// Area effect: `yibanyuzhiti[yuzhiti]` at `weizhi`, its scale times `num`, its particles
    /// playing, destroyed its main duration + 0.5 s later. Returns it.
    platform::Object* fanwei_buff_ins(float num, platform::Vec3 weizhi, std::int32_t yuzhiti);
    /// Staggered hit: 0.1 x `j` s later, `dangqian_shanghai` to the unit (when it still exists)
    /// at its collider centre, hit code 5, with staggered-hit effect 6 for 1.1 s.
    void yanchi_shanghai(combat::guaishuxing& gshuxing, std::int32_t j, float dangqian_shanghai);
    /// Floating number of |`shanghai`| (none below 1) at `v3`, following `tran`; template
    /// `xuetiao`, else the number of `yibanyuzhiti[leixing]`; grouped by `weiyima` + `leixing`;
    /// drifting along the ground direction of `fangxiang`. Returns it (null when none shows).
    platform::FloatingNumber* piaoxue(platform::Object* tran, platform::Vec3 v3, float shanghai,
                                      platform::Object* xuetiao, const std::string& weiyima,
                                      std::int32_t leixing, platform::Vec3 fangxiang);
    /// Camera shake: one impulse of (d.x x `bili`, -0.2, d.z x `bili`), d = normalised `weizhi`.
    void jingtou_zhendong(platform::Vec3 weizhi, float bili);
    /// Hurt flash: the camera effect `texie` plays its hurt animation (an error without one).
    void jingtou_diaoxue();
    /// One-shot effect `yibanyuzhiti[num]` at `weizhi`, under `tran` when given, destroyed its
    /// main particle duration + 0.5 s later. Returns it.
    platform::Object* daoju_texiao(platform::Vec3 weizhi, std::int32_t num, platform::Object* tran);
    /// Ring effect 25 at `weizhi` + (0, 0.3, 0), particles living `yanchi` s, scale times
    /// `fanwei`, destroyed `yanchi` + 2 s later (no caller). Returns it.
    platform::Object* quanquan_yuzhiti(platform::Vec3 weizhi, float yanchi, float fanwei);
    /// Cast marker 52 at `weizhi`, scale times `daxiao`, running out once; returns it.
    platform::Object* shifa_tishi(platform::Vec3 weizhi, float daxiao);
    /// Velocity clamp of a moving unit's body: both ground axes to -40..40.
    static void fangzhi_chuanqiang(platform::Rigidbody2D& rig);
    /// Knock-back of the unit on `rig_` by `tuili` along the ground direction (no caller).
    void tuitui_ta(platform::Rigidbody2D& rig_, float tuili, platform::Vec3 jiaodu_normalized);
    /// Delayed death effect: `dengdai` s of game time later, `guai_siwang_texiao(guai)`.
    void guai_siwang_texiao_yanchi(platform::Object* guai, float dengdai);
    /// Death effect now: a pooled effect takes the unit's 3D collider's place and size, and
    /// the unit's object is deactivated (nothing when the object is gone).
    void guai_siwang_texiao(platform::Object* guai);
    /// A free pooled death effect, activated; a new copy of `yibanyuzhiti[2]` when none is free.
    combat::wangge_lizi* chuqiao_();
    /// Close-up hook: waits 1 s of game time, then 3 s of real time, and does nothing else
    /// (no caller).
    void jingtou_texie(platform::Object* game);
    /// Hit sound of bullets, lasers and particles (clip 0: none), at the effects volume x
    /// `yinyue_daxiao`.
    void zidankaishihit_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t yinyue_num,
                                          float yinyue_daxiao);
    /// Death sound of a unit, as the hit sound.
    void guaidie_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t yinyue_num,
                                   float yinyue_daxiao);
    /// Second launch sound of a bullet, as the hit sound.
    void dulong_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t yinyue_num,
                                  float yinyue_daxiao);
    /// Area sound: clip 75 at 0.8 x the effects volume.
    void zidanfanwei_shengyin_kongjian(platform::Vec3 weizhi);
    /// Monster attack-start sound from unit row `zidan_leixing`: clip column 30 at the volume of
    /// column 31, not scaled by the effects volume.
    void guaikaishi_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t zidan_leixing);
    /// Monster hit sound from unit row `zidan_leixing`: clip column 32 at column 33 x the effects
    /// volume.
    void guaihit_shengyin_kongjian(platform::Vec3 weizhi, std::int32_t zidan_leixing);
    /// Coin sound object: an empty object at the point with audio slot 8, gone after the length
    /// of clip 5 (no caller; nothing plays). Returns it.
    platform::Object* jinbi_shengyin_kongjian(platform::Vec3 weizhi);
    /// The audio source of slot `num` (1 to 9, else the plain slot) of the object's audio slot
    /// holder, added when empty, with the 3D settings; null for no object.
    platform::AudioSource* shengyin_zengjia(platform::Object* game, std::int32_t num, bool kaibo);
    /// 3D sound settings: logarithmic, fully 3D, distances 45 to 75, group `mix`.
    void shengyin_kongjian_kongzhi(platform::AudioSource& audi, bool kaibo);
    /// Interface sound `yinyue_num` on `AudioSource_` at its base volume x the effects volume.
    void ui_shengyin_kongzhi(std::int32_t yinyue_num);

    /// General effect templates named by the combat effects.
    static constexpr int kDeathEffect = 2, kStaggeredHitEffect = 6, kRingEffect = 25,
                         kPickupEffect = 26, kCastMarker = 52;
    /// Clip of the area sound.
    static constexpr std::int32_t kAreaSoundClip = 75;
    // ---- end of area hits and combat effects --------------------------------------------------

private:
    void creation_loop();
    // The warned launch's wait and launch.
    platform::Routine warned_launch(combat::LaunchRequest request, float wait,
                                    platform::Handle<platform::Object> follow);
    // The delayed release of one bullet.
    platform::Routine delayed_release(platform::Handle<platform::Object> bullet, float wait);
    // The waits of the staggered hit, the delayed death effect and the close-up hook.
    platform::Routine staggered_hit(platform::Handle<combat::guaishuxing> unit, float wait,
                                    float damage);
    platform::Routine death_effect_after(platform::Handle<platform::Object> guai, float wait);
    platform::Routine close_up(platform::Handle<platform::Object> game);
    // Plays clip `clip` of the positional bank at `weizhi` with `volume` (clip 0: nothing).
    void play_positional(platform::Vec3 weizhi, std::int32_t clip, float volume);
    // The effects volume of the settings record (1 without one).
    float effects_volume() const;
};

} // namespace data
