/*
 * Turns tab-separated text assets into the string tables of a TableSet. For each slot, slot_text
 * finds the asset reference in donghua_peibiao and gets its text from the TextSource, a reader
 * splits that text into rows, and the loader then stamps the table with its slot and file.
 * donghua_peibiao has to be filled before loading, because slot numbers index into it. The text
 * comes from the engine's assets or from a map in memory.
 */
#include "data/TableSet.h"

#include "data/CompoundText.h"
#include "platform/assets/TextAsset.h"
#include "platform/settings/Settings.h"

namespace data {

namespace {

// Treats drop as a set of characters, not as a sequence: a"b followed by a carriage return, with
// both of those in drop, gives ab. It works byte by byte, so multi-byte UTF-8 text stays whole as
// long as drop holds ASCII only.
std::string without(std::string_view text, std::string_view drop) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) out.push_back(c);
    return out;
}

} // namespace

std::string AssetTextSource::text(const platform::AssetRef& asset) const {
    return dir_.empty() ? platform::read_text_asset(asset) : platform::read_text_asset(asset, dir_);
}

std::string AssetTextSource::file_name(const platform::AssetRef& asset) const {
    // With an empty dir_ the settings are asked on each call, so the name follows the content
    // folder in force at that moment.
    return ((dir_.empty() ? platform::current_settings().content_dir : dir_) / asset.path).string();
}

std::string MemoryTextSource::text(const platform::AssetRef& asset) const {
    auto it = texts_.find(asset.path);
    // slot_text catches this and rethrows it as a TableError with the slot and field added.
    if (it == texts_.end()) throw std::runtime_error("no text asset \"" + asset.path + "\"");
    return it->second;
}

TableSet::TableSet() {
    // Generic because Table and Table3 are different types that share these two members.
    auto label = [](auto& t, int slot, const char* field) {
        t.slot = slot;
        t.field = field;
    };
    label(guai_shuxing_str, 0, "guai_shuxing_str");
    // Slot -1 marks a table without an asset; slot_text rejects negative slots.
    label(wenben_peibiao_str, -1, "wenben_peibiao_str");
    label(donghua_peibiao_str, 1, "donghua_peibiao_str");
    label(jianzhu_peibiao_str, 2, "jianzhu_peibiao_str");
    label(guanka_peibiao_str, 3, "guanka_peibiao_str");
    label(jineng_shanghaishuxing_peibiao_str, 5, "jineng_shanghaishuxing_peibiao_str");
    label(taozhuang_peibiao_str, 6, "taozhuang_peibiao_str");
    label(fanyi_peibiao_str, 7, "fanyi_peibiao_str");
    label(guaipaixu_peibiao_str1, 8, "guaipaixu_peibiao_str1");
    label(guaipaixu_peibiao_str2, 9, "guaipaixu_peibiao_str2");
    label(guaipaixu_peibiao_str3, 10, "guaipaixu_peibiao_str3");
    label(guaipaixu_peibiao_str4, 11, "guaipaixu_peibiao_str4");
}

// Quotes go before the split, so a quoted line feed still starts a new row. Text ending in a line
// feed gets one more row, made from the empty last piece.
void TableSet::Gettext(std::string_view text, Table& target) {
    target.rows.clear();
    for (const std::string& line : gezi_split(without(text, "\"\r"), "\n"))
        target.rows.push_back(gezi_split(line, "\t"));
}

void TableSet::Gettext_zhongji(std::string_view text, Table3& target) {
    target.rows.clear();
    for (const std::string& line : gezi_split(without(text, "\r"), "\n")) {
        std::vector<std::vector<std::string>> cells;
        // The inner split relies on gezi_split's default separator. A line with 1#2, a tab and 3
        // becomes one row of two cells, {1, 2} and {3}.
        for (const std::string& cell : gezi_split(line, "\t")) cells.push_back(gezi_split(cell));
        target.rows.push_back(std::move(cells));
    }
}

std::string TableSet::slot_text(int slot, const std::string& field,
                                const TextSource& source) const {
    // The negative test must come first, since the cast would turn -1 into a huge index, and the
    // size test must precede the element access.
    if (slot < 0 || static_cast<std::size_t>(slot) >= donghua_peibiao.size() ||
        donghua_peibiao[static_cast<std::size_t>(slot)].empty())
        throw TableError(slot, field, -1, -1,
                         "the slot holds no text asset (donghua_peibiao has " +
                             std::to_string(donghua_peibiao.size()) + " entries)");
    const platform::AssetRef& asset = donghua_peibiao[static_cast<std::size_t>(slot)];
    try {
        return source.text(asset);
    } catch (const std::exception& e) {
        throw TableError(slot, field, -1, -1, std::string("cannot read the file: ") + e.what(),
                         source.file_name(asset));
    }
}

void TableSet::load_two_level(int slot, Table& target, const TextSource& source) const {
    // Fetching the text before touching target means that a missing or unreadable slot throws
    // while the old rows and labels are still in place.
    std::string text = slot_text(slot, target.field, source);
    Gettext(text, target);
    // The slot can differ from the constructor's label: reading slot 12 into fanyi_peibiao_str
    // changes its slot from 7 to 12.
    target.slot = slot;
    target.file = source.file_name(donghua_peibiao[static_cast<std::size_t>(slot)]);
}

void TableSet::load_three_level(int slot, Table3& target, const TextSource& source) const {
    std::string text = slot_text(slot, target.field, source);
    Gettext_zhongji(text, target);
    target.slot = slot;
    // slot_text has already thrown for a slot out of range, so the index needs no second check
    // here.
    target.file = source.file_name(donghua_peibiao[static_cast<std::size_t>(slot)]);
}

// Running this again puts slot 7 back into fanyi_peibiao_str, so another language has to be loaded
// after it, not before.
void TableSet::peibiao(const TextSource& source) {
    load_two_level(0, guai_shuxing_str, source);
    load_two_level(1, donghua_peibiao_str, source);
    load_two_level(2, jianzhu_peibiao_str, source);
    load_two_level(3, guanka_peibiao_str, source);
    load_two_level(5, jineng_shanghaishuxing_peibiao_str, source);
    load_two_level(6, taozhuang_peibiao_str, source);
    load_two_level(7, fanyi_peibiao_str, source);
    load_three_level(8, guaipaixu_peibiao_str1, source);
    load_three_level(9, guaipaixu_peibiao_str2, source);
    load_three_level(10, guaipaixu_peibiao_str3, source);
    load_three_level(11, guaipaixu_peibiao_str4, source);
}

// The reference points into this TableSet: it must not outlive the set, and a later load changes
// the rows behind it.
const Table3& TableSet::guaipaixu_peibiao_qude(int num) const {
    switch (num) {
    case 2:
        return guaipaixu_peibiao_str2;
    case 3:
        return guaipaixu_peibiao_str3;
    case 4:
        return guaipaixu_peibiao_str4;
    default:
        return guaipaixu_peibiao_str1;
    }
}

} // namespace data
