#pragma once
// The pool of roguelike rewards and the draw from it. The pool lists skill ids in tier blocks
// (common, uncommon, rare, legendary), each block repeated by weight: with m active mutations
// the common block comes 100 - 10m times, the uncommon 10 - m times (none when not positive),
// the rare twice and the legendary once, in that order. A draw picks uniformly from a range of
// the pool that starts at rouge_gailv x (size / 10), so every accepted mutation cuts away the
// cheaper front of the pool.
//
// Decisions:
// - When the range holds fewer distinct ids not yet taken than a screen needs, the draw uses
//   the whole pool instead; when even the whole pool holds fewer, it returns only those it
//   has. Otherwise the draws are made exactly as the rule says (redrawing an id already
//   chosen or taken), so a draw never waits for ids that cannot come.

#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace dungeon {

/// The reward pool for `m` active mutations, in its fixed order.
std::vector<std::int32_t> reward_pool(int m);

/// Size of the pool for `m` active mutations.
std::int64_t reward_pool_size(int m);

/// First index of the draw range: rouge_gailv x (size / 10), integer division.
std::int64_t reward_draw_start(std::int64_t pool_size, int rouge_gailv);

/// Draws `count` distinct ids from `pool` (see above), none of them in `taken`, with `random`.
std::vector<std::int32_t> draw_rewards(const std::vector<std::int32_t>& pool, int rouge_gailv,
                                       const std::vector<std::int32_t>& taken, int count,
                                       platform::Random& random);

} // namespace dungeon
