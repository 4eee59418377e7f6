// Arc consistency and the backtracking search, checked against fixtures, a naive reference
// and an independent pair checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Checker.h"
#include "Fixtures.h"
#include "platform/log/Log.h"
#include "tilegen/ConstraintSearch.h"
#include "tilegen/PreCollapse.h"
#include "tilegen/RemainingCells.h"

using namespace Lorvane;
using fixtures::ExampleMap;
using fixtures::Learn;
using fixtures::Parse;
using platform::Cell;
using platform::CellBox;
using platform::TileMap;
using platform::TileRef;

namespace {

std::set<int> AsSet(const SparseSet& s) {
    std::set<int> out;
    for (int v : s) out.insert(v);
    return out;
}

/// n two-layer tiles: a ground tile on layer 0, and on layer 1 a decoration for even tiles.
std::vector<LayeredTile> MakeTiles(int n) {
    std::vector<LayeredTile> tiles;
    for (int k = 0; k < n; ++k) {
        LayeredTile t(2);
        (*t.tiles)[0] = TileRef::make("ground" + std::to_string(k));
        if (k % 2 == 0) (*t.tiles)[1] = TileRef::make("decor" + std::to_string(k));
        tiles.push_back(t);
    }
    return tiles;
}

/// Everything one search needs, prepared the way a generation run prepares it.
struct SearchRun {
    CSPConnectivity con;
    std::vector<LayeredTile> tiles;
    CellBox area;
    SearchSettings settings;
    TileMap ground, decor;
    std::vector<TileMap*> layers{&ground, &decor};
    std::vector<int> map;
    DomainGrid domains;
    std::vector<Cell> remaining;
    std::vector<int> collapsed;
    std::vector<HighPriority> highPriority;
    platform::Random random{17};
    ConstraintSearch::Clock clock;

    SearchRun(CSPConnectivity c, CellBox a, std::uint64_t seed = 17)
        : con(std::move(c)), area(a), random(seed) {
        tiles = MakeTiles(con.uniqueCount);
        map.assign(std::size_t(a.size.x * a.size.y), -1);
        domains = DomainGrid(a.size.x, a.size.y, con.uniqueCount, true);
        collapsed.assign(map.size(), 0);
    }
    void Fix(int x, int y, int k) {
        map[std::size_t(x + y * area.size.x)] = k;
        domains.At(x, y) = SparseSet(con.uniqueCount, false);
        domains.At(x, y).Add(k);
        // Written before the search, as a generation run writes its single-candidate cells.
        for (std::size_t l = 0; l < layers.size(); ++l)
            layers[l]->set_tile({area.position.x + x, area.position.y + y, 0},
                                tiles[std::size_t(k)].Layer(int(l)));
    }
    ConstraintSearch Search() {
        return ConstraintSearch(con, tiles, area, settings, layers, random, clock);
    }
    /// Initial pass, predictor pass and search; false when the initial pass fails.
    bool Solve(SearchResult& result) {
        ConstraintSearch search = Search();
        if (!search.AddPreexistingToMAC(map, domains)) return false;
        GeneratorWeights weights(con.uniqueCount, 1, {}, random);
        GeneratorEngine engine(weights, 1, area, con.uniqueCount, random);
        platform::Random noise(random.next_u32());
        engine.Reset(noise, 0.1f, map);
        PreCollapse(engine, settings.temperature, collapsed, &remaining);
        result = search.DoCSPFilling(remaining, collapsed, map, domains, engine, highPriority);
        return true;
    }
};

/// A naive arc-consistency fixed point (no edges enforced), from the checker's own offsets.
std::vector<std::set<int>> ReferenceAC(const CSPConnectivity& con, const checker::Pairs& allowed,
                                       int w, int h, const std::vector<int>& map,
                                       std::vector<std::set<int>> dom) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                for (auto it = dom[std::size_t(x + y * w)].begin();
                     it != dom[std::size_t(x + y * w)].end();) {
                    int v = *it;
                    bool ok = true;
                    for (auto o : checker::Offsets(con.con, y % 2 == 1)) {
                        int X = x + o.dx, Y = y + o.dy;
                        if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                        int k = map[std::size_t(X + Y * w)];
                        bool support = false;
                        if (k >= 0)
                            support = allowed.count({o.dir, v, k}) > 0;
                        else
                            for (int u : dom[std::size_t(X + Y * w)])
                                support |= allowed.count({o.dir, v, u}) > 0;
                        ok &= support;
                    }
                    if (ok) {
                        ++it;
                    } else {
                        it = dom[std::size_t(x + y * w)].erase(it);
                        changed = true;
                    }
                }
    }
    return dom;
}

