#pragma once
// The dungeon hub: one component in the first scene that every dungeon part reaches through
// the static `jing`. This part of the class holds the designer tables, the settings record and
// the run records with their save operations, the live player, and the language switch. The
// template lists, cameras, audio and the start-up `chushihua` come with the rest of the hub.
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

#include "combat/buff_shuju.h"
#include "data/PlayerUnit.h"
#include "data/SaveFiles.h"
#include "data/TableSet.h"
#include "data/cundang.h"
#include "data/shezhi_cundang.h"
#include "platform/core/Component.h"
#include "platform/ui/SlotList.h"

namespace platform {
class Collider2D;
}

namespace combat {
class guaishuxing;
}

namespace data {

struct beibaoshuju;
struct buff_fuzhi_fenpei_qun;
struct fangzi_shuju;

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

    // Hub fields of the start-up part that units and records read (scene data). They move to
    // the hub's field block when the start-up lands them.
    /// Empty template, copied where a bare object is needed.
    platform::Handle<platform::Object> kong_game;
    /// Monster templates, looked up by kind.
    std::vector<platform::Handle<platform::Object>> guaiyuzhiti;
    /// Character templates, looked up by kind.
    std::vector<platform::Handle<platform::Object>> npcyuzhiti;
    /// General templates addressed by index.
    std::vector<platform::Handle<platform::Object>> yibanyuzhiti;
    /// Attack templates: bullets, particle attacks, lasers.
    std::vector<platform::Handle<platform::Object>> zidan_yuzhiti;
    /// Layer numbers of the two sides and their weapons.
    static constexpr std::int32_t lay_int_play = 12;
    static constexpr std::int32_t lay_int_guai = 13;
    static constexpr std::int32_t lay_int_play_wuqi = 14;
    static constexpr std::int32_t lay_int_guai_wuqi = 15;
    /// Masks of the two unit layers.
    static constexpr std::int32_t lay_play = 1 << 12;
    static constexpr std::int32_t lay_guai = 1 << 13;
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

    /// Launch seam of the follow-up ball: set by the attack dispatch once it exists. Arguments:
    /// bullet template, origin, damage, weapon layer, attacker object, unit collider to hit,
    /// aim point, buff list, type record, attacker velocity. Empty: the ball is not launched.
    std::function<void(
        platform::Object& yuzhiti, platform::Vec3 weizhi, float shanghai, std::int32_t layer,
        platform::Object& gongjidanwei, platform::Collider2D& mubiao, platform::Vec3 mubiaodian,
        const combat::BuffList& buffshuju, const combat::BuffRef& leixing, platform::Vec3 sudu)>
        zidan_shanghai_dan;
    // ---- end of skill records and rows ---------------------------------------------------------

private:
    void creation_loop();
};

} // namespace data
