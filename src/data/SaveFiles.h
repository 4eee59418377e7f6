#pragma once
// The save files of both mode hubs: one encrypted file per key below the persistent data folder.
// Both hubs (`jingtougenzong`, `zhuizong`) carry the same three operations and forward them here,
// so the two modes save exactly alike.
//
// Decisions:
// - File of key k: <data folder>/vandrel_/<k>.bytes. Keys: "shezhi_" (dungeon settings),
//   "shezhi__" (survivor settings), "cundang" + level (dungeon run records, "cundang12").
// - wenjian_shezhi(): AES with the password of the program's settings (save_password, shipped in
//   content/settings/defaults.conf), under the settings' data folder, no compression. Built
//   afresh for every load and save, so a changed setting applies at the next call.
// - A null record is neither saved nor loaded.
// - Loading a file that cannot be read, decrypted or parsed logs an error naming the key and the
//   file, moves the file aside ("<name>.damaged-<ms>") and leaves the record as it was; the
//   caller goes on (the start-up is not stopped by one damaged file). A missing file leaves the
//   record as it is. A failed write leaves the old file and raises platform::SaveError.
// - The password is never logged.

#include <string>
#include <string_view>

#include "platform/save/RecordFile.h"
#include "platform/save/SaveStore.h"

namespace data {

/// Folder of the game's save files below the persistent data folder.
inline constexpr std::string_view kSaveFolder = "vandrel_/";
/// Ending of the game's save file names.
inline constexpr std::string_view kSaveSuffix = ".bytes";
/// Key of the dungeon settings record.
inline constexpr std::string_view kDungeonSettingsKey = "shezhi_";
/// Key of the survivor settings record.
inline constexpr std::string_view kSurvivorSettingsKey = "shezhi__";

/// Key path of a key inside the store's folder: "vandrel_/" + key + ".bytes".
std::string save_key_path(std::string_view key);
/// Key of the run record of a level: "cundang" + the decimal level number.
std::string cundang_key(int level);

/// The store settings both hubs use (see above).
platform::SaveSettings wenjian_shezhi();

/// Writes `value` as JSON to the file of key `name`; nothing when value is null.
template <platform::Reflected R>
void wenjian_baocun(std::string_view name, const R* value) {
    if (value == nullptr) return;
    platform::save_record(save_key_path(name), *value, wenjian_shezhi());
}

/// Overwrites the fields of `value` that the file of key `name` holds and returns value (null
/// for a null value, reading nothing). A missing or damaged file leaves value as it was.
template <platform::Reflected R>
R* wenjian_duqu(std::string_view name, R* value) {
    if (value == nullptr) return nullptr;
    platform::load_record(save_key_path(name), *value, wenjian_shezhi());
    return value;
}

} // namespace data