const std::vector<std::string> kStripes{"abcabc", "bcabca", "cabcab", "abcabc"};
const std::vector<std::string> kBlobs{"aaabbbcc", "aabbbccd", "abbbccdd", "bbccddaa", "bccddaab"};

} // namespace

TEST(ArcConsistency, RemovesExactlyTheUnsupportedValues) {
    // Tiles a, b, c in vertical stripes: horizontally a-b and b-c touch, vertically only a
    // tile of the same kind stands above or below.
    auto example = Parse({"aabbcc", "aabbcc"});
    SearchRun run(Learn({example}, Connectivity::FourWay, 3), CellBox{{0, 0, 0}, {4, 2, 1}});
    run.Fix(0, 0, 0);
    ASSERT_TRUE(run.Search().AddPreexistingToMAC(run.map, run.domains));
    const std::set<int> a{0}, ab{0, 1}, abc{0, 1, 2};
    EXPECT_EQ(AsSet(run.domains.At(0, 0)), a);
    EXPECT_EQ(AsSet(run.domains.At(0, 1)), a);  // above a: only a
    EXPECT_EQ(AsSet(run.domains.At(1, 0)), ab); // right of a: a or b
    EXPECT_EQ(AsSet(run.domains.At(1, 1)), ab);
    EXPECT_EQ(AsSet(run.domains.At(2, 0)), abc); // two steps away: anything
    EXPECT_EQ(AsSet(run.domains.At(3, 1)), abc);
}

TEST(ArcConsistency, MatchesANaiveFixedPointOnRandomProblems) {
    platform::Random rng(5);
    for (Connectivity c : {Connectivity::FourWay, Connectivity::EightWay, Connectivity::Hexagonal})
        for (int trial = 0; trial < 15; ++trial) {
            ExampleMap ex;
            ex.width = 5;
            ex.height = 4;
            for (int i = 0; i < 20; ++i) ex.indicies.push_back(rng.range(0, 5));
            SearchRun run(Learn({ex}, c, 5), CellBox{{0, 0, 0}, {4, 4, 1}});
            for (int k = 0; k < 2; ++k) run.Fix(rng.range(0, 4), rng.range(0, 4), rng.range(0, 5));
            std::vector<std::set<int>> before;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) before.push_back({});
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    before[std::size_t(x + y * 4)] = AsSet(run.domains.At(x, y));
            auto expected =
                ReferenceAC(run.con, checker::SeenPairs({ex}, c), 4, 4, run.map, before);
            bool anyEmpty = std::any_of(expected.begin(), expected.end(),
                                        [](const auto& s) { return s.empty(); });
            bool ok = run.Search().AddPreexistingToMAC(run.map, run.domains);
            EXPECT_EQ(ok, !anyEmpty) << "connectivity " << int(c) << " trial " << trial;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 4; ++y)
                    EXPECT_EQ(AsSet(run.domains.At(x, y)), ok ? expected[std::size_t(x + y * 4)]
                                                              : before[std::size_t(x + y * 4)])
                        << "connectivity " << int(c) << " trial " << trial << " cell " << x << ","
                        << y;
        }
}

TEST(ArcConsistency, AFailedInitialPassPutsEveryCandidateBack) {
    // Same stripes: a at (0, 0) and c at (1, 1) force (1, 0) to be c, which cannot stand right
    // of a; removals happen elsewhere before the failure is found.
    auto example = Parse({"aabbcc", "aabbcc"});
    SearchRun run(Learn({example}, Connectivity::FourWay, 3), CellBox{{0, 0, 0}, {3, 2, 1}});
    run.Fix(0, 0, 0);
    run.Fix(1, 1, 2);
    std::vector<std::set<int>> before;
    for (const SparseSet& s : run.domains.cells) before.push_back(AsSet(s));
    EXPECT_FALSE(run.Search().AddPreexistingToMAC(run.map, run.domains));
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(AsSet(run.domains.cells[i]), before[i]) << i;
}

