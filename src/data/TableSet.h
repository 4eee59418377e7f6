#pragma once
// The designer tables of one mode hub, with the two readers and the loader.
//
// Both hubs (the dungeon hub `jingtougenzong` and the survivor hub `zhuizong`) hold one
// TableSet each and call its readers and its loader; there is a single implementation, so the
// two modes read tables exactly alike. The fields keep the hub's field names, so hub code reads
// e.g. `tables.guai_shuxing_str.real_at(kind, 2)`.
//
// Slots of `donghua_peibiao` (sixteen text assets set by the scene data):
//   0 guai_shuxing_str, 1 donghua_peibiao_str, 2 jianzhu_peibiao_str, 3 guanka_peibiao_str,
//   4 never loaded, 5 jineng_shanghaishuxing_peibiao_str, 6 taozhuang_peibiao_str,
//   7 fanyi_peibiao_str (default language), 8-11 guaipaixu_peibiao_str1-4 (three-level),
//   12-15 further languages, loaded into fanyi_peibiao_str on a language change.
//
// Decisions:
// - The readers take the asset's text; the loader gets the texts through a TextSource, so the
//   same code serves the engine's text assets, files under content/ and tests.
// - A slot the loader reaches that has no asset, or whose asset cannot be read, raises a
//   TableError naming the slot and the field; the slots before it are already filled and the
//   ones after it are left as they were (loading stops there, as start-up does).
// - Readers keep their target's slot and field labels and replace only its rows.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "platform/core/Reflect.h"

namespace data {

/// Gives the text of a table asset; throws (any std::exception) when it cannot.
class TextSource {
public:
    virtual ~TextSource() = default;
    /// The whole UTF-8 text of `asset`.
    virtual std::string text(const platform::AssetRef& asset) const = 0;
    /// The file of `asset` as messages name it (by default its content path).
    virtual std::string file_name(const platform::AssetRef& asset) const { return asset.path; }
};

/// Reads table assets through the engine's text assets (paths checked to stay inside the
/// content folder, UTF-8 checked): below `content_dir`, or below the current settings' content
/// folder when it is empty.
class AssetTextSource final : public TextSource {
public:
    AssetTextSource() = default;
    explicit AssetTextSource(std::filesystem::path content_dir) : dir_(std::move(content_dir)) {}
    std::string text(const platform::AssetRef& asset) const override;
    /// The path of the asset's file below the content folder.
    std::string file_name(const platform::AssetRef& asset) const override;

private:
    std::filesystem::path dir_;
};

/// Table assets held in memory by path (tests, generated tables).
class MemoryTextSource final : public TextSource {
public:
    /// Sets the text of the asset at `path`.
    void put(std::string path, std::string text) { texts_[std::move(path)] = std::move(text); }
    std::string text(const platform::AssetRef& asset) const override;

private:
    std::map<std::string, std::string> texts_;
};

/// The sixteen table slots and the tables read from them.
class TableSet {
public:
    /// Number of table slots the scene hands to a hub.
    static constexpr int kSlotCount = 16;

    /// Creates every table empty, each labelled with its field name and fixed slot.
    TableSet();

    // Two-level tables.
    Table guai_shuxing_str;
    Table wenben_peibiao_str; // never filled
    Table donghua_peibiao_str;
    Table jianzhu_peibiao_str;
    Table jineng_shanghaishuxing_peibiao_str;
    Table guanka_peibiao_str;
    Table taozhuang_peibiao_str;
    Table fanyi_peibiao_str;
    /// The sixteen text assets (scene data).
    std::vector<platform::AssetRef> donghua_peibiao;
    // Three-level tables.
    Table3 guaipaixu_peibiao_str1;
    Table3 guaipaixu_peibiao_str2;
    Table3 guaipaixu_peibiao_str3;
    Table3 guaipaixu_peibiao_str4;

    /// Two-level reader: clears `target`'s rows and fills them from `text` (double quotes and
    /// carriage returns removed; rows on line feed, cells on tab, empty pieces kept).
    static void Gettext(std::string_view text, Table& target);
    /// Three-level reader: as Gettext, but only carriage returns are removed and each cell is
    /// split further on "#", empty pieces kept.
    static void Gettext_zhongji(std::string_view text, Table3& target);

    /// Loader: fills slots 0, 1, 2, 3, 5, 6, 7 (two-level) and 8 to 11 (three-level), in that
    /// order, into their fields. Slots 4 and 12 to 15 are not touched. TableError on a missing
    /// or unreadable slot.
    void peibiao(const TextSource& source);

    /// Reads slot `slot` with the two-level reader into `target` and labels it with the slot
    /// (the translation reload of a language change uses this). TableError as peibiao.
    void load_two_level(int slot, Table& target, const TextSource& source) const;
    /// Reads slot `slot` with the three-level reader into `target`.
    void load_three_level(int slot, Table3& target, const TextSource& source) const;

    /// The monster-order table of number `num`: 2, 3 or 4 give tables 2 to 4, anything else 1.
    const Table3& guaipaixu_peibiao_qude(int num) const;

private:
    std::string slot_text(int slot, const std::string& field, const TextSource& source) const;
};

} // namespace data
