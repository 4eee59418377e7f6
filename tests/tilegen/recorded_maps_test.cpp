// Maps generated from the shipped example models on fixed seeds must stay exactly as they
// were recorded: the predictor and the search may get faster, never pick differently.
//
// The recording (fixtures/tilegen/recorded_maps.txt) holds, per run, the header line
// "map <model> <size> <seed> <outcome>" and then the area's unique-tile indices, one row per
// line from y = size - 1 down to 0, one character per cell ('0'-'9', then 'a'-'z'; '.' for a
// cell no unique tile matches). Setting VANDREL_RECORD_MAPS=1 rewrites the file from the
// current code instead of comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/StoredModel.h"

using namespace Lorvane;

namespace {

const std::string kRecording = std::string(VANDREL_TEST_FIXTURES) + "/tilegen/recorded_maps.txt";

struct RunCase {
    std::string model;
    int size;
    int seed;
};

std::vector<RunCase> Cases() {
    std::vector<RunCase> cases;
    for (const char* model : {"terrain", "pipes"}) {
        for (int size : {16, 32, 64})
            for (int seed : {1, 2, 3, 7}) cases.push_back({model, size, seed});
        cases.push_back({model, 128, 5});
        cases.push_back({model, 256, 11});
    }
    return cases;
}

char CellChar(int k) {
    if (k < 0) return '.';
    return k < 10 ? char('0' + k) : char('a' + (k - 10));
}

/// One seeded run without a time limit, written as the recording's text.
std::string Generate(const RunCase& c) {
    const LoadedModel model = ReadStoredModelFile(std::string(VANDREL_CONTENT_DIR) +
                                                  "/tilegen/models/" + c.model + ".json");
    platform::World world;
    LorvaneGenerator& gen = AddGeneratorWithModel(world.create_object("generator"), model);
    gen.boundsToFill = {{0, 0, 0}, {c.size, c.size, 1}};
    gen.useTimeout = false;
    std::string outcome = "solved";
    {
        platform::LogCapture quiet;
        try {
            gen.StartGenerationWithSeed(c.seed);
        } catch (const std::invalid_argument&) {
            outcome = "exhausted";
        }
        if (!quiet.texts(platform::LogLevel::Error).empty()) outcome = "logged";
    }
    const std::vector<platform::TileMap*> maps = gen.TargetMaps();
    std::ostringstream out;
    out << "map " << c.model << ' ' << c.size << ' ' << c.seed << ' ' << outcome << '\n';
    for (int y = c.size - 1; y >= 0; --y) {
        for (int x = 0; x < c.size; ++x) {
            int found = -1;
            for (std::size_t k = 0; k < gen.tiles.size() && found < 0; ++k) {
                bool same = true;
                for (std::size_t l = 0; l < maps.size(); ++l)
                    same = same && maps[l]->tile({x, y, 0}) == gen.tiles[k].Layer(std::int32_t(l));
                if (same) found = int(k);
            }
            out << CellChar(found);
        }
        out << '\n';
    }
    return out.str();
}

/// The recording split into runs, each starting at its "map" line.
std::vector<std::string> ReadRecording() {
    std::ifstream in(kRecording);
    std::vector<std::string> runs;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("map ", 0) == 0) runs.emplace_back();
        if (!runs.empty()) runs.back() += line + '\n';
    }
    return runs;
}

TEST(RecordedMaps, SeededRunsPickTheRecordedTiles) {
    const std::vector<RunCase> cases = Cases();
    const char* record = std::getenv("VANDREL_RECORD_MAPS");
    if (record && std::string(record) == "1") {
        std::ofstream out(kRecording);
        for (const RunCase& c : cases) out << Generate(c);
        ASSERT_TRUE(out.good()) << kRecording;
        GTEST_SKIP() << "recorded " << kRecording;
    }
    const std::vector<std::string> runs = ReadRecording();
    ASSERT_EQ(runs.size(), cases.size()) << kRecording;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string now = Generate(cases[i]);
        // Every recorded run filled its area: a run that fails now cannot match by accident.
        EXPECT_EQ(runs[i].find('.'), std::string::npos) << runs[i].substr(0, 40);
        EXPECT_EQ(now, runs[i]) << "model " << cases[i].model << ", size " << cases[i].size
                                << ", seed " << cases[i].seed;
    }
}

} // namespace