TEST(ArcConsistency, WideTileSetsAndTablesThatDoNotFit) {
    // A tile may stand only right of its own kind; the last tile fixed at the row's end must
    // spread along the whole row, for 64 tiles (the highest tile bit) and beyond.
    for (int n : {64, 70}) {
        CSPConnectivity c(Connectivity::FourWay, n, {});
        for (Direction d : c.Directions())
            const_cast<std::vector<std::uint8_t>&>(c.Table(d)).assign(std::size_t(n * n), 1);
        auto& right = const_cast<std::vector<std::uint8_t>&>(c.Table(Direction::Right));
        for (int v = 0; v < n; ++v)
            for (int u = 0; u < n; ++u) right[std::size_t(v * n + u)] = u == v;
        SearchRun run(c, CellBox{{0, 0, 0}, {3, 1, 1}});
        run.Fix(2, 0, n - 1);
        ASSERT_TRUE(run.Search().AddPreexistingToMAC(run.map, run.domains)) << n;
        EXPECT_EQ(AsSet(run.domains.At(0, 0)), std::set<int>{n - 1}) << n;
        EXPECT_EQ(AsSet(run.domains.At(1, 0)), std::set<int>{n - 1}) << n;

        auto& left = const_cast<std::vector<std::uint8_t>&>(run.con.Table(Direction::Left));
        left.pop_back();
        EXPECT_THROW(run.Search().AddPreexistingToMAC(run.map, run.domains), std::out_of_range)
            << n;
    }
}

TEST(ArcConsistency, EdgesAndDiagonalsOutsideTheArea) {
    const int n = 2;
    DirectionalBools all{true, true, true, true};
    // Tile 1 is allowed next to everything but on no side of the area.
    auto allowAll = [&](CSPConnectivity& c) {
        for (Direction d : c.Directions())
            const_cast<std::vector<std::uint8_t>&>(c.Table(d)).assign(n * n, 1);
        for (auto* e : {&c.topBorderConnectivity, &c.bottomBorderConnectivity,
                        &c.leftBorderConnectivity, &c.rightBorderConnectivity})
            if (!e->empty()) *e = {1, 0};
    };
    {
        CSPConnectivity c(Connectivity::EightWay, n, all);
        allowAll(c);
        SearchRun run(c, CellBox{{0, 0, 0}, {3, 3, 1}});
        ConstraintSearch s = run.Search();
        std::vector<Assignment> removed;
        // A corner's diagonal positions outside constrain nothing, even with every side enforced.
        EXPECT_FALSE(s.ReviseBottomLeft({0, 0}, run.map, run.domains, removed));
        EXPECT_FALSE(s.ReviseTopRight({2, 2}, run.map, run.domains, removed));
        EXPECT_EQ(run.domains.At(0, 0).Count(), 2);
        // Its straight sides follow the edge tables.
        EXPECT_TRUE(s.ReviseBottom({0, 0}, run.map, run.domains, removed));
        EXPECT_EQ(AsSet(run.domains.At(0, 0)), std::set<int>{0});
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].pos, (Cell{0, 0}));
        EXPECT_EQ(removed[0].index, 1);
    }
    {
        DirectionalBools bottom;
        bottom.bottom = true;
        CSPConnectivity c(Connectivity::Hexagonal, n, bottom);
        allowAll(c);
        SearchRun run(c, CellBox{{0, 0, 0}, {3, 3, 1}});
        ConstraintSearch s = run.Search();
        std::vector<Assignment> removed;
        // Row 0: both bottom diagonals use the bottom edge table.
        EXPECT_TRUE(s.ReviseBottomLeft({1, 0}, run.map, run.domains, removed));
        EXPECT_EQ(AsSet(run.domains.At(1, 0)), std::set<int>{0});
        EXPECT_TRUE(s.ReviseBottomRight({2, 0}, run.map, run.domains, removed));
        // x = 0 in an even row above row 0: the bottom-left position is outside, no constraint.
        EXPECT_FALSE(s.ReviseBottomLeft({0, 2}, run.map, run.domains, removed));
        EXPECT_EQ(run.domains.At(0, 2).Count(), 2);
        // The top side is not enforced.
        EXPECT_FALSE(s.ReviseTopLeft({1, 2}, run.map, run.domains, removed));
    }
}

