// Layered tiles, side flags, the sparse set and the keyed priority queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "tilegen/DirectionalBools.h"
#include "tilegen/LayeredTile.h"
#include "tilegen/PriorityQueue.h"
#include "tilegen/SparseSet.h"

using namespace Lorvane;
using platform::Cell;
using platform::TileRef;

namespace {
LayeredTile Stack(std::vector<TileRef> layers) {
    return LayeredTile(std::make_shared<std::vector<TileRef>>(std::move(layers)));
}
std::vector<int> Members(const SparseSet& s) {
    std::vector<int> v;
    for (int x : s) v.push_back(x);
    return v;
}
} // namespace

TEST(LayeredTile, EqualityAndHashAcrossLayerCounts) {
    TileRef a = TileRef::make("a"), b = TileRef::make("b");
    // Same tiles on every layer: equal and hash alike, for one, two and three layers.
    EXPECT_EQ(Stack({a}), Stack({a}));
    EXPECT_EQ(Stack({a, b}), Stack({a, b}));
    EXPECT_EQ(LayeredTile::GetHashCode(Stack({a, b, {}})),
              LayeredTile::GetHashCode(Stack({a, b, {}})));
    EXPECT_EQ(Stack({a, {}, b}), Stack({a, {}, b}));
    // Layer order matters for equality, not for the hash.
    LayeredTile low = Stack({a, {}}), high = Stack({{}, a});
    EXPECT_FALSE(LayeredTile::Equals(low, high));
    EXPECT_EQ(LayeredTile::GetHashCode(low), LayeredTile::GetHashCode(high));
    // Different layer counts never compare equal, even with only empty layers.
    EXPECT_FALSE(LayeredTile::Equals(Stack({a}), Stack({a, {}})));
    EXPECT_FALSE(LayeredTile::Equals(LayeredTile(1), LayeredTile(2)));
    EXPECT_EQ(LayeredTile::GetHashCode(LayeredTile(2)), 0);
    // A tile on two layers cancels out of the hash; equality still tells the stacks apart.
    EXPECT_EQ(LayeredTile::GetHashCode(Stack({a, a})), 0);
    EXPECT_FALSE(LayeredTile::Equals(Stack({a, a}), Stack({b, b})));
    // Emptiness.
    EXPECT_TRUE(LayeredTile(0).IsEmpty());
    EXPECT_TRUE(LayeredTile().IsEmpty());
    EXPECT_TRUE(LayeredTile(3).IsEmpty());
    EXPECT_FALSE(Stack({{}, {}, b}).IsEmpty());
}

TEST(LayeredTile, ComparerKeysAHashMapAndTheArrayIsShared) {
    TileRef a = TileRef::make("a"), b = TileRef::make("b");
    std::unordered_map<LayeredTile, int, LayeredTileComparer, LayeredTileComparer> index;
    index.emplace(Stack({a, {}}), 0);
    index.emplace(Stack({{}, a}), 1); // same hash, different stack
    index.emplace(Stack({a, {}}), 2); // already there
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.at(Stack({{}, a})), 1);
    EXPECT_TRUE(LayeredTileComparer::Equals(Stack({a, b}), Stack({a, b})));
    EXPECT_EQ(LayeredTileComparer::GetHashCode(Stack({a, b})), a.hash() ^ b.hash());

    // The array constructor uses the caller's array: a change through it shows in the tile.
    auto array = std::make_shared<std::vector<TileRef>>(2);
    LayeredTile t(array);
    (*array)[1] = b;
    EXPECT_EQ(t.Layer(1), b);
    EXPECT_TRUE(t.Layer(5).is_null());
}

TEST(DirectionalBools, TextForms) {
    EXPECT_EQ((DirectionalBools{true, true, true, true}).ToString(), "[T B L R]");
    EXPECT_EQ(DirectionalBools{}.ToString(), "[_ _ _ _]");
    DirectionalBools left;
    left.left = true;
    EXPECT_EQ(left.ToString(), "[_ _ L _]");
    EXPECT_EQ((DirectionalBools{true, false, false, true}).ToString(), "[T _ _ R]");
}

