// The navigation facility: asynchronous scan reports, early release, full scans, updates within
// a box, lookups by name, and the scan log line.

#include <gtest/gtest.h>

#include "nav_fixtures.h"
#include "nav_test_doubles.h"
#include "platform/nav/Pathfinder.h"

using namespace platform;

namespace {

/// The fixture room with its obstacle and a 10 x 10 grid with one blocked node.
struct Facility {
    NavGeometryList room = navtest::room(20, true);
    navtest::RectWorld walls;
    Pathfinder pf;
    Facility() {
        NavMeshSettings m = navtest::room_settings(20);
        m.name = "12";
        pf.mesh().set_settings(m);
        GridGraphSettings g;
        g.width = 10;
        g.depth = 10;
        g.centre = {105, 105, 0};
        g.collision_mask = 1 << 9;
        pf.grid().set_settings(g);
        walls.add({100, 100}, {101, 101}, 9);
        pf.set_geometry_source(&room);
        pf.set_circle_query(&walls);
    }
};

} // namespace

TEST(NavScan, AsyncScanReportsEachStageAndEndsAtOne) {
    Facility f;
    ScanSequence seq = f.pf.scan_async();
    std::vector<ScanReport> reports;
    while (auto r = seq.next()) reports.push_back(*r);
    ASSERT_EQ(reports.size(), 6u);
    const char* expected[] = {"Navigation mesh 12: collecting geometry",
                              "Navigation mesh 12: rasterising colliders",
                              "Navigation mesh 12: building regions",
                              "Navigation mesh 12: building polygons",
                              "Navigation mesh 12: creating the navigation mesh",
                              "Grid graph grid: testing nodes"};
    for (std::size_t k = 0; k < reports.size(); ++k) {
        EXPECT_EQ(reports[k].description, expected[k]);
        EXPECT_FLOAT_EQ(reports[k].progress, static_cast<float>(k + 1) / 6.0f);
    }
    EXPECT_EQ(reports.back().progress, 1.0f);
    EXPECT_TRUE(seq.done());
    EXPECT_FALSE(seq.next().has_value());
    EXPECT_TRUE(f.pf.mesh().has_mesh());
    EXPECT_TRUE(f.pf.grid().scanned());
    EXPECT_FALSE(f.pf.grid().walkable(0, 0));
}

TEST(NavScan, ReleasingEarlyKeepsTheGraphsAsTheyWere) {
    Facility f;
    ScanSequence seq = f.pf.scan_async();
    ASSERT_TRUE(seq.next().has_value());
    ASSERT_TRUE(seq.next().has_value());
    seq.release();
    EXPECT_TRUE(seq.done());
    EXPECT_FALSE(seq.next().has_value());
    EXPECT_FALSE(f.pf.mesh().has_mesh());
    EXPECT_FALSE(f.pf.grid().scanned());
    // Released after the mesh's last stage: the mesh is new, the grid still old.
    ScanSequence again = f.pf.scan_async();
    for (int k = 0; k < 5; ++k) again.next();
    again.release();
    EXPECT_TRUE(f.pf.mesh().has_mesh());
    EXPECT_FALSE(f.pf.grid().scanned());
}

TEST(NavScan, ASequenceOutlivingItsFacilityEnds) {
    ScanSequence seq;
    EXPECT_TRUE(seq.done()); // an empty sequence
    EXPECT_FALSE(seq.next().has_value());
    {
        auto f = std::make_unique<Facility>();
        seq = f->pf.scan_async();
        ASSERT_TRUE(seq.next().has_value());
    }
    EXPECT_TRUE(seq.done());
    EXPECT_FALSE(seq.next().has_value());
    seq.release();
}

TEST(NavScan, FullScanUpdateWithinABoxAndLookupByName) {
    Facility f;
    f.pf.scan();
    EXPECT_TRUE(f.pf.mesh().has_mesh());
    EXPECT_FALSE(f.pf.grid().walkable(0, 0));
    EXPECT_EQ(f.pf.find_graph("12"), Pathfinder::kMeshGraph);
    EXPECT_EQ(f.pf.find_graph("grid"), Pathfinder::kGridGraph);
    EXPECT_EQ(f.pf.find_graph("13"), -1);
    // One mesh graph, renamed and rebuilt per room: only the latest room's name is found.
    NavMeshSettings next = f.pf.mesh().settings();
    next.name = "13";
    f.pf.mesh().set_settings(next);
    f.pf.scan();
    EXPECT_EQ(f.pf.find_graph("13"), Pathfinder::kMeshGraph);
    EXPECT_EQ(f.pf.find_graph("12"), -1);
    // A new wall on the grid and a change in the room; update only around the grid.
    f.walls.add({108, 108}, {109, 109}, 9);
    f.room.add_box({-7, 1, 7}, {2, 2, 2}, navtest::kDecoration);
    std::uint32_t mesh_rev = f.pf.mesh().revision();
    f.pf.update_within({{105, 105, 0}, {10, 10, 1}});
    EXPECT_FALSE(f.pf.grid().walkable(8, 8));
    EXPECT_EQ(f.pf.mesh().revision(), mesh_rev); // the box misses the room
    f.pf.update_within({{-7, 0, 7}, {3, 3, 3}});
    EXPECT_GT(f.pf.mesh().revision(), mesh_rev);
}

TEST(NavScan, LogLineRoundsProgressToAWholePercent) {
    struct Case {
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {0.5f, "Scanning... mesh - 50%"},        {0.0f, "Scanning... mesh - 0%"},
        {1.0f, "Scanning... mesh - 100%"},       {0.125f, "Scanning... mesh - 13%"},
        {1.0f / 6.0f, "Scanning... mesh - 17%"}, {0.994f, "Scanning... mesh - 99%"},
    };
    for (const Case& c : cases) EXPECT_EQ(scan_log_line({"mesh", c.progress}), c.text);
}