TEST(ArcConsistency, RevisedCellsRequeueTheirNeighbours) {
    // A chain: (0,0) fixed to a; a-b-c stripes force (1,0) to {a, b}; nothing else yet.
    auto example = Parse({"aabbcc", "aabbcc"});
    SearchRun run(Learn({example}, Connectivity::FourWay, 3), CellBox{{0, 0, 0}, {3, 1, 1}});
    ConstraintSearch s = run.Search();
    std::deque<ReviseItem> queue;
    s.EnqueueNext({1, 0}, queue);
    ASSERT_EQ(queue.size(), 2u); // (0,0) Right, (2,0) Left; no rows above or below
    EXPECT_EQ(queue[0].pos, (Cell{0, 0}));
    EXPECT_EQ(queue[0].dir, Direction::Right);
    EXPECT_EQ(queue[1].pos, (Cell{2, 0}));
    EXPECT_EQ(queue[1].dir, Direction::Left);
    // Assigning c at (2,0): (1,0) keeps b and c; the change requeues (0,0), which keeps all
    // three, and (2,0) itself, whose candidate set (not its assignment) loses a.
    run.map[2] = 2;
    std::vector<Assignment> removed;
    ASSERT_TRUE(s.AC3Modified({2, 0}, run.map, run.domains, removed));
    EXPECT_EQ(AsSet(run.domains.At(1, 0)), (std::set<int>{1, 2}));
    EXPECT_EQ(AsSet(run.domains.At(0, 0)), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(AsSet(run.domains.At(2, 0)), (std::set<int>{1, 2}));
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].pos, (Cell{1, 0}));
    EXPECT_EQ(removed[0].index, 0);
    EXPECT_EQ(removed[1].pos, (Cell{2, 0}));
}

TEST(ConstraintSearch, FillsSmallAreasCorrectly) {
    struct Case {
        Connectivity con;
        std::vector<std::string> example;
        CellBox area;
        DirectionalBools enforce{};
    };
    const DirectionalBools all{true, true, true, true}, bottomLeft{false, true, true, false};
    const Case cases[] = {
        {Connectivity::FourWay, kStripes, CellBox{{0, 0, 0}, {7, 5, 1}}},
        {Connectivity::FourWay, kBlobs, CellBox{{3, -2, 0}, {9, 6, 1}}},
        {Connectivity::EightWay, kStripes, CellBox{{0, 0, 0}, {6, 6, 1}}},
        {Connectivity::EightWay, kBlobs, CellBox{{-4, 1, 0}, {8, 5, 1}}},
        {Connectivity::Hexagonal, kBlobs, CellBox{{0, 0, 0}, {7, 6, 1}}},
        {Connectivity::Hexagonal, kBlobs, CellBox{{0, 1, 0}, {5, 4, 1}}}, // odd start row
        {Connectivity::FourWay, kBlobs, CellBox{{0, 0, 0}, {1, 1, 1}}},
        {Connectivity::FourWay, kBlobs, CellBox{{0, 0, 0}, {8, 6, 1}}, all},
        {Connectivity::EightWay, kBlobs, CellBox{{0, 0, 0}, {7, 7, 1}}, all},
        {Connectivity::Hexagonal, kBlobs, CellBox{{0, 0, 0}, {7, 5, 1}}, bottomLeft},
    };
    for (const Case& c : cases)
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            ExampleMap ex = Parse(c.example);
            int n = 1 + *std::max_element(ex.indicies.begin(), ex.indicies.end());
            SearchRun run(Learn({ex}, c.con, n, c.enforce, c.area.position.y), c.area, seed);
            SearchResult result{};
            ASSERT_TRUE(run.Solve(result));
            ASSERT_EQ(result, SearchResult::Solved);
            auto back = checker::ReadBack(run.layers, c.area, run.tiles);
            EXPECT_EQ(checker::Violations(back, c.area, c.con,
                                          checker::SeenPairs({ex}, c.con, c.area.position.y)),
                      0)
                << "connectivity " << int(c.con) << " seed " << seed;
            EXPECT_EQ(checker::EdgeViolations(back, c.area, {ex}, c.enforce), 0)
                << c.enforce.ToString();
            // Every layer was written: odd tiles leave layer 1 empty.
            EXPECT_EQ(int(run.ground.tile_count()), c.area.size.x * c.area.size.y);
            EXPECT_TRUE(run.remaining.empty());
        }
    // The checker itself is not vacuous: a stripe broken by hand is caught.
    ExampleMap stripes = Parse(kStripes);
    CellBox area{{0, 0, 0}, {stripes.width, stripes.height, 1}};
    auto pairs = checker::SeenPairs({stripes}, Connectivity::FourWay);
    EXPECT_EQ(checker::Violations(stripes.indicies, area, Connectivity::FourWay, pairs), 0);
    auto broken = stripes.indicies;
    broken[1] = broken[0];
    EXPECT_GT(checker::Violations(broken, area, Connectivity::FourWay, pairs), 0);
}

