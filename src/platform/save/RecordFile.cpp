/*
 * Reads a record's text and sorts failures into outcomes a caller can continue from. Password
 * problems leave the file in place, while other read failures move it aside through
 * set_aside_damaged.
 */
#include "platform/save/RecordFile.h"

#include "platform/log/Log.h"

namespace platform {

std::optional<std::string> read_record_text(std::string_view key_path, const SaveSettings& settings,
                                            LoadOutcome& outcome) {
    if (!exists(key_path, settings)) {
        // exists() answers false for a refused key as well as for an absent file; this call
        // separates the two by throwing for the former.
        save_file_path(key_path, settings); // throws for a refused key path
        outcome = LoadOutcome::Missing;
        return std::nullopt;
    }
    try {
        std::string text = load_raw(key_path, settings);
        outcome = LoadOutcome::Loaded;
        return text;
    } catch (const SaveError& e) {
        if (e.kind() == SaveErrorKind::BadKey) throw;
        if (e.kind() == SaveErrorKind::NoPassword || e.kind() == SaveErrorKind::WrongPassword) {
            log_error("save key \"" + std::string(key_path) + "\": " + e.what());
            outcome = LoadOutcome::Refused;
            return std::nullopt;
        }
        set_aside_damaged(key_path, settings, e.what());
        outcome = LoadOutcome::Damaged;
        return std::nullopt;
    }
}

void set_aside_damaged(std::string_view key_path, const SaveSettings& settings,
                       const std::string& why) {
    std::string line = "save key \"" + std::string(key_path) + "\": " + why;
    try {
        if (auto kept = keep_damaged(key_path, settings))
            line += "; the file was kept as " + kept->string();
    } catch (const SaveError& e) {
        // A failed move is added to the same log entry rather than thrown, so loading can still go
        // on.
        line += std::string("; ") + e.what();
    }
    log_error(line);
}

} // namespace platform
