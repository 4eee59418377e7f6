#include "platform/random/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull;
} // namespace

Random::Random(std::uint64_t s) {
    seed(s);
}

Random Random::from_clock() {
    auto a =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto b =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return Random(a ^ (b * 0x9E3779B97F4A7C15ull));
}

Random& Random::shared() {
    static Random source(0x5eed1234u);
    return source;
}

void Random::seed(std::uint64_t s) {
    // Scramble so that small neighbouring seeds give unrelated sequences.
    state_ = 0;
    next_u32();
    state_ += s;
    next_u32();
}

std::uint32_t Random::next_u32() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::next_double() {
    std::uint64_t hi = next_u32() >> 5; // 27 bits
    std::uint64_t lo = next_u32() >> 6; // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

std::int32_t Random::range(std::int32_t lo, std::int32_t hi) {
    if (!forced_ints_.empty()) {
        std::int32_t v = forced_ints_.front();
        forced_ints_.pop_front();
        return v;
    }
    if (hi <= lo) return lo;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection sampling keeps the draw unbiased for any span up to 2^32.
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do {
        r = next_u32();
    } while (r >= limit);
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(r % span));
}

float Random::value01() {
    if (!forced_reals_.empty()) {
        float v = forced_reals_.front();
        forced_reals_.pop_front();
        return v;
    }
    // 24 bits over 2^24 - 1 reaches both 0 and 1 exactly.
    return static_cast<float>(next_u32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    if (!forced_reals_.empty()) return value01();
    if (b < a) std::swap(a, b);
    float t = value01();
    // The two-product form gives exactly a at t = 0 and exactly b at t = 1, and cannot
    // overflow for wide ranges; the clamp removes the last-bit rounding past either end.
    float v = a * (1.0f - t) + b * t;
    return std::clamp(v, a, b);
}

Vec3 Random::inside_unit_sphere() {
    // Rejection from the enclosing cube: on average fewer than two tries.
    for (;;) {
        auto coord = [this] { return static_cast<float>(next_double() * 2.0 - 1.0); };
        float x = coord();
        float y = coord();
        float z = coord();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Quat Random::rotation_uniform() {
    // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
    double u1 = next_double();
    double u2 = next_double() * 6.283185307179586;
    double u3 = next_double() * 6.283185307179586;
    double a = std::sqrt(1.0 - u1);
    double b = std::sqrt(u1);
    Quat q{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
           static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))};
    return q.normalized();
}

void Random::force_ints(std::initializer_list<std::int32_t> values) {
    forced_ints_.insert(forced_ints_.end(), values);
}
void Random::force_reals(std::initializer_list<float> values) {
    forced_reals_.insert(forced_reals_.end(), values);
}
void Random::clear_forced() {
    forced_ints_.clear();
    forced_reals_.clear();
}

} // namespace platform