TEST(ConstraintSearch, KeepsFixedCellsAndPrefersHighPriorityCandidates) {
    ExampleMap ex = Parse(kBlobs);
    CellBox area{{0, 0, 0}, {6, 4, 1}};
    SearchRun run(Learn({ex}, Connectivity::FourWay, 4), area);
    run.Fix(2, 2, 3);
    HighPriority hp{{0, 0}, SparseSet(4, false)};
    hp.set.Add(1);
    run.highPriority.push_back(hp);
    SearchResult result{};
    ASSERT_TRUE(run.Solve(result));
    ASSERT_EQ(result, SearchResult::Solved);
    auto back = checker::ReadBack(run.layers, area, run.tiles);
    EXPECT_EQ(checker::Violations(back, area, Connectivity::FourWay,
                                  checker::SeenPairs({ex}, Connectivity::FourWay)),
              0);
    EXPECT_EQ(back[0], 1);         // the preferred candidate of the high-priority corner
    EXPECT_EQ(back[2 + 2 * 6], 3); // the fixed cell kept its tile
    EXPECT_EQ(run.map[2 + 2 * 6], 3);
    EXPECT_TRUE(run.highPriority.empty());
}

TEST(ConstraintSearch, ExhaustedSearchRaisesItsErrorAndWritesNothing) {
    // 2 × 2, eight-way: every cell touches the three others, and no tile may touch its own
    // kind, so three tiles cannot fill it. Arc consistency alone sees no problem.
    const int n = 3;
    CSPConnectivity c(Connectivity::EightWay, n, {});
    for (Direction d : c.Directions()) {
        auto& t = const_cast<std::vector<std::uint8_t>&>(c.Table(d));
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) t[std::size_t(a * n + b)] = a != b;
    }
    CellBox area{{10, 10, 0}, {2, 2, 1}};
    SearchRun run(c, area);
    TileRef old = TileRef::make("old");
    run.ground.set_tile({10, 10, 0}, old);
    run.settings.useTimeout = false;
    try {
        SearchResult result{};
        run.Solve(result);
        FAIL() << "the search should have raised";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "ERROR. No arrangement of tiles satisfies the constraints in this area.");
    }
    // Nothing written; the whole search was undone.
    EXPECT_EQ(run.ground.tile({10, 10, 0}), old);
    EXPECT_EQ(run.ground.tile_count(), 1u);
    EXPECT_EQ(run.decor.tile_count(), 0u);
    for (const SparseSet& s : run.domains.cells) EXPECT_EQ(s.Count(), n);
    EXPECT_EQ(run.map, std::vector<int>(4, -1));
    EXPECT_EQ(run.remaining.size(), 4u);
}

TEST(ConstraintSearch, TimeLimit) {
    ExampleMap ex = Parse(kBlobs);
    CellBox area{{0, 0, 0}, {2, 1, 1}};
    struct Case {
        std::vector<std::int64_t> clock; // start, then one reading per pass
        bool useTimeout;
        SearchResult expected;
    };
    const Case cases[] = {
        {{0, 0, 999999}, true, SearchResult::Solved}, // passes the limit in the last pass: still a solve
        {{0, 999999}, true, SearchResult::TimedOut},   // passes it with a cell left
        {{0, 2500, 2500}, true, SearchResult::Solved}, // exactly at the limit is not past it
        {{0, 2501}, true, SearchResult::TimedOut},
        {{0, 999999, 999999}, false, SearchResult::Solved},
    };
    for (const Case& c : cases) {
        SearchRun run(Learn({ex}, Connectivity::FourWay, 4), area);
        run.settings.timeoutSeconds = 2.5f;
        run.settings.useTimeout = c.useTimeout;
        std::size_t reads = 0;
        auto readings = c.clock;
        run.clock = [&reads, readings] { return readings[std::min(reads++, readings.size() - 1)]; };
        platform::LogCapture log;
        SearchResult result{};
        ASSERT_TRUE(run.Solve(result));
        EXPECT_EQ(result, c.expected);
        if (c.expected == SearchResult::TimedOut) {
            ASSERT_EQ(log.texts().size(), 1u);
            EXPECT_EQ(log.texts()[0],
                      "ABORTED. Generation time exceeded timeout maximum of 2.5 seconds.");
            EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);
            EXPECT_EQ(run.ground.tile_count(), 0u);
        } else {
            EXPECT_TRUE(log.texts().empty());
            EXPECT_EQ(run.ground.tile_count(), 2u);
        }
    }
}

