// Learning the adjacency and edge tables, neighbour positions and the lookahead count.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/random/Random.h"
#include "tilegen/CSPConnectivity.h"

using namespace Lorvane;
using fixtures::Learn;
using fixtures::Parse;
using fixtures::TrueCount;
using platform::Cell;

namespace {
Direction Opposite(Direction d) {
    switch (d) {
    case Direction::Bottom:
        return Direction::Top;
    case Direction::Top:
        return Direction::Bottom;
    case Direction::Left:
        return Direction::Right;
    case Direction::Right:
        return Direction::Left;
    case Direction::BottomLeft:
        return Direction::TopRight;
    case Direction::BottomRight:
        return Direction::TopLeft;
    case Direction::TopLeft:
        return Direction::BottomRight;
    case Direction::TopRight:
        return Direction::BottomLeft;
    }
    return d;
}
} // namespace

TEST(CSPConnectivity, FourWayOneRow) {
    CSPConnectivity c = Learn({Parse({"ab"})}, Connectivity::FourWay, 2);
    EXPECT_TRUE(c.GetRightConnectivity(0, 1));
    EXPECT_TRUE(c.GetLeftConnectivity(1, 0));
    EXPECT_FALSE(c.GetRightConnectivity(1, 0));
    EXPECT_FALSE(c.GetLeftConnectivity(0, 1));
    EXPECT_EQ(TrueCount(c.topConnectivity) + TrueCount(c.bottomConnectivity), 0);
    EXPECT_EQ(TrueCount(c.rightConnectivity) + TrueCount(c.leftConnectivity), 2);
    EXPECT_TRUE(c.topLeftConnectivity.empty()); // unused by FourWay
    EXPECT_THROW(c.GetTopLeftConnectivity(0, 0), std::out_of_range);
    EXPECT_THROW(c.GetTopBorderConnectivity(0), std::out_of_range); // side not enforced
}

TEST(CSPConnectivity, EightWayTwoByTwo) {
    // c d      tile 2 at (0, 1), 3 at (1, 1)
    // a b      tile 0 at (0, 0), 1 at (1, 0)
    CSPConnectivity c = Learn({Parse({"cd", "ab"})}, Connectivity::EightWay, 4);
    EXPECT_TRUE(c.GetRightConnectivity(0, 1));
    EXPECT_TRUE(c.GetTopConnectivity(0, 2));
    EXPECT_TRUE(c.GetTopRightConnectivity(0, 3));
    EXPECT_TRUE(c.GetTopLeftConnectivity(1, 2));
    EXPECT_TRUE(c.GetBottomRightConnectivity(2, 1));
    EXPECT_TRUE(c.GetBottomLeftConnectivity(3, 0));
    // Two straight and one diagonal neighbour per cell: 8 straight and 4 diagonal entries.
    int straight = TrueCount(c.topConnectivity) + TrueCount(c.bottomConnectivity) +
                   TrueCount(c.leftConnectivity) + TrueCount(c.rightConnectivity);
    int diagonal = TrueCount(c.topLeftConnectivity) + TrueCount(c.topRightConnectivity) +
                   TrueCount(c.bottomLeftConnectivity) + TrueCount(c.bottomRightConnectivity);
    EXPECT_EQ(straight, 8);
    EXPECT_EQ(diagonal, 4);
    for (auto* t : {&c.topLeftConnectivity, &c.topRightConnectivity, &c.bottomLeftConnectivity,
                    &c.bottomRightConnectivity})
        EXPECT_EQ(TrueCount(*t), 1);
}

TEST(CSPConnectivity, HexagonalRowParityFollowsTheAbsoluteRow) {
    // Four columns, two rows; every cell its own tile: row 0 tiles a b c d, row 1 e f g h.
    auto map = Parse({"efgh", "abcd"});
    const int e_g = 6; // cell (2, 1) holds tile g
    CSPConnectivity oddRow = Learn({map}, Connectivity::Hexagonal, 8, {}, /*startY*/ 0);
    EXPECT_TRUE(oddRow.GetBottomLeftConnectivity(e_g, 2));  // (2, 0)
    EXPECT_TRUE(oddRow.GetBottomRightConnectivity(e_g, 3)); // (3, 0)
    EXPECT_FALSE(oddRow.GetBottomLeftConnectivity(e_g, 1));
    CSPConnectivity evenRow = Learn({map}, Connectivity::Hexagonal, 8, {}, /*startY*/ 1);
    EXPECT_TRUE(evenRow.GetBottomLeftConnectivity(e_g, 1));  // (1, 0)
    EXPECT_TRUE(evenRow.GetBottomRightConnectivity(e_g, 2)); // (2, 0)
    EXPECT_FALSE(evenRow.GetBottomRightConnectivity(e_g, 3));
    EXPECT_TRUE(oddRow.topConnectivity.empty());
    EXPECT_TRUE(oddRow.bottomConnectivity.empty());
    // The same positions come from NeighbourPosition, negative rows included (-1 is odd).
    Cell p;
    ASSERT_TRUE(NeighbourPosition(Connectivity::Hexagonal, Direction::TopRight, {0, 0}, -1, p));
    EXPECT_EQ(p, (Cell{1, 1}));
    EXPECT_FALSE(NeighbourPosition(Connectivity::Hexagonal, Direction::Top, {0, 0}, 0, p));
    EXPECT_FALSE(NeighbourPosition(Connectivity::FourWay, Direction::TopLeft, {0, 0}, 0, p));
}

