/*
 * Sorts a command line into flags, option values and plain words, and turns the text of single
 * values into checked numbers, cells and sides. ParseArgs only decides which text belongs to which
 * option; the commands then pass that text to the converters, which take the option's name for
 * their messages. Cells and sizes are split first and each part goes through the same whole-number
 * check.
 */
#include "ToolArgs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace tilegen_tool {
namespace {

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::vector<std::string> Split(const std::string& s, char at) {
    // Starting with one empty part keeps missing numbers visible: "4," gives "4" and "", and
    // Integer then refuses the empty one.
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == at)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

} // namespace

bool Args::Flag(const std::string& f) const {
    return Has(flags, f);
}

std::optional<std::string> Args::Value(const std::string& k) const {
    auto it = values.find(k);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

Args ParseArgs(const std::vector<std::string>& in, const ArgSpec& options) {
    Args a;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::string& s = in[i];
        // Only a double dash at the very start marks an option, so a value such as -4,10 is
        // accepted.
        if (s.rfind("--", 0) != 0) {
            a.words.push_back(s);
            // An entry is added even for a word without options, so `words` and `wordValues` share
            // their indices.
            a.wordValues.emplace_back();
            continue;
        }
        if (s == "--help" || Has(options.flags, s)) {
            a.flags.push_back(s);
            continue;
        }
        const bool perWord = Has(options.perWord, s);
        if (!perWord && !Has(options.valued, s)) throw UsageError("unknown option " + s);
        if (i + 1 >= in.size() || in[i + 1].rfind("--", 0) == 0)
            throw UsageError(s + " needs a value");
        const std::string& value = in[++i];
        if (!perWord) {
            // A repeated option overwrites the earlier value.
            a.values[s] = value;
        } else if (a.words.empty()) {
            throw UsageError(s + " must follow the map it applies to");
        } else {
            // The value goes to the latest word only: in "a --commonality 2 b", b gets nothing.
            a.wordValues.back()[s] = value;
        }
    }
    return a;
}

long long Integer(const std::string& s, const std::string& what, long long lo, long long hi) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(s, &used);
        // stoll stops at the first character it cannot use, so "12x" uses 2 of 3 characters and is
        // refused. Text without digits or too large for the type throws, and ends in the same
        // usage error.
        if (used == s.size() && v >= lo && v <= hi) return v;
    } catch (const std::exception&) {}
    throw UsageError(what + " must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", not '" + s + "'");
}

float Real(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        float v = std::stof(s, &used);
        // stof also reads "inf" and "nan", which the finite check keeps out.
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {}
    throw UsageError(what + " must be a number, not '" + s + "'");
}

float Positive(const std::string& s, const std::string& what) {
    float v = Real(s, what);
    if (!(v > 0)) throw UsageError(what + " must be above 0, not '" + s + "'");
    return v;
}

Lorvane::DirectionalBools Sides(const std::string& s, const std::string& what) {
    Lorvane::DirectionalBools d;
    // Order and repeats do not matter: "tbt" means the same as "bt".
    for (char c : s) {
        if (c == 't')
            d.top = true;
        else if (c == 'b')
            d.bottom = true;
        else if (c == 'l')
            d.left = true;
        else if (c == 'r')
            d.right = true;
        else
            throw UsageError(what + " takes the letters t, b, l and r, not '" + s + "'");
    }
    return d;
}

platform::Cell CellArg(const std::string& s, const std::string& what) {
    std::vector<std::string> p = Split(s, ',');
    if (p.size() != 2) throw UsageError(what + " is X,Y, e.g. -4,10, not '" + s + "'");
    // The limit lies well inside 32 bits, which leaves room to add a size of up to 4096 to a
    // coordinate.
    const long long lim = 1000000000;
    return {std::int32_t(Integer(p[0], what + " x", -lim, lim)),
            std::int32_t(Integer(p[1], what + " y", -lim, lim))};
}

platform::Cell SizeArg(const std::string& s, const std::string& what) {
    std::vector<std::string> p = Split(s, 'x');
    if (p.size() != 2) throw UsageError(what + " is WxH, e.g. 32x24, not '" + s + "'");
    return {std::int32_t(Integer(p[0], what + " width", 1, 4096)),
            std::int32_t(Integer(p[1], what + " height", 1, 4096))};
}

void CheckOutputFolder(const std::string& path, const std::string& what) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path and means the current folder.
    if (folder.empty()) folder = ".";
    // With the error code, a failed lookup returns false and is reported as a usage error instead
    // of a filesystem exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw UsageError(what + " " + path + ": the folder " + folder.string() + " does not exist");
}

} // namespace tilegen_tool
