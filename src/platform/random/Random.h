#pragma once
// Pseudo-random sources. Random::shared() is the engine's one shared source (main thread only);
// separate Random objects serve code that wants its own seeded sequence (the dungeon hub's
// `random`, the tile-map generator, the training worker). Range rules, used by the whole game:
// - integer ranges are half-open [lo, hi); range(a, a) gives a, and an inverted range
//   (hi < lo) also gives lo;
// - real ranges are closed [a, b]; an inverted range draws uniformly over [b, a];
// - value01() is closed [0, 1]; next_double() is half-open [0, 1).
// The state is one 64-bit word, so it can be read, restored and reseeded exactly. Tests can
// queue forced integer or real results, returned (clamped to nothing) before real draws.

#include <cstdint>
#include <deque>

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

    /// Restarts the sequence from `seed`.
    void seed(std::uint64_t seed);
    /// The whole state, to restore later with set_state.
    std::uint64_t state() const { return state_; }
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

/// Saves the shared source's state and restores it when the scope ends, on any exit path.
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

}  // namespace platform
