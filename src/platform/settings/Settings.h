#pragma once
// The program's settings: where persistent data and content live, the save password and the
// outside web addresses. Values come in layers, each overriding the one before:
//   1. built-in defaults: data folder $XDG_DATA_HOME/vandrel (when XDG_DATA_HOME is set and
//      absolute), else $HOME/.local/share/vandrel, else ./vandrel-data; content folder the
//      build's content/ folder; no save password; no web addresses;
//   2. the shipped settings file <content folder>/settings/defaults.conf, which the game ships
//      with its password (never a literal in code);
//   3. the user's settings file: the file named by VANDREL_SETTINGS, else
//      $XDG_CONFIG_HOME/vandrel/settings.conf or ~/.config/vandrel/settings.conf when present;
//   4. environment variables: VANDREL_DATA_DIR, VANDREL_SAVE_PASSWORD, VANDREL_WEB_ADDRESSES,
//      VANDREL_CONTENT_DIR. An empty variable counts as unset.
// The content folder is settled first (layers 1, 3, 4), since the shipped file lives in it.
// File format: UTF-8 text, one "key = value" per line; blank lines and lines starting with "#"
// are ignored; spaces around key and value are trimmed. Keys: data_dir, save_password,
// web_addresses, content_dir. A relative folder in a file is relative to that file's folder.
// web_addresses (in a file or in VANDREL_WEB_ADDRESSES) is a list separated by spaces or
// commas. An unknown key, a line without "=", an unreadable file, or a missing file that
// VANDREL_SETTINGS names explicitly is a problem naming the file and line: that line (or
// file) is skipped and every other setting, the shipped ones included, still holds. A
// problem's text never repeats a line's content, so a password cannot leak through it.
// A content folder given on the command line overrides every layer.
// The password is never written to the log: describe() shows only whether one is set.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A settings file line, or a whole file, that could not be used.
struct SettingsProblem {
    std::filesystem::path file;
    /// 1-based line, or 0 when the whole file is at fault.
    int line = 0;
    std::string why;
    /// "settings file <file> line <n>: <why>".
    std::string text() const;
};

/// The resolved settings.
struct Settings {
    /// The persistent data folder (saves go below it).
    std::filesystem::path data_dir;
    /// The content folder (scenes, tables, text assets).
    std::filesystem::path content_dir;
    /// The save store's password; empty when no layer sets one.
    std::string save_password;
    /// Outside web addresses (the date fetch); none by default.
    std::vector<std::string> web_addresses;
    /// The settings files that were read, in layer order.
    std::vector<std::filesystem::path> files_read;
    /// Lines and files that were skipped, in reading order.
    std::vector<SettingsProblem> problems;

    /// One line per setting for the log, with the password hidden.
    std::string describe() const;
};

/// Looks up an environment variable: its value, or none when unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// The process environment.
EnvLookup process_environment();

/// Resolves the settings from the layers above, reading variables through `env`; a given
/// `content_dir` (the command line's) overrides every layer's content folder.
Settings load_settings(const EnvLookup& env = process_environment(),
                       const std::optional<std::filesystem::path>& content_dir = std::nullopt);

/// Writes each of the settings' problems to the error log, once.
void report_settings_problems(const Settings& s);

/// The settings the program runs with: those installed by set_current_settings, else loaded
/// on first use from the process environment (their problems are logged then).
const Settings& current_settings();
/// Installs the settings the program runs with (the app at start, tests for their folders).
void set_current_settings(Settings s);

} // namespace platform
