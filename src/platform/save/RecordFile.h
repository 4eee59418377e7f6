#pragma once
// Records kept in save files as JSON text, with the failure policy both game modes use:
// - save_record writes the record's JSON through the store (errors propagate as SaveError);
// - load_record leaves the record as it is when the file is missing; when the file cannot be
//   read, decrypted or parsed (or a member has the wrong type) it writes an error naming the
//   key and the file to the debug log, moves the file aside with keep_damaged so that a later
//   save cannot destroy it, leaves the record exactly as it was, and reports Damaged. The
//   caller goes on. A refused key path still throws SaveError (that is a program fault).
// - A file that is fine but cannot be opened because the save password is missing or another
//   one (kinds NoPassword, WrongPassword) is a set-up error: it is logged naming the setting,
//   the file stays where it is, the record is left as it was, and the outcome is Refused. The store refuses to save over such a file.
// - Any failure to read the decrypted text (malformed JSON, a member of the wrong type, a
//   number beyond the range of a double) counts as damage.

#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/save/SaveStore.h"

namespace platform {

/// What load_record did.
enum class LoadOutcome { Loaded, Missing, Damaged, Refused };

/// Writes `record` as JSON to the file of `key_path`.
template <Reflected R>
void save_record(std::string_view key_path, const R& record, const SaveSettings& settings) {
    save_raw(key_path, to_json(record), settings);
}

/// The text of a record file, or none: Missing when there is no file, Damaged when it could
/// not be read (already logged and moved aside), Refused for a missing or other password
/// (logged, the file left in place).
std::optional<std::string> read_record_text(std::string_view key_path, const SaveSettings& settings,
                                            LoadOutcome& outcome);
/// Logs `why` with the key and moves the file aside.
void set_aside_damaged(std::string_view key_path, const SaveSettings& settings,
                       const std::string& why);

/// Overwrites the fields of `record` present in the file of `key_path` (see the policy above).
template <Reflected R>
LoadOutcome load_record(std::string_view key_path, R& record, const SaveSettings& settings) {
    LoadOutcome outcome = LoadOutcome::Loaded;
    auto text = read_record_text(key_path, settings, outcome);
    if (!text) return outcome;
    try {
        overwrite_from_json(*text, record, save_file_path(key_path, settings).string());
    } catch (const std::exception& e) {
        // JsonError, or the JSON library's own error for a number beyond a double's range.
        set_aside_damaged(key_path, settings, e.what());
        return LoadOutcome::Damaged;
    }
    return LoadOutcome::Loaded;
}

} // namespace platform
