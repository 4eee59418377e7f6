// Random list helpers on seeded and forced sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/Extensions.h"
#include "platform/math/Vec.h"

using data::Extensions;
using Ints = std::vector<int>;

namespace {

// An empty list gives a value-initialised element instead of an error. The forced 2 is used as the
// index, hence 15.
TEST(RandomElement, DefaultsAndRange) {
    platform::Random r(7);
    EXPECT_EQ(Extensions::Random(Ints{}, r), 0);
    EXPECT_EQ(Extensions::Random(std::vector<platform::Vec3>{}, r), platform::Vec3());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Extensions::Random(Ints{42}, r), 42);
    const int arr[] = {4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Extensions::Random(std::span<const int>(arr), r));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
    r.force_ints({2});
    EXPECT_EQ(Extensions::Random(Ints{4, 8, 15}, r), 15);
}

// The count is capped at one less than the source size and floored at 0: three elements give at
// most two, one element gives none.
TEST(ListNext, CountsAndDistinctElements) {
    platform::Random r(11);
    const std::pair<int, std::size_t> cases[] = {{2, 2}, {3, 2}, {9, 2}, {1, 1}, {0, 0}, {-4, 0}};
    for (int round = 0; round < 30; ++round)
        for (auto [n, size] : cases) {
            Ints got = Extensions::List_next(Ints{4, 8, 15}, n, r);
            ASSERT_EQ(got.size(), size) << n;
            std::set<int> distinct(got.begin(), got.end());
            EXPECT_EQ(distinct.size(), size);
            for (int v : got) EXPECT_TRUE(v == 4 || v == 8 || v == 15);
        }
    EXPECT_TRUE(Extensions::List_next(Ints{5}, 1, r).empty());
    EXPECT_TRUE(Extensions::List_next(Ints{}, 3, r).empty());
    EXPECT_EQ(Extensions::List_next(Ints{1, 2, 3, 4, 5}, 5, r).size(), 4u);
}

// Forced indices 1, 1, 0, 2 pick 8, hit it again, then pick 4 and 15.
TEST(ListNext, KeepsDrawOrderAndSkipsRepeats) {
    platform::Random r(3);
    r.force_ints({1, 1, 0, 2});
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15, 16}, 3, r), (Ints{8, 4, 15}));
}

// Repeats are judged by value, so the cap of 3 cannot be reached with two distinct values and the
// search has to stop early. Sorting is needed because the draw order is random.
TEST(ListNext, TooFewDistinctValuesEnds) {
    platform::Random r(5);
    for (int i = 0; i < 20; ++i) {
        Ints got = Extensions::List_next(Ints{4, 4, 4, 8}, 3, r);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (Ints{4, 8}));
    }
    EXPECT_EQ(Extensions::List_next(Ints{7, 7, 7}, 2, r), Ints{7});
}

// Forces enough zeros for kMaxDraws per requested element. Index 0 keeps giving 4, so 8 and 15
// come from walking the source in order.
TEST(ListNext, StuckSourceFallsBackToSourceOrder) {
    platform::Random r(5);
    for (std::size_t i = 0; i < 3 * Extensions::kMaxDraws; ++i) r.force_ints({0});
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15, 16}, 3, r), (Ints{4, 8, 15}));
}

// This overload returns one element. With every value used it draws from the source again: index 2
// is 15 there, but 4 in the used list.
TEST(ListNextUsed, FirstUnusedOrRandom) {
    platform::Random r(9);
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15}, Ints{}, r), 4);
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15}, Ints{99}, r), 4);
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15}, Ints{4, 15}, r), 8);
    r.force_ints({2});
    EXPECT_EQ(Extensions::List_next(Ints{4, 8, 15}, Ints{15, 8, 4}, r), 15);
    EXPECT_EQ(Extensions::List_next(Ints{}, Ints{1}, r), 0);
}

// Used values are avoided while the used list is shorter than the source; at equal length the
// whole source is open again.
TEST(ListSuiji, UnusedElementWhileUsedIsShorter) {
    platform::Random r(13);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Extensions::List_suiji(Ints{1, 2, 3}, Ints{1, 2}, r), 3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(Extensions::List_suiji(Ints{1, 2, 3}, Ints{1, 2, 3}, r));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    r.force_ints({0, 0, 1});
    EXPECT_EQ(Extensions::List_suiji(Ints{1, 2, 3}, Ints{1}, r), 2); // redraws past the used 1
    EXPECT_EQ(Extensions::List_suiji(Ints{}, Ints{}, r), 0);
}

// Comparing lengths is not enough here: {5, 6} is shorter than {5, 5, 6} yet leaves nothing
// unused, and redrawing until an unused value turns up would never end.
TEST(ListSuiji, EndsWhenUsedHoldsEveryDistinctValue) {
    platform::Random r(17);
    for (int i = 0; i < 20; ++i) {
        int v = Extensions::List_suiji(Ints{5, 5, 6}, Ints{5, 6}, r);
        EXPECT_TRUE(v == 5 || v == 6);
    }
    r.force_ints({0, 1, 2});
    EXPECT_EQ(Extensions::List_suiji(Ints{5, 5, 6}, Ints{5, 5}, r), 6); // 6 still unused
    r.force_ints({0});
    EXPECT_EQ(Extensions::List_suiji(Ints{5, 5, 6}, Ints{5, 9, 9}, r), 5); // used as long as source
}

// Index 0 keeps hitting the used 1, so once the draws run out the first unused element, 2, is
// taken.
TEST(ListSuiji, StuckSourceFallsBackToSourceOrder) {
    platform::Random r(5);
    for (std::size_t i = 0; i < 2 * Extensions::kMaxDraws; ++i) r.force_ints({0});
    EXPECT_EQ(Extensions::List_suiji(Ints{1, 2, 3}, Ints{1}, r), 2);
}

TEST(ListHelpers, VectorsAreElementsToo) {
    platform::Random r(19);
    using V = platform::Vec3;
    std::vector<V> pts = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(Extensions::List_suiji(pts, {pts[0], pts[2]}, r), pts[1]);
    EXPECT_EQ(Extensions::List_next(pts, 2, r).size(), 2u);
}

} // namespace

#include "platform/core/World.h"

namespace {

class Probe : public platform::Component {
    PLATFORM_COMPONENT(Probe)
};

TEST(SetActive, SwitchesTheComponentsObject) {
    platform::World world;
    platform::Object& o = world.create_object("probe");
    Probe& p = o.add_component<Probe>();
    Extensions::SetActive(&p, false);
    EXPECT_FALSE(o.active_self());
    Extensions::SetActive(&p, true);
    EXPECT_TRUE(o.active_self());
    // The template argument is spelled out because it cannot be deduced from a bare nullptr.
    Extensions::SetActive<Probe>(nullptr, false); // nothing to switch
}

} // namespace
