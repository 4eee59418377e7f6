/*
 * Turns the '#'-separated texts of the settings record into typed entries and writes opened level
 * entries back as text. Both parse functions split the text, check the number of parts and then
 * convert the numeric ones, passing the whole entry along so that an error can quote it. Entries
 * are parsed again on each lookup, so no parsed copy can go stale.
 */
#include "survivor/SurvivorEntries.h"

#include <charconv>
#include <stdexcept>

namespace survivor {

namespace {

// Starts with one empty part and keeps empty fields, so "5##2" gives three parts and an empty text
// gives one.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '#')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::int32_t number(const std::string& part, const std::string& whole, const char* kind) {
    std::int32_t v = 0;
    const char* end = part.data() + part.size();
    auto [p, ec] = std::from_chars(part.data(), end, v);
    // Comparing p with end rejects trailing characters such as "12x"; ec catches text that is no
    // number or overflows 32 bits.
    if (part.empty() || ec != std::errc() || p != end)
        throw std::runtime_error(std::string("settings record: malformed ") + kind + " entry \"" +
                                 whole + "\"");
    return v;
}

} // namespace

TalentEntry TalentEntry::parse(const std::string& text) {
    std::vector<std::string> parts = split(text);
    if (parts.size() != 3)
        throw std::runtime_error("settings record: malformed talent entry \"" + text + "\"");
    return {number(parts[0], text, "talent"), parts[1], number(parts[2], text, "talent")};
}

std::int32_t TalentEntry::level_at(const std::vector<std::string>& entries, int k) {
    if (k < 0 || k >= static_cast<int>(entries.size()))
        throw std::runtime_error("settings record: no talent entry " + std::to_string(k));
    return parse(entries[static_cast<std::size_t>(k)]).level;
}

LevelEntry LevelEntry::parse(const std::string& text) {
    std::vector<std::string> parts = split(text);
    if (parts.size() != 2)
        throw std::runtime_error("settings record: malformed level entry \"" + text + "\"");
    return {number(parts[0], text, "level"), number(parts[1], text, "level")};
}

bool LevelEntry::open_at(const std::vector<std::string>& entries, int k) {
    if (k < 0 || k >= static_cast<int>(entries.size())) return false;
    return parse(entries[static_cast<std::size_t>(k)]).open > 0;
}

// The old text is not parsed, so even a malformed entry is replaced; k = 3 gives "3#1".
void LevelEntry::kaiqi(std::vector<std::string>& entries, int k) {
    if (k < 0 || k >= static_cast<int>(entries.size())) return;
    entries[static_cast<std::size_t>(k)] = std::to_string(k) + "#1";
}

} // namespace survivor
