#pragma once
// A set of distinct integers in [0, capacity) with constant-time add, remove-at-position and
// membership, used for a cell's remaining candidate tiles.
//
// `denseArr[0 .. count-1]` holds the members; that order is the set's iteration order.
// RemoveAt(i) moves the last member into position i, so removals reorder the members.
// `sparseArr[v]` is member v's position; entries of non-members are stale and Contains checks
// them against denseArr. Iteration reads `count` at every step, so removing the current
// member while iterating skips the member moved into its place unless the caller re-examines
// that position. Out-of-range arguments throw std::out_of_range instead of touching memory
// outside the arrays. A set of capacity at most 64 also keeps its members as bits (`bits`), so
// the search can test and combine candidate sets a word at a time.

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Lorvane {

/// Raised when an enumeration is asked to restart in place.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Integer set with a dense member array and a sparse position array.
class SparseSet {
public:
    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::vector<std::int32_t> denseArr;
    std::vector<std::int32_t> sparseArr;
    /// Bit v set for each member v, kept while capacity <= kMaxBits (else 0).
    std::uint64_t bits = 0;

    /// The largest capacity whose members are kept in `bits`.
    static constexpr std::int32_t kMaxBits = 64;

    SparseSet() = default;
    /// A set for values below `capacity`; `full` gives the members 0 .. capacity-1 in order.
    SparseSet(std::int32_t capacity, bool full);

    /// Number of members.
    std::int32_t Count() const { return count; }
    /// True when `bits` holds the members.
    bool HasBits() const { return capacity <= kMaxBits; }
    /// Makes the set full again, members 0 .. capacity-1 in order, without reallocating.
    void Fill();
    /// Adds a value that is not a member.
    void Add(std::int32_t value);
    /// True when value is a member (false for values outside [0, capacity)).
    bool Contains(std::int32_t value) const {
        if (value < 0 || value >= capacity) return false;
        std::int32_t s = sparseArr[std::size_t(value)];
        return s >= 0 && s < count && denseArr[std::size_t(s)] == value;
    }
    /// The member at position idx (0 <= idx < count).
    std::int32_t GetDense(std::int32_t idx) const;
    /// Removes the member at position idx, moving the last member into its place.
    void RemoveAt(std::int32_t idx);
    /// A copy with the same capacity and iteration order.
    SparseSet Clone() const;
    /// Keeps only the members that `other` contains.
    void Intersect(const SparseSet& other);
    /// The members in iteration order.
    std::vector<std::int32_t> ToArray() const;

    /// An enumerator over the members, reading `count` at every step.
    class Enumerator {
    public:
        explicit Enumerator(const SparseSet& set) : set_(&set) {}
        /// Advances; false once the position reaches the current count.
        bool MoveNext() { return ++pos_ < set_->count; }
        /// The member at the current position.
        std::int32_t Current() const { return set_->GetDense(pos_); }
        /// Restarting in place is not supported: throws NotSupportedError.
        [[noreturn]] void Reset();

    private:
        const SparseSet* set_;
        std::int32_t pos_ = -1;
    };
    Enumerator GetEnumerator() const { return Enumerator(*this); }

    /// Range-for support with the same live-count rule.
    struct End {};
    class Iterator {
    public:
        Iterator(const SparseSet* s, std::int32_t p) : s_(s), p_(p) {}
        std::int32_t operator*() const { return s_->denseArr[std::size_t(p_)]; }
        Iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(End) const { return p_ < s_->count; }

    private:
        const SparseSet* s_;
        std::int32_t p_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    End end() const { return {}; }
};

} // namespace Lorvane
