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
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerUnit.h"
#include "data/SaveFiles.h"
#include "data/TableSet.h"
#include "data/cundang.h"
#include "data/shezhi_cundang.h"
#include "platform/core/Component.h"
#include "platform/ui/SlotList.h"

namespace data {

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

private:
    void creation_loop();
};

} // namespace data