TEST(ConstraintSearch, TimeoutTextUsesTheShortestNumber) {
    ExampleMap ex = Parse(kBlobs);
    SearchRun run(Learn({ex}, Connectivity::FourWay, 4), CellBox{{0, 0, 0}, {3, 1, 1}});
    run.settings.timeoutSeconds = 20.0f;
    run.clock = [t = std::int64_t(0)]() mutable { return t += 30000; };
    platform::LogCapture log;
    SearchResult result{};
    ASSERT_TRUE(run.Solve(result));
    EXPECT_EQ(result, SearchResult::TimedOut);
    EXPECT_TRUE(log.contains("ABORTED. Generation time exceeded timeout maximum of 20 seconds."));
}

TEST(ConstraintSearch, FrameOrderIsAStableSortByLookahead) {
    // Random tables give many equal lookahead counts; candidates stand in a scrambled set
    // order. Few and many candidates alike follow the set order among equal keys.
    for (int n : {6, 40}) {
        platform::Random rng{std::uint64_t(n)};
        CSPConnectivity c(Connectivity::FourWay, n, {});
        for (Direction d : c.Directions())
            for (auto& v : const_cast<std::vector<std::uint8_t>&>(c.Table(d)))
                v = rng.range(0, 4) == 0;
        CellBox area{{0, 0, 0}, {3, 3, 1}};
        SearchRun run(c, area);
        SparseSet& centre = run.domains.At(1, 1);
        for (int i = 0; i < n / 3; ++i) centre.RemoveAt(rng.range(0, centre.Count()));
        GeneratorWeights weights(n, 1, {}, run.random);
        GeneratorEngine engine(weights, 1, area, n, run.random);
        const int choice = centre.GetDense(centre.Count() / 2);
        std::vector<int> expected = centre.ToArray();
        std::vector<int> keys;
        for (int v : expected)
            keys.push_back(v == choice ? CSPState::kPreferred
                                       : c.GetLCVHeuristic({1, 1}, 0, run.domains, area, v));
        std::vector<std::size_t> order(expected.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<int> sorted;
        for (std::size_t i : order) sorted.push_back(expected[i]);
        CSPState frame({1, 1}, choice, run.domains, run.con, area, engine, 0.0f, run.map);
        EXPECT_EQ(frame.domain, sorted) << n;
    }
}

TEST(ConstraintSearch, FrameOrderAndCellChoice) {
    // Tile 0 fits only beside tile 0; tiles 1 and 2 fit beside anything.
    const int n = 3;
    CSPConnectivity c(Connectivity::FourWay, n, {});
    for (Direction d : c.Directions()) {
        auto& t = const_cast<std::vector<std::uint8_t>&>(c.Table(d));
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) t[std::size_t(a * n + b)] = a != 0 || b == 0;
    }
    CellBox area{{0, 0, 0}, {3, 1, 1}};
    SearchRun run(c, area);
    GeneratorWeights weights(n, 1, {}, run.random);
    for (float& v : weights.weights) v = 0.0f;
    weights.biases = {0.0f, 0.0f, 200.0f}; // a fresh prediction is always tile 2
    GeneratorEngine engine(weights, 1, area, n, run.random);
    platform::Random noise(1);
    engine.Reset(noise, 0.0f, run.map);
    // The predictor's choice goes first, the others by ascending lookahead count: tile 0 rules
    // out two candidates of each neighbour, tiles 1 and 2 none.
    CSPState withChoice({1, 0}, 0, run.domains, run.con, area, engine, 0.0f, run.map);
    EXPECT_EQ(withChoice.domain, (std::vector<int>{0, 1, 2}));
    CSPState byCount({1, 0}, 1, run.domains, run.con, area, engine, 0.0f, run.map);
    EXPECT_EQ(byCount.domain, (std::vector<int>{1, 2, 0}));
    // A choice that is no longer a candidate is replaced by a fresh prediction (tile 2).
    run.domains.At(1, 0).RemoveAt(1); // candidates 0, 2
    CSPState fresh({1, 0}, 1, run.domains, run.con, area, engine, 0.0f, run.map);
    EXPECT_EQ(fresh.domain, (std::vector<int>{2, 0}));
    // High priority: preferred candidates first, then by count.
    HighPriority hp{{0, 0}, SparseSet(n, false)};
    hp.set.Add(0);
    CSPState high(hp, run.domains, run.con, area, engine, 0.0f, run.map);
    EXPECT_TRUE(high.isHighPriority);
    EXPECT_EQ(high.domain, (std::vector<int>{0, 1, 2}));

    // Cell choice: fewest candidates, one less when the choice is among them, first of ties.
    ConstraintSearch s = run.Search();
    std::vector<float> noiseGrid(3, 0.0f);
    DomainGrid d(3, 1, n, true);
    std::vector<int> choices{0, 0, 0};
    EXPECT_EQ(s.GetLRVVariable({{2, 0}, {0, 0}, {1, 0}}, choices, d, noiseGrid), (Cell{2, 0}));
    d.At(1, 0).RemoveAt(0); // (1,0) loses tile 0, its choice: score 2 against 3 - 1
    EXPECT_EQ(s.GetLRVVariable({{2, 0}, {0, 0}, {1, 0}}, choices, d, noiseGrid), (Cell{2, 0}));
    choices[1] = 1;
    d.At(1, 0).RemoveAt(0); // (1,0) holds only its choice 1: score 0
    EXPECT_EQ(s.GetLRVVariable({{2, 0}, {0, 0}, {1, 0}}, choices, d, noiseGrid), (Cell{1, 0}));
    noiseGrid[1] = 2.5f;
    EXPECT_EQ(s.GetLRVVariable({{2, 0}, {0, 0}, {1, 0}}, choices, d, noiseGrid), (Cell{2, 0}));
    // High-priority entries: edge cells win by the bonus; in a 3 × 1 area every cell is on an
    // edge, so the fewest candidates decide.
    std::vector<HighPriority> entries{{{0, 0}, SparseSet(n, false)}, {{1, 0}, SparseSet(n, false)}};
    noiseGrid[1] = 0.0f;
    EXPECT_EQ(s.GetLRVHighPriority(entries, d, noiseGrid).pos, (Cell{1, 0}));
}

