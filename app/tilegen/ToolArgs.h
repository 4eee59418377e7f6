#pragma once
// The tilegen tool's command lines: options with values, flags, plain words (map files), and
// options that apply to the word before them (a map's commonality and bounds). Every fault is
// a UsageError that names the option.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tilemap/Cell.h"
#include "tilegen/DirectionalBools.h"

namespace tilegen_tool {

/// A wrong command line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The options a command takes.
struct ArgSpec {
    std::vector<std::string> valued;  ///< options followed by a value
    std::vector<std::string> flags;   ///< options without a value
    std::vector<std::string> perWord; ///< valued options that apply to the word before them
};

/// A parsed command line.
struct Args {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> words;
    /// For each word, the per-word options that followed it.
    std::vector<std::map<std::string, std::string>> wordValues;

    /// True when the flag was given.
    bool Flag(const std::string& f) const;
    /// The option's value, if given.
    std::optional<std::string> Value(const std::string& k) const;
};

/// Parses `in` by `options`; "--help" is a flag of every command. A value that starts with "--"
/// is refused (a forgotten value must not swallow the next option).
Args ParseArgs(const std::vector<std::string>& in, const ArgSpec& options);

/// A whole number from lo to hi.
long long Integer(const std::string& s, const std::string& what, long long lo, long long hi);
/// A finite number.
float Real(const std::string& s, const std::string& what);
/// A number above 0.
float Positive(const std::string& s, const std::string& what);
/// Side letters t, b, l and r.
Lorvane::DirectionalBools Sides(const std::string& s, const std::string& what);
/// "X,Y" as a cell.
platform::Cell CellArg(const std::string& s, const std::string& what);
/// "WxH" as a size.
platform::Cell SizeArg(const std::string& s, const std::string& what);
/// Refuses an output path whose folder does not exist (before any work is done).
void CheckOutputFolder(const std::string& path, const std::string& what);

} // namespace tilegen_tool
