/*
 * Members, positions, count and bits change together here. Add writes behind the last member and
 * RemoveAt fills the gap from the end; Clone and Intersect build on these two, so they inherit the
 * same bookkeeping.
 */
#include "tilegen/SparseSet.h"

#include <string>

namespace Lorvane {

SparseSet::SparseSet(std::int32_t cap, bool full)
    : capacity(cap < 0 ? 0 : cap), denseArr(std::size_t(capacity)),
      sparseArr(std::size_t(capacity)) {
    if (full) Fill();
}

void SparseSet::Fill() {
    count = capacity;
    for (std::int32_t i = 0; i < capacity; ++i)
        denseArr[std::size_t(i)] = sparseArr[std::size_t(i)] = i;
    // Capacity 3 gives (1 << 3) - 1, binary 111. Capacity 64 needs its own case because shifting a
    // 64-bit value by 64 is undefined.
    if (HasBits())
        bits = capacity == kMaxBits ? ~std::uint64_t(0) : (std::uint64_t(1) << capacity) - 1;
}

void SparseSet::Add(std::int32_t value) {
    if (value < 0 || value >= capacity)
        throw std::out_of_range("SparseSet::Add: value " + std::to_string(value) +
                                " outside the capacity " + std::to_string(capacity));
    if (count >= capacity) throw std::out_of_range("SparseSet::Add: the set is full");
    denseArr[std::size_t(count)] = value;
    sparseArr[std::size_t(value)] = count;
    count += 1;
    if (HasBits()) bits |= std::uint64_t(1) << value;
}

std::int32_t SparseSet::GetDense(std::int32_t idx) const {
    if (idx < 0 || idx >= count)
        throw std::out_of_range("SparseSet::GetDense: position " + std::to_string(idx) + " of " +
                                std::to_string(count));
    return denseArr[std::size_t(idx)];
}

void SparseSet::RemoveAt(std::int32_t idx) {
    if (idx < 0 || idx >= count)
        throw std::out_of_range("SparseSet::RemoveAt: position " + std::to_string(idx) + " of " +
                                std::to_string(count));
    // The bit must be cleared first, while position idx still holds the value being removed.
    if (HasBits()) bits &= ~(std::uint64_t(1) << denseArr[std::size_t(idx)]);
    std::int32_t last = denseArr[std::size_t(count - 1)];
    denseArr[std::size_t(idx)] = last;
    // Removing position 0 from 5, 2, 7 leaves 7, 2. The entry for 5 still says 0, but Contains
    // finds 7 there and answers false.
    sparseArr[std::size_t(last)] = idx;
    count -= 1;
}

SparseSet SparseSet::Clone() const {
    SparseSet copy(capacity, false);
    for (std::int32_t i = 0; i < count; ++i) copy.Add(denseArr[std::size_t(i)]);
    return copy;
}

// Survivors can change order: 0, 1, 2, 3 intersected with 1 and 3 ends as 3, 1.
void SparseSet::Intersect(const SparseSet& other) {
    std::int32_t i = 0;
    while (i < count) {
        if (!other.Contains(denseArr[std::size_t(i)]))
            RemoveAt(i); // position i now holds the former last member: examine it again
        else
            ++i;
    }
}

std::vector<std::int32_t> SparseSet::ToArray() const {
    return std::vector<std::int32_t>(denseArr.begin(), denseArr.begin() + count);
}

void SparseSet::Enumerator::Reset() {
    throw NotSupportedError("SparseSet enumeration cannot be restarted in place");
}

} // namespace Lorvane