TEST(ConstraintSearch, RemainingCellsChooseTheCellTheScanChooses) {
    // Random removals and returns of candidates, cells leaving the list and coming back (twice
    // for some), and noise on a coarse grid so that scores tie, also across the rounding of
    // noise + count: after every step the index gives the cell of the linear scan, and holds
    // the same list in the same order.
    const int w = 6, h = 5, n = 5;
    SearchRun run(CSPConnectivity(Connectivity::FourWay, n, {}), CellBox{{0, 0, 0}, {w, h, 1}});
    ConstraintSearch s = run.Search();
    platform::Random random(99);
    DomainGrid d(w, h, n, true);
    std::vector<int> choices(std::size_t(w * h));
    std::vector<float> noise(std::size_t(w * h));
    for (std::size_t i = 0; i < noise.size(); ++i) {
        choices[i] = random.range(0, n);
        noise[i] = float(random.range(0, 3)) * 0.5f;
    }
    noise[7] = std::nextafter(1.0f, 0.0f); // rounds to 1 when added to a count
    std::vector<Cell> list;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) list.push_back({x, y});
    RemainingCells index(list, choices, d, noise);
    std::vector<std::vector<Assignment>> removedSets;
    for (int step = 0; step < 3000; ++step) {
        const Cell c{random.range(0, w), random.range(0, h)};
        const int op = random.range(0, 5);
        if (op == 0 && d.At(c.x, c.y).Count() > 0) { // a removal that lasts
            SparseSet& set = d.At(c.x, c.y);
            const int at = random.range(0, set.Count());
            removedSets.push_back({{c, set.GetDense(at)}});
            set.RemoveAt(at);
            index.Refresh(c);
        } else if (op == 1 && !removedSets.empty()) { // a removal put back
            const Assignment a = removedSets.back().front();
            removedSets.pop_back();
            d.At(a.pos.x, a.pos.y).Add(a.index);
            index.Refresh(a.pos);
        } else if (op == 2) { // the cell leaves the list (its first entry)
            auto it = std::find(list.begin(), list.end(), c);
            if (it != list.end()) list.erase(it);
            index.Erase(c);
        } else if (op == 3) { // the cell comes back at the end
            list.push_back(c);
            index.Append(c);
        }
        ASSERT_EQ(index.Best(), s.GetLRVVariable(list, choices, d, noise)) << "step " << step;
        ASSERT_EQ(index.List(), list) << "step " << step;
        ASSERT_EQ(index.Empty(), list.empty()) << "step " << step;
    }
    // No score below the scan's start value: both give the cell (0, 0).
    std::fill(noise.begin(), noise.end(), 1e6f);
    RemainingCells high({{3, 2}, {1, 1}}, choices, d, noise);
    EXPECT_EQ(high.Best(), (Cell{0, 0}));
    EXPECT_EQ(s.GetLRVVariable({{3, 2}, {1, 1}}, choices, d, noise), (Cell{0, 0}));
}

