#pragma once
// Pseudo-random sources. Random::shared() is the engine's one shared source (main thread only);
// separate Random objects serve code that wants its own seeded sequence (the dungeon hub's
// `random`, the tile-map generator, the training worker: each confined to one thread).
// Range rules, used by the whole game:
// - integer ranges are half-open [lo, hi); range(a, a) gives a, and an inverted range
//   (hi < lo) also gives lo. An empty or inverted integer range consumes no draw, so the
//   sequence after it is the same as if it had not been called. Any span up to the whole
//   int32 range (INT32_MIN..INT32_MAX) is drawn without bias.
// - real ranges are closed [a, b] and reach both ends exactly; an inverted range draws
//   uniformly over [b, a] (the same value as the range with its ends swapped). Every real
//   range consumes exactly one draw, even range(a, a).
// - value01() is closed [0, 1] (24-bit steps); next_double() is half-open [0, 1) (53 bits).
// The state is one 64-bit word, so it can be read, restored and reseeded exactly; the same seed
// gives the same sequence on every run and machine (no particular algorithm is promised to
// callers, only this determinism). Tests can queue forced integer or real results: range(int)
// returns queued integers, and range(float)/value01() queued reals, as given and whatever the
// bounds, before drawing again. A forced result consumes no draw and is not part of state().
// inside_unit_sphere() and rotation_uniform() always draw; they never take forced results.

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace platform {

/// A seedable generator (a 64-bit permuted congruential sequence).
class Random {
public:
    /// A generator seeded with `seed`.
    explicit Random(std::uint64_t seed = 0x5eed1234u);
    /// A generator seeded from the monotonic and wall clocks.
    static Random from_clock();
    /// The engine's shared source.
    static Random& shared();

    /// Integer in [lo, hi); lo when hi <= lo.
    std::int32_t range(std::int32_t lo, std::int32_t hi);
    /// Real in [a, b] (either order).
    float range(float a, float b);
    /// Real in [0, 1].
    float value01();
    /// Double in [0, 1).
    double next_double();
    /// Raw 32 random bits.
    std::uint32_t next_u32();
    /// A point uniformly distributed inside the unit sphere (length <= 1).
    Vec3 inside_unit_sphere();
    /// A rotation uniformly distributed over all rotations.
    Quat rotation_uniform();

    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed);
    /// The whole state, to restore later with set_state.
    std::uint64_t state() const { return state_; }
    /// Restores a state read with state(); the following draws repeat those made after it.
    void set_state(std::uint64_t s) { state_ = s; }

    /// Queues results for the next integer draws (test use): range() returns them in order,
    /// whatever its bounds, before drawing again.
    void force_ints(std::initializer_list<std::int32_t> values);
    /// Queues results for the next real draws (range(float, float) and value01()).
    void force_reals(std::initializer_list<float> values);
    /// Drops queued forced results.
    void clear_forced();

private:
    std::uint64_t state_;
    std::deque<std::int32_t> forced_ints_;
    std::deque<float> forced_reals_;
};

/// Saves a source's state (the shared one by default) and restores it when the scope ends, on
/// any exit path, exceptions included. Forced results queued inside the scope are not undone.
class RandomStateGuard {
public:
    explicit RandomStateGuard(Random& r = Random::shared()) : r_(r), saved_(r.state()) {}
    ~RandomStateGuard() { r_.set_state(saved_); }
    RandomStateGuard(const RandomStateGuard&) = delete;
    RandomStateGuard& operator=(const RandomStateGuard&) = delete;

private:
    Random& r_;
    std::uint64_t saved_;
};

} // namespace platform
