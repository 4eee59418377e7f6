/*
 * Builds the program's settings by reading each source into a Layer of optional values and copying
 * the set ones over a Settings in rising order of priority. resolve drives this: it takes
 * built_in, finds the content folder, reads the shipped file from there, then applies the user's
 * file and the environment on top. Lines and files that cannot be used become entries in the
 * problems list instead of stopping the load. The result in use sits in one process-wide slot,
 * filled by set_current_settings or by the first call to current_settings.
 */
#include "platform/settings/Settings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/log/Log.h"

#ifndef VANDREL_CONTENT_DIR
// Used when the build does not define the macro; being relative, it then depends on the working
// directory.
#define VANDREL_CONTENT_DIR "content"
#endif

namespace platform {
namespace fs = std::filesystem;
namespace {

// Values one layer sets; unset members leave the layer below in force.
struct Layer {
    // Unset differs from set but empty: an empty password or address list from a file still
    // replaces the value of a lower layer.
    std::optional<fs::path> data_dir;
    std::optional<fs::path> content_dir;
    std::optional<std::string> password;
    std::optional<std::vector<std::string>> web;
};

std::string trim(std::string_view s) {
    // The carriage return matters because files are opened in binary mode, so a line ending in
    // "\r\n" still carries it after getline.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

std::vector<std::string> split_addresses(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        // Separators may be repeated or mixed: "a, b" closes "a" at the comma, and the space then
        // finds cur empty and adds nothing.
        if (c == ' ' || c == ',' || c == '\t') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last address has no separator after it, so it is added here.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::optional<std::string> env_value(const EnvLookup& env, std::string_view name) {
    auto v = env(name);
    if (!v || v->empty()) return std::nullopt;
    return v;
}

// Reads one settings file into a layer. A missing file gives none, and is a problem only when
// `required`. A line that cannot be used is a problem naming the file and line; every other
// line still counts.
std::optional<Layer> read_file(const fs::path& file, bool required,
                               std::vector<SettingsProblem>& problems) {
    std::error_code ec;
    // With an error code passed, a check that fails returns false instead of throwing, so such a
    // path is handled as a missing file.
    if (!fs::exists(file, ec)) {
        if (required) problems.push_back({file, 0, "the file does not exist"});
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back({file, 0, "the file cannot be read"});
        return std::nullopt;
    }
    Layer layer;
    fs::path base = file.parent_path();
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Only the first "=" splits the line, so a value may contain more of them: "save_password
        // = a=b" gives the value "a=b".
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back({file, line_no, "the line has no \"=\"; it is ignored"});
            continue;
        }
        std::string key = trim(std::string_view(line).substr(0, eq));
        std::string value = trim(std::string_view(line).substr(eq + 1));
        if (key == "data_dir") {
            layer.data_dir = base / value; // an absolute value replaces the base
        } else if (key == "content_dir") {
            layer.content_dir = base / value;
        } else if (key == "save_password") {
            layer.password = value;
        } else if (key == "web_addresses") {
            layer.web = split_addresses(value);
        } else {
            // The text names the allowed keys but not the one found, since a mistyped line may
            // hold the password.
            problems.push_back({file, line_no,
                                "unknown key, the line is ignored (the keys are data_dir, "
                                "content_dir, save_password and web_addresses)"});
        }
    }
    // Reaching the end of the file does not set bad(), only a read error does. The lines read
    // before the error stay in the layer.
    if (in.bad()) problems.push_back({file, 0, "the file cannot be read to its end"});
    return layer;
}

Layer env_layer(const EnvLookup& env) {
    Layer layer;
    if (auto v = env_value(env, "VANDREL_DATA_DIR")) layer.data_dir = fs::path(*v);
    if (auto v = env_value(env, "VANDREL_CONTENT_DIR")) layer.content_dir = fs::path(*v);
    if (auto v = env_value(env, "VANDREL_SAVE_PASSWORD")) layer.password = *v;
    if (auto v = env_value(env, "VANDREL_WEB_ADDRESSES")) layer.web = split_addresses(*v);
    return layer;
}

void apply(Settings& s, const Layer& l) {
    if (l.data_dir) s.data_dir = *l.data_dir;
    if (l.content_dir) s.content_dir = *l.content_dir;
    if (l.password) s.save_password = *l.password;
    if (l.web) s.web_addresses = *l.web;
}

Settings built_in(const EnvLookup& env) {
    Settings s;
    auto xdg = env_value(env, "XDG_DATA_HOME");
    auto home = env_value(env, "HOME");
    // A relative XDG_DATA_HOME is passed over: with "data" there and HOME "/home/u", the folder is
    // /home/u/.local/share/vandrel.
    if (xdg && fs::path(*xdg).is_absolute())
        s.data_dir = fs::path(*xdg) / "vandrel";
    else if (home)
        s.data_dir = fs::path(*home) / ".local" / "share" / "vandrel";
    else
        s.data_dir = "vandrel-data";
    s.content_dir = VANDREL_CONTENT_DIR;
    return s;
}

// The user's file and whether it must exist.
std::optional<std::pair<fs::path, bool>> user_file(const EnvLookup& env) {
    // A file named explicitly must exist, hence true; the default places below may be empty
    // without a problem being recorded.
    if (auto v = env_value(env, "VANDREL_SETTINGS")) return std::make_pair(fs::path(*v), true);
    auto xdg = env_value(env, "XDG_CONFIG_HOME");
    if (xdg && fs::path(*xdg).is_absolute())
        return std::make_pair(fs::path(*xdg) / "vandrel" / "settings.conf", false);
    if (auto home = env_value(env, "HOME"))
        return std::make_pair(fs::path(*home) / ".config" / "vandrel" / "settings.conf", false);
    return std::nullopt;
}

Settings resolve(const EnvLookup& env, const std::optional<fs::path>& content_dir) {
    Settings s = built_in(env);
    Layer env_values = env_layer(env);
    // The command line's folder takes the environment's place in the top layer, so both the early
    // step and the final apply keep it above the files.
    if (content_dir) env_values.content_dir = *content_dir;
    std::optional<Layer> user;
    fs::path user_path;
    if (auto f = user_file(env)) {
        user_path = f->first;
        // Read before the shipped file because it may move the content folder, so its problems are
        // listed first even though its layer is applied later.
        user = read_file(f->first, f->second, s.problems);
    }
    // The content folder first: the shipped file lives in it.
    Layer content_only;
    if (user) content_only.content_dir = user->content_dir;
    apply(s, content_only);
    // Only the content folder is taken from the environment here; its other values must wait until
    // both files have been applied.
    apply(s, Layer{std::nullopt, env_values.content_dir, std::nullopt, std::nullopt});
    fs::path shipped = s.content_dir / "settings" / "defaults.conf";
    if (auto l = read_file(shipped, false, s.problems)) {
        apply(s, *l);
        s.files_read.push_back(shipped);
    }
    // Applied in full only now, so that its values, the content folder included, win over those of
    // the shipped file.
    if (user) {
        apply(s, *user);
        s.files_read.push_back(user_path);
    }
    apply(s, env_values);
    return s;
}

// A null pointer means that nothing is installed yet. Being a local static, the slot is
// constructed on first call, whichever code asks first.
std::unique_ptr<Settings>& installed() {
    static std::unique_ptr<Settings> s;
    return s;
}

} // namespace

std::string SettingsProblem::text() const {
    return "settings file " + file.string() + (line > 0 ? " line " + std::to_string(line) : "") +
           ": " + why;
}

std::string Settings::describe() const {
    std::ostringstream out;
    out << "data_dir = " << data_dir.string() << "\n";
    out << "content_dir = " << content_dir.string() << "\n";
    out << "save_password = " << (save_password.empty() ? "(not set)" : "(set, hidden)") << "\n";
    out << "web_addresses =";
    for (const auto& a : web_addresses) out << " " << a;
    out << "\n";
    for (const auto& f : files_read) out << "read " << f.string() << "\n";
    return out.str();
}

EnvLookup process_environment() {
    // The name is copied because getenv needs a terminated string, which a string_view does not
    // promise. The value is copied too, so the result does not depend on the environment's own
    // storage.
    return [](std::string_view name) -> std::optional<std::string> {
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

Settings load_settings(const EnvLookup& env, const std::optional<fs::path>& content_dir) {
    return resolve(env, content_dir);
}

void report_settings_problems(const Settings& s) {
    for (const auto& p : s.problems) log_error(p.text());
}

// The returned reference lasts until the next set_current_settings, which destroys the object it
// refers to.
const Settings& current_settings() {
    auto& s = installed();
    if (!s) {
        s = std::make_unique<Settings>(resolve(process_environment(), std::nullopt));
        report_settings_problems(*s);
    }
    return *s;
}

// Logs nothing: a caller that wants the problems of `s` in the log calls report_settings_problems
// itself, as the lazy load above does.
void set_current_settings(Settings s) {
    installed() = std::make_unique<Settings>(std::move(s));
}

} // namespace platform