TEST(ConstraintSearch, EdgeBonusOfHighPriorityCells) {
    CSPConnectivity c(Connectivity::FourWay, 2, {});
    CellBox area{{0, 0, 0}, {3, 3, 1}};
    std::vector<LayeredTile> tiles = MakeTiles(2);
    ConstraintSearch s(c, tiles, area, {}, {});
    DomainGrid d(3, 3, 2, true);
    d.At(1, 1).RemoveAt(0); // the centre has fewer candidates but is not on the edge
    std::vector<float> noise(9, 0.0f);
    std::vector<HighPriority> entries{{{1, 1}, SparseSet(2, false)}, {{2, 1}, SparseSet(2, false)}};
    EXPECT_EQ(s.GetLRVHighPriority(entries, d, noise).pos, (Cell{2, 1}));
}

TEST(ConstraintSearch, NoOpenCellIsNothingToDo) {
    ExampleMap ex = Parse(kBlobs);
    CellBox area{{0, 0, 0}, {2, 1, 1}};
    SearchRun run(Learn({ex}, Connectivity::FourWay, 4), area);
    run.Fix(0, 0, 0);
    run.Fix(1, 0, 0);
    SearchResult result{};
    platform::LogCapture log;
    ASSERT_TRUE(run.Solve(result));
    EXPECT_EQ(result, SearchResult::Solved);
    EXPECT_EQ(run.ground.tile_count(), 2u); // the tiles written before, unchanged
    EXPECT_TRUE(log.texts().empty());
}

TEST(ArcConsistency, QueuedArcsAreExactlyTheNeighboursFacingTheCell) {
    // EnqueueNext's table must list, in its order, every (N, D) whose neighbour in direction D
    // is the changed cell; checked against the neighbour positions for both row parities.
    for (Connectivity con :
         {Connectivity::FourWay, Connectivity::EightWay, Connectivity::Hexagonal})
        for (int startY : {0, 1, -3}) {
            CSPConnectivity c(con, 1, {});
            std::vector<LayeredTile> tiles = MakeTiles(1);
            CellBox area{{0, startY, 0}, {5, 5, 1}};
            ConstraintSearch s(c, tiles, area, {}, {});
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y) {
                    std::deque<ReviseItem> queued;
                    s.EnqueueNext({x, y}, queued);
                    std::set<std::pair<int, int>> got, expected; // (x + 10·y of N, direction)
                    for (const ReviseItem& r : queued)
                        got.insert({r.pos.x + 10 * r.pos.y, int(r.dir)});
                    for (int nx = 0; nx < 5; ++nx)
                        for (int ny = 0; ny < 5; ++ny)
                            for (Direction d : c.Directions()) {
                                Cell p;
                                if (NeighbourPosition(con, d, {nx, ny}, startY, p) &&
                                    p == Cell{x, y})
                                    expected.insert({nx + 10 * ny, int(d)});
                            }
                    EXPECT_EQ(got, expected)
                        << int(con) << " start " << startY << " cell " << x << "," << y;
                    EXPECT_EQ(got.size(), queued.size());
                }
        }
}

// Property: when the example itself fits the area (same size and row parity), a solution
// exists, so the search must find one, and every neighbouring pair of it must be allowed.
TEST(ConstraintSearch, FindsAValidFillWheneverTheExampleFits) {
    platform::Random rng(23);
    for (Connectivity con :
         {Connectivity::FourWay, Connectivity::EightWay, Connectivity::Hexagonal})
        for (int trial = 0; trial < 12; ++trial) {
            ExampleMap ex;
            ex.width = 3 + rng.range(0, 4);
            ex.height = 2 + rng.range(0, 4);
            const int n = 2 + rng.range(0, 5);
            for (int i = 0; i < ex.width * ex.height; ++i) ex.indicies.push_back(rng.range(0, n));
            int used = 1 + *std::max_element(ex.indicies.begin(), ex.indicies.end());
            const int startY = rng.range(-2, 3);
            CellBox area{{rng.range(-5, 5), startY, 0}, {ex.width, ex.height, 1}};
            SearchRun run(Learn({ex}, con, used, {}, startY), area, std::uint64_t(trial + 1));
            run.settings.useTimeout = false;
            SearchResult result{};
            ASSERT_TRUE(run.Solve(result)) << int(con) << " trial " << trial;
            ASSERT_EQ(result, SearchResult::Solved);
            auto back = checker::ReadBack(run.layers, area, run.tiles);
            EXPECT_EQ(checker::Violations(back, area, con, checker::SeenPairs({ex}, con, startY)),
                      0)
                << int(con) << " trial " << trial;
        }
}
