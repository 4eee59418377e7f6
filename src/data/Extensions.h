#pragma once
// Random list helpers that both modes use to pick elements: one element, several distinct
// elements, the first element not yet used, or a random element not yet used. They draw from
// the engine's shared random source (integer draws, lower bound included, upper excluded)
// unless a test hands them another source. T is any element type with == (integers, handles,
// 3-vectors are the ones in use).
//
// Decisions:
// - Lists are C++ vectors and cannot be null, so the "null source" cases of the design reduce to
//   the empty list: Random of an empty list gives T{} (0, an empty handle, the zero vector).
// - The drawing operations never loop forever. List_next(source, n) caps n at count - 1 and
//   then at the number of distinct values of source; List_suiji stops redrawing once `used`
//   holds every distinct value of source and returns its last draw. While the data holds enough
//   distinct values the draws are exactly the plain "draw until" sequence.
// - As a last guard against a source that keeps answering the same index (a forced test
//   sequence, a broken generator), each operation stops drawing after kMaxDraws draws per
//   element and then takes the first fitting element in source order.
// - An array source is passed as a span (pointer and count).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/random/Random.h"

namespace data {

/// Static random list helpers.
class Extensions {
public:
    /// Draws allowed per wanted element before the helpers fall back to source order.
    static constexpr std::size_t kMaxDraws = 1000;

    /// One element at an index drawn from [0, count); T{} for an empty source.
    template <class T>
    static T Random(std::span<const T> source,
                    platform::Random& random = platform::Random::shared()) {
        if (source.empty()) return T{};
        auto n = static_cast<std::int32_t>(source.size());
        std::int32_t i = random.range(0, n);
        if (i < 0 || i >= n) i = 0; // a forced draw outside the range
        return source[static_cast<std::size_t>(i)];
    }
    template <class T>
    static T Random(const std::vector<T>& source,
                    platform::Random& random = platform::Random::shared()) {
        return Random(std::span<const T>(source), random);
    }

    /// n distinct elements in draw order; n is capped at count - 1 and at the number of
    /// distinct values; an empty list when n ends at 0 or less.
    template <class T>
    static std::vector<T> List_next(const std::vector<T>& source, int n,
                                    platform::Random& random = platform::Random::shared()) {
        std::vector<T> result;
        if (n >= static_cast<int>(source.size())) n = static_cast<int>(source.size()) - 1;
        n = std::min(n, static_cast<int>(distinct_count(source)));
        if (n <= 0) return result;
        std::size_t want = static_cast<std::size_t>(n);
        std::size_t draws = 0;
        while (result.size() < want && draws < kMaxDraws * want) {
            T e = Random(source, random);
            ++draws;
            if (!contains(result, e)) result.push_back(e);
        }
        for (const T& e : source) // only after kMaxDraws misses
            if (result.size() < want && !contains(result, e)) result.push_back(e);
        return result;
    }

    /// The first element of source, in order, that used does not hold; when used holds them
    /// all, a random element of source (T{} for an empty source).
    template <class T>
    static T List_next(const std::vector<T>& source, const std::vector<T>& used,
                       platform::Random& random = platform::Random::shared()) {
        for (const T& e : source)
            if (!contains(used, e)) return e;
        return Random(source, random);
    }

    /// A random element of source that used does not hold, while used is shorter than source;
    /// otherwise (or once used holds every distinct value of source) the last draw.
    template <class T>
    static T List_suiji(const std::vector<T>& source, const std::vector<T>& used,
                        platform::Random& random = platform::Random::shared()) {
        T e = Random(source, random);
        bool all_used = covers(used, source);
        std::size_t draws = 1;
        while (used.size() < source.size() && !all_used && contains(used, e)) {
            if (draws >= kMaxDraws) {
                for (const T& s : source)
                    if (!contains(used, s)) return s;
            }
            e = Random(source, random);
            ++draws;
        }
        return e;
    }

    /// Sets the active state of the component's object; nothing for a null component.
    template <class C>
    static void SetActive(C* component, bool active) {
        if (component) component->object().set_active(active);
    }

private:
    template <class T>
    static bool contains(const std::vector<T>& list, const T& e) {
        for (const T& x : list)
            if (x == e) return true;
        return false;
    }
    template <class T>
    static std::size_t distinct_count(const std::vector<T>& list) {
        std::vector<T> seen;
        for (const T& x : list)
            if (!contains(seen, x)) seen.push_back(x);
        return seen.size();
    }
    // True when every element of `source` is equal to some element of `used`.
    template <class T>
    static bool covers(const std::vector<T>& used, const std::vector<T>& source) {
        for (const T& x : source)
            if (!contains(used, x)) return false;
        return true;
    }
};

} // namespace data
