/*
 * Builds a weighted list of ids by writing out each tier's ranges once per copy, and draws
 * distinct ids from a tail of that list. The pool and its size come from the same tables and copy
 * counts, so the space reserved matches the entries appended. The draw takes a finished pool and
 * settles its start and count before the first random call, because its redraw loop ends only if
 * enough acceptable ids are in range.
 */
#include "dungeon/RewardPool.h"

#include <algorithm>
#include <set>

namespace dungeon {

namespace {

struct Range {
    std::int32_t first, last; // inclusive
};

/// One tier: its id ranges, in block order.
using Tier = std::vector<Range>;

const Tier kCommon = {{170, 178}, {300, 312}, {400, 411}, {460, 471},
                      {521, 530}, {570, 581}, {631, 641}};
const Tier kUncommon = {{179, 193}, {313, 333}, {412, 423}, {472, 483},
                        {531, 540}, {582, 593}, {642, 651}};
const Tier kRare = {{194, 202}, {334, 345}, {424, 434}, {484, 495},
                    {541, 550}, {594, 605}, {652, 661}};
const Tier kLegendary = {{203, 225}, {346, 367}, {435, 447}, {496, 507},
                         {551, 560}, {606, 617}, {662, 670}};

constexpr int kRareCopies = 2, kLegendaryCopies = 1;

// Capping m at 10 keeps the count at zero for larger values; m = 3 gives 70 copies.
int common_copies(int m) {
    return std::max(0, 100 - 10 * std::min(m, 10));
}

int uncommon_copies(int m) {
    return std::max(0, 10 - std::min(m, 10));
}

std::int64_t tier_size(const Tier& tier) {
    std::int64_t n = 0;
    // Both ends belong to a range, hence the + 1: {170, 178} counts 9 ids.
    for (const Range& r : tier) n += r.last - r.first + 1;
    return n;
}

void append(std::vector<std::int32_t>& pool, const Tier& tier, int copies) {
    for (int c = 0; c < copies; ++c)
        for (const Range& r : tier)
            for (std::int32_t id = r.first; id <= r.last; ++id) pool.push_back(id);
}

// Distinct ids of pool[start, end) that are not in `taken`.
std::set<std::int32_t> eligible(const std::vector<std::int32_t>& pool, std::size_t start,
                                const std::vector<std::int32_t>& taken) {
    std::set<std::int32_t> out(pool.begin() + static_cast<std::ptrdiff_t>(start), pool.end());
    for (std::int32_t id : taken) out.erase(id);
    return out;
}

} // namespace

// The tiers hold 79, 92, 76 and 101 ids, so m = 0 gives 7900 + 920 + 152 + 101 = 9073 entries, and
// from m = 10 on only 253 remain.
std::int64_t reward_pool_size(int m) {
    return tier_size(kCommon) * common_copies(m) + tier_size(kUncommon) * uncommon_copies(m) +
           tier_size(kRare) * kRareCopies + tier_size(kLegendary) * kLegendaryCopies;
}

std::vector<std::int32_t> reward_pool(int m) {
    std::vector<std::int32_t> pool;
    pool.reserve(static_cast<std::size_t>(reward_pool_size(m)));
    append(pool, kCommon, common_copies(m));
    append(pool, kUncommon, uncommon_copies(m));
    append(pool, kRare, kRareCopies);
    append(pool, kLegendary, kLegendaryCopies);
    return pool;
}

// The division comes first and drops the remainder: size 9073 with rouge_gailv 3 gives 3 x 907 =
// 2721. The result is not clamped here; the draw does that.
std::int64_t reward_draw_start(std::int64_t pool_size, int rouge_gailv) {
    return std::int64_t{rouge_gailv} * (pool_size / 10);
}

std::vector<std::int32_t> draw_rewards(const std::vector<std::int32_t>& pool, int rouge_gailv,
                                       const std::vector<std::int32_t>& taken, int count,
                                       platform::Random& random) {
    const auto size = static_cast<std::int64_t>(pool.size());
    std::int64_t start = std::clamp<std::int64_t>(reward_draw_start(size, rouge_gailv), 0, size);
    if (static_cast<int>(eligible(pool, static_cast<std::size_t>(start), taken).size()) < count)
        start = 0;
    // This lowers count only after the fallback to the whole pool, since a range that held enough
    // ids is part of that pool.
    count = std::min(count, static_cast<int>(eligible(pool, 0, taken).size()));
    std::vector<std::int32_t> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        const std::int32_t i =
            random.range(static_cast<std::int32_t>(start), static_cast<std::int32_t>(size));
        const std::int32_t id = pool[static_cast<std::size_t>(i)];
        // A rejected id costs another random call, so the number of calls depends on the ids
        // drawn.
        if (std::find(chosen.begin(), chosen.end(), id) != chosen.end()) continue;
        if (std::find(taken.begin(), taken.end(), id) != taken.end()) continue;
        chosen.push_back(id);
    }
    return chosen;
}

} // namespace dungeon