TEST(SparseSet, OrderAfterRemovalsAddsAndIntersect) {
    SparseSet s(4, true);
    EXPECT_EQ(Members(s), (std::vector<int>{0, 1, 2, 3}));
    s.RemoveAt(1);
    EXPECT_EQ(Members(s), (std::vector<int>{0, 3, 2}));
    EXPECT_FALSE(s.Contains(1));
    s.Add(1);
    EXPECT_EQ(Members(s), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(s.ToArray(), (std::vector<int>{0, 3, 2, 1}));

    SparseSet full(4, true), other(4, false);
    other.Add(1);
    other.Add(3);
    full.Intersect(other);
    EXPECT_EQ(Members(full), (std::vector<int>{3, 1}));
    EXPECT_EQ(full.Count(), 2);

    // A clone iterates in the same order and is independent.
    SparseSet c = s.Clone();
    EXPECT_EQ(Members(c), Members(s));
    c.RemoveAt(0);
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(c.capacity, 4);

    SparseSet empty(3, false);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(Members(empty).empty());
    EXPECT_FALSE(empty.Contains(0));
}

TEST(SparseSet, StaleEntriesAndBounds) {
    // Remove 3 (moves nothing: it is last), then remove 0 (moves 2 into position 0).
    SparseSet s(4, true);
    s.RemoveAt(3);
    s.RemoveAt(0); // members: 2, 1; sparseArr[0] still says 0, a live position holding 2
    EXPECT_EQ(s.sparseArr[0], 0);
    EXPECT_FALSE(s.Contains(0));
    EXPECT_FALSE(s.Contains(3)); // stale position 3 is beyond count
    EXPECT_TRUE(s.Contains(2));
    EXPECT_FALSE(s.Contains(-1));
    EXPECT_FALSE(s.Contains(4));
    EXPECT_THROW(s.Add(4), std::out_of_range);
    EXPECT_THROW(s.GetDense(2), std::out_of_range);
    EXPECT_THROW(s.RemoveAt(-1), std::out_of_range);
    SparseSet fullSet(2, true);
    EXPECT_THROW(fullSet.Add(0), std::out_of_range); // no room for a duplicate
}

TEST(SparseSet, BitsFollowTheMembers) {
    // The bits must name exactly the members through every change, at the 64-bit edge too;
    // above 64 there are no bits.
    auto expected = [](const SparseSet& s) {
        std::uint64_t b = 0;
        for (std::int32_t v : s) b |= std::uint64_t(1) << v;
        return b;
    };
    for (std::int32_t cap : {1, 5, 63, 64}) {
        SparseSet s(cap, true);
        EXPECT_EQ(s.bits, expected(s)) << cap;
        s.RemoveAt(0);
        if (s.Count() > 0) s.RemoveAt(s.Count() - 1);
        EXPECT_EQ(s.bits, expected(s)) << cap;
        s.Add(0);
        EXPECT_EQ(s.bits, expected(s)) << cap;
        SparseSet other(cap, false);
        other.Add(0);
        s.Intersect(other);
        EXPECT_EQ(s.bits, std::uint64_t(1)) << cap;
        EXPECT_EQ(s.Clone().bits, s.bits) << cap;
        s.Fill();
        EXPECT_EQ(Members(s), Members(SparseSet(cap, true))) << cap;
        EXPECT_EQ(s.bits, expected(s)) << cap;
    }
    SparseSet wide(65, true);
    EXPECT_FALSE(wide.HasBits());
    EXPECT_EQ(wide.bits, 0u);
}

TEST(SparseSet, EnumerationReadsTheLiveCountAndCannotRestart) {
    SparseSet s(5, true);
    auto e = s.GetEnumerator();
    std::vector<int> seen;
    while (e.MoveNext()) {
        seen.push_back(e.Current());
        if (e.Current() == 1) s.RemoveAt(3); // the set shrinks while it is walked
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_THROW(e.Reset(), NotSupportedError);
}

namespace {
std::vector<float> DrainPriorities(PriorityQueue<float>& q, const std::vector<float>& byX) {
    std::vector<float> out;
    while (!q.IsEmpty()) out.push_back(byX[std::size_t(q.Dequeue().x)]);
    return out;
}
} // namespace

TEST(PriorityQueue, DequeueOrderTable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> inserted;
        std::vector<int> expectedKeys; // keys are cells (i, 0), in dequeue order
    };
    const Case cases[] = {
        {{5, 3, 4}, {0, 2, 1}},
        {{5, 4, 1}, {0, 1, 2}},
        {{2, 2}, {0, 1}},                 // equal priorities in insertion order
        {{nan, 1, nan, 3}, {3, 1, 2, 0}}, // NaN sinks below every number; NaNs tie
        {{1, 2, 3, 4, 5, 6}, {5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        PriorityQueue<float> q(int(c.inserted.size()), 1);
        for (std::size_t i = 0; i < c.inserted.size(); ++i) q.Enqueue({int(i), 0}, c.inserted[i]);
        std::vector<int> keys;
        while (!q.IsEmpty()) keys.push_back(q.Dequeue().x);
        EXPECT_EQ(keys, c.expectedKeys) << q.ToString();
    }
}

TEST(PriorityQueue, TieOrderFollowsTheSiftRules) {
    // Three equal priorities: after the first dequeue, slot 1 takes the last item (key 2),
    // and sifting down stops at once (children equal to it), so key 2 comes before key 1.
    PriorityQueue<float> q(3, 1);
    for (int i = 0; i < 3; ++i) q.Enqueue({i, 0}, 1.0f);
    std::vector<int> keys;
    while (!q.IsEmpty()) keys.push_back(q.Dequeue().x);
    EXPECT_EQ(keys, (std::vector<int>{0, 2, 1}));

    // Four equal: sifting down prefers the right child on ties only when it is greater-equal;
    // equal children of an equal parent never move it.
    PriorityQueue<float> q4(2, 2);
    q4.Enqueue({0, 0}, 1);
    q4.Enqueue({1, 0}, 1);
    q4.Enqueue({0, 1}, 1);
    q4.Enqueue({1, 1}, 1);
    std::vector<Cell> cells;
    while (!q4.IsEmpty()) cells.push_back(q4.Dequeue());
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 0}, {1, 1}, {0, 1}, {1, 0}}));
}

