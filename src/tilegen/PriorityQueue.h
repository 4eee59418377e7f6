#pragma once
// A max-heap of the cells of a w × h area with a cell-to-slot index, so that a cell's priority
// can be changed in place. The predictor keeps its frontier in it (float32 confidences).
//
// Slot 0 of `arr` is unused; the heap lives in slots 1 .. count, slot i having the children
// 2i and 2i + 1. Ties never swap when sifting up, and sifting down prefers the right child
// when the children are equal, so the order of equal priorities follows from the insertion
// order exactly; the predictor's visiting order depends on it.
//
// Priorities compare through PriorityCompare: the type's own ordering, and for floats numeric
// order with NaN below every number and equal to NaN (so a NaN confidence comes out last).
// Clear() leaves `indicies` as it is: a key must be enqueued again before it is next updated.
// Misuse that would touch memory outside the arrays (dequeuing an empty queue, a key outside
// the area) throws std::out_of_range.

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/NumberText.h"
#include "platform/tilemap/Cell.h"

namespace Lorvane {

/// -1, 0 or 1 by the priority ordering.
template <typename T>
int PriorityCompare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
/// Floats: NaN is below every number and equal to NaN.
inline int PriorityCompare(float a, float b) {
    if (a < b) return -1;
    if (b < a) return 1;
    if (a == b) return 0;
    // Unordered: at least one is NaN.
    bool na = std::isnan(a), nb = std::isnan(b);
    return na && nb ? 0 : (na ? -1 : 1);
}

/// Text of a priority for ToString.
template <typename T>
std::string PriorityText(const T& p) {
    return std::to_string(p);
}
inline std::string PriorityText(float p) {
    return platform::shortest_text(p);
}

/// Keyed max-heap over the cells of an area.
template <typename TPriority>
class PriorityQueue {
public:
    /// One heap entry.
    struct Item {
        platform::Cell key;
        TPriority priority{};
    };

    std::vector<Item> arr;
    /// Slot of cell (x, y) at x + y·width while it is queued, else -1.
    std::vector<std::int32_t> indicies;
    std::int32_t count = 0;
    std::int32_t capacity = 0;

    /// A queue for an area of `width` × `height` cells.
    PriorityQueue(std::int32_t width, std::int32_t height)
        : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
        capacity = width_ * height_ + 1;
        arr.resize(std::size_t(capacity));
        indicies.assign(std::size_t(width_) * std::size_t(height_), -1);
    }

    bool IsEmpty() const { return count == 0; }
    /// True when the key holds a slot (see Clear for keys left from before a Clear).
    bool Contains(platform::Cell key) const { return indicies[KeyIndex(key)] != -1; }
    /// Empties the heap; `indicies` is not touched.
    void Clear() { count = 0; }

    /// Adds a key with a priority.
    void Enqueue(platform::Cell key, TPriority priority) {
        std::size_t k = KeyIndex(key);
        count += 1;
        if (count == capacity) {
            capacity = 2 * count;
            arr.resize(std::size_t(capacity));
        }
        arr[std::size_t(count)] = Item{key, priority};
        indicies[k] = count;
        RestoreHeapUpwards(count);
    }

    /// Removes and returns the key of highest priority.
    platform::Cell Dequeue() {
        if (count == 0) throw std::out_of_range("PriorityQueue::Dequeue: the queue is empty");
        platform::Cell key = arr[1].key;
        indicies[QueuedIndex(key)] = -1;
        if (count > 1) Put(1, arr[std::size_t(count)]);
        count -= 1;
        RestoreHeapDownwards(1);
        return key;
    }

    /// Changes a queued key's priority; false (and nothing changed) when it is not queued.
    bool Update(platform::Cell key, TPriority newPriority) {
        std::int32_t slot = indicies[KeyIndex(key)];
        if (slot == -1) return false;
        int cmp = PriorityCompare(newPriority, arr[std::size_t(slot)].priority);
        arr[std::size_t(slot)].priority = newPriority;
        if (cmp < 0)
            RestoreHeapDownwards(slot);
        else if (cmp > 0)
            RestoreHeapUpwards(slot);
        return true;
    }

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string when a literal is put
// before a temporary string; the code is correct, so the warning is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    /// "Count: {n}  " then "[(x, y) | priority], " for every slot in heap order.
    std::string ToString() const {
        std::string s = "Count: {" + std::to_string(count) + "}  ";
        for (std::int32_t i = 1; i <= count; ++i)
            s += "[" + platform::to_string(arr[std::size_t(i)].key) + " | " +
                 PriorityText(arr[std::size_t(i)].priority) + "], ";
        return s;
    }
#pragma GCC diagnostic pop

private:
    std::int32_t width_, height_;

    std::size_t KeyIndex(platform::Cell key) const {
        if (key.x < 0 || key.y < 0 || key.x >= width_ || key.y >= height_)
            throw std::out_of_range("PriorityQueue: cell " + platform::to_string(key) +
                                    " outside the area");
        return std::size_t(key.x) + std::size_t(key.y) * std::size_t(width_);
    }

    /// The index entry of a key already checked when it was enqueued.
    std::size_t QueuedIndex(platform::Cell key) const {
        return std::size_t(key.x) + std::size_t(key.y) * std::size_t(width_);
    }

    /// Puts an item into slot i and records the slot.
    void Put(std::int32_t i, const Item& item) {
        arr[std::size_t(i)] = item;
        indicies[QueuedIndex(item.key)] = i;
    }

    // Both sifts move the item through a hole: the same comparisons, and so the same order, as
    // swapping it step by step.
    void RestoreHeapUpwards(std::int32_t i) {
        const Item item = arr[std::size_t(i)];
        while (i > 1) {
            std::int32_t parent = i / 2;
            if (PriorityCompare(arr[std::size_t(parent)].priority, item.priority) >= 0) break;
            Put(i, arr[std::size_t(parent)]);
            i = parent;
        }
        Put(i, item);
    }

    void RestoreHeapDownwards(std::int32_t i) {
        if (i > count) return; // the queue just became empty
        const Item item = arr[std::size_t(i)];
        while (true) {
            std::int32_t left = 2 * i, right = 2 * i + 1;
            if (left > count) break;
            std::int32_t child = left;
            if (right <= count && PriorityCompare(arr[std::size_t(left)].priority,
                                                  arr[std::size_t(right)].priority) <= 0)
                child = right;
            if (PriorityCompare(arr[std::size_t(child)].priority, item.priority) <= 0) break;
            Put(i, arr[std::size_t(child)]);
            i = child;
        }
        Put(i, item);
    }
};

} // namespace Lorvane