// If b may stand in direction D of a, then a may stand in the opposite direction of b.
TEST(CSPConnectivity, LearntTablesAreSymmetric) {
    platform::Random rng(11);
    for (Connectivity con :
         {Connectivity::FourWay, Connectivity::EightWay, Connectivity::Hexagonal})
        for (int trial = 0; trial < 6; ++trial) {
            fixtures::ExampleMap m;
            m.width = 5 + trial % 3;
            m.height = 4 + trial % 2;
            for (int i = 0; i < m.width * m.height; ++i)
                m.indicies.push_back(rng.value01() < 0.15f ? -1 : rng.range(0, 5));
            CSPConnectivity c = Learn({m}, con, 5, {}, trial); // startY varies the hex parity
            for (Direction d : c.Directions())
                for (int a = 0; a < 5; ++a)
                    for (int b = 0; b < 5; ++b)
                        if (c.Get(d, a, b)) {
                            EXPECT_TRUE(c.Get(Opposite(d), b, a)) << int(con) << " dir " << int(d);
                        }
        }
}

TEST(CSPConnectivity, EnforcedEdgeTablesListTheTilesOfThatSide) {
    // Top row "ab", bottom row "cd": tiles 2 and 3 stand in row 0.
    auto map = Parse({"ab", "cd"});
    DirectionalBools bottom;
    bottom.bottom = true;
    CSPConnectivity c = Learn({map}, Connectivity::FourWay, 4, bottom);
    EXPECT_EQ(c.bottomBorderConnectivity, (std::vector<std::uint8_t>{0, 0, 1, 1}));
    EXPECT_TRUE(c.topBorderConnectivity.empty());
    DirectionalBools all{true, true, true, true};
    CSPConnectivity e = Learn({map}, Connectivity::EightWay, 4, all);
    EXPECT_EQ(e.topBorderConnectivity, (std::vector<std::uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(e.leftBorderConnectivity, (std::vector<std::uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(e.rightBorderConnectivity, (std::vector<std::uint8_t>{0, 1, 0, 1}));
}

TEST(CSPConnectivity, EmptyNeighboursLearnNothingUnlessEmptyIsATile) {
    auto map = Parse({"a."});
    CSPConnectivity c = Learn({map}, Connectivity::FourWay, 2);
    EXPECT_EQ(TrueCount(c.rightConnectivity), 0);
    CSPConnectivity withEmpty(Connectivity::FourWay, 2, {});
    LorvaneBuilderAdvanced adv;
    adv.interpretEmptyAsTile = true;
    withEmpty.AddToConnectivity(0, 0, 0, 0, map.Bounds(), map.indicies, 1, adv);
    EXPECT_TRUE(withEmpty.GetRightConnectivity(0, 1));
}

TEST(CSPConnectivity, LookaheadCountsRuledOutNeighbourCandidates) {
    // Tile 0 may have tile 1 only on its left; tile 2 is allowed nowhere next to tile 0.
    CSPConnectivity c(Connectivity::FourWay, 3, {});
    c.leftConnectivity[0 * 3 + 1] = 1;
    platform::CellBox area{{0, 0, 0}, {3, 3, 1}};
    DomainGrid domains(3, 3, 3, false);
    for (Cell n : {Cell{0, 1}, Cell{2, 1}, Cell{1, 0}, Cell{1, 2}}) domains.At(n.x, n.y).Add(1);
    // Centre: the left neighbour's single candidate is supported, the other three are not.
    EXPECT_EQ(c.GetLCVHeuristic({1, 1}, 0, domains, area, 0), 3);
    // A corner counts only its in-area neighbours: top (0, 1) now {1, 2} rules out both,
    // right (1, 0) its one candidate.
    domains.At(0, 1).Add(2);
    EXPECT_EQ(c.GetLCVHeuristic({0, 0}, 0, domains, area, 0), 3);
    // A neighbour with every tile: tile 0 supports none of them on its right; the empty
    // neighbours below and to the left add nothing.
    domains.At(2, 2) = SparseSet(3, true);
    EXPECT_EQ(c.GetLCVHeuristic({1, 2}, 0, domains, area, 0), 3);
    // A connectivity value outside the three counts nothing.
    CSPConnectivity odd(static_cast<Connectivity>(7), 3, {});
    EXPECT_EQ(odd.GetLCVHeuristic({1, 1}, 0, domains, area, 0), 0);
}