TEST(PriorityQueue, UpdateInPlace) {
    PriorityQueue<float> q(4, 1);
    std::vector<float> p{5, 3, 4, 1};
    for (int i = 0; i < 4; ++i) q.Enqueue({i, 0}, p[std::size_t(i)]);
    EXPECT_TRUE(q.Update({3, 0}, 9)); // up
    p[3] = 9;
    EXPECT_TRUE(q.Update({0, 0}, 0)); // down
    p[0] = 0;
    std::string before = q.ToString();
    EXPECT_TRUE(q.Update({2, 0}, 4)); // same priority: nothing moves
    EXPECT_EQ(q.ToString(), before);
    EXPECT_EQ(q.Dequeue(), (Cell{3, 0}));
    std::string afterDequeue = q.ToString();
    EXPECT_FALSE(q.Update({3, 0}, 100)); // dequeued: refused, heap unchanged
    EXPECT_EQ(q.ToString(), afterDequeue);
    EXPECT_EQ(DrainPriorities(q, p), (std::vector<float>{4, 3, 0}));
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW(q.Enqueue({4, 0}, 1), std::out_of_range);
}

TEST(PriorityQueue, ClearKeepsIndiciesAndTextForm) {
    PriorityQueue<float> q(2, 2);
    q.Enqueue({1, 1}, 2.5f);
    q.Enqueue({0, 1}, 20);
    EXPECT_EQ(q.ToString(), "Count: {2}  [(0, 1) | 20], [(1, 1) | 2.5], ");
    q.Clear();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.ToString(), "Count: {0}  ");
    EXPECT_EQ(q.indicies[0 + 1 * 2], 1); // stale entry kept, as documented
    // A full area fits without growing; the generic form works with integer priorities.
    PriorityQueue<int> qi(2, 1);
    qi.Enqueue({0, 0}, 1);
    qi.Enqueue({1, 0}, 7);
    EXPECT_EQ(qi.capacity, 3);
    EXPECT_EQ(qi.Dequeue(), (Cell{1, 0}));
    EXPECT_EQ(qi.ToString(), "Count: {1}  [(0, 0) | 1], ");
}
