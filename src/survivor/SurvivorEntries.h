#pragma once
// The two text formats kept in the survivor settings record: talent entries "id#maximum#level"
// (entry k belongs to talent 851 + k) and level entries "level#open" (entry k belongs to level
// k; open above 0). The settings file is outside input: a malformed entry raises
// std::runtime_error quoting it.

#include <cstdint>
#include <string>
#include <vector>

namespace survivor {

/// One talent entry.
struct TalentEntry {
    std::int32_t id = 0;
    std::string maximum;
    std::int32_t level = 0;

    /// Reads "id#maximum#level".
    static TalentEntry parse(const std::string& text);
    /// The level of entry `k`; std::runtime_error when the list has no such entry.
    static std::int32_t level_at(const std::vector<std::string>& entries, int k);
};

/// One level entry.
struct LevelEntry {
    std::int32_t level = 0;
    std::int32_t open = 0;

    /// Reads "level#open".
    static LevelEntry parse(const std::string& text);
    /// Whether entry `k` is open (false when the list has no such entry).
    static bool open_at(const std::vector<std::string>& entries, int k);
    /// Rewrites entry `k` as "k#1"; nothing when the list has no such entry.
    static void kaiqi(std::vector<std::string>& entries, int k);
};

} // namespace survivor
