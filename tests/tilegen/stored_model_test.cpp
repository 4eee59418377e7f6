// Stored models: a saved model loads back and generates the same tiles for the same seed, and
// a damaged or inconsistent file is refused with an error naming it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorldFixture.h"
#include "platform/tilemap/TilePalette.h"
#include "tilegen/Base64.h"
#include "tilegen/StoredModel.h"

using namespace Lorvane;
using tgworld::Layers;

namespace {

// The quoted form of the ids sa, sb and sc is what later tests search for and edit in the saved
// text, while the maps use the one-letter symbols a, b and c.
const std::string kLegend = "tile a sa ff0000\ntile b sb 00ff00\ntile c sc 0000ff\n";

LoadedModel ModelOf(const LorvaneGenerator& g) {
    return {g.layerCount, g.tiles, g.weights->Snapshot(), g.connectivity, g.neighborhoodRadius};
}

// Returns the message of the ModelError so the caller can check its wording. If parsing succeeds,
// the failure is recorded and an empty string comes back, which then also fails the caller's
// fragment search.
std::string ExpectModelError(const std::string& text) {
    try {
        ParseStoredModel(text, "models/broken.json");
    } catch (const ModelError& e) {
        EXPECT_EQ(e.file(), "models/broken.json");
        return e.what();
    }
    ADD_FAILURE() << "no error";
    return {};
}

} // namespace

TEST(StoredModel, SavedModelGeneratesTheSameForTheSameSeed) {
    platform::World world;
    Layers ex = tgworld::AddLayers(
        world,
        platform::parse_tile_map_text(
            tgworld::MapText(kLegend, {{"abcab", "bcabc", "cabca"}, {"a.a.a", ".....", "c.c.c"}}),
            "f"));
    LorvaneGenerator& trained = tgworld::BuildGenerator(world, {ex}, 30);
    const auto path = std::filesystem::temp_directory_path() / "tilegen_model_roundtrip.json";
    WriteStoredModelFile(path, ModelOf(trained));
    LoadedModel back = ReadStoredModelFile(path);
    // Removed before the first assertion, so a failing ASSERT below cannot leave the file behind.
    std::filesystem::remove(path);

    EXPECT_EQ(back.layerCount, 2);
    // Must be an ASSERT, because the loop indexes trained.tiles by positions counted from
    // back.tiles.
    ASSERT_EQ(back.tiles.size(), trained.tiles.size());
    for (std::size_t k = 0; k < back.tiles.size(); ++k) EXPECT_EQ(back.tiles[k], trained.tiles[k]);
    // Compared exactly, with no tolerance, so the weights must pass through the text without any
    // rounding.
    EXPECT_EQ(back.weights.weights, trained.weights->Snapshot().weights);
    EXPECT_EQ(back.weights.epochsTrained, 30);
    EXPECT_EQ(back.connectivity.rightConnectivity, trained.connectivity.rightConnectivity);

    LorvaneGenerator loaded;
    // Everything but the empty first argument comes from the file, so matching output below shows
    // that the stored fields are enough to generate.
    loaded.Build({}, back.layerCount, back.tiles, back.connectivity,
                 std::make_shared<SharedWeights>(back.weights), back.neighborhoodRadius);
    // Each generator fills its own layers; with shared ones the comparison would set a map against
    // itself.
    Layers t1 = tgworld::EmptyLayers(world, 2), t2 = tgworld::EmptyLayers(world, 2);
    trained.mapToFill = t1;
    loaded.mapToFill = t2;
    trained.boundsToFill = loaded.boundsToFill = {{0, 0, 0}, {12, 9, 1}};
    trained.StartGenerationWithSeed(21);
    loaded.StartGenerationWithSeed(21);
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(t1[l]->map->tiles_block(trained.Area()), t2[l]->map->tiles_block(loaded.Area()));
    }
    // The 12 by 9 area has 108 cells, so a full count proves the blocks compared above were not
    // merely both empty.
    EXPECT_EQ(t1[0]->map->tile_count(), 108u);
}

TEST(StoredModel, DamagedFilesAreRefusedNamingTheFile) {
    platform::World world;
    Layers ex = tgworld::AddLayers(
        world, platform::parse_tile_map_text(tgworld::MapText(kLegend, {{"abc", "bca"}}), "f"));
    const std::string good = StoredModelText(ModelOf(tgworld::BuildGenerator(world, {ex}, 0)));
    // Each damaged case is one edit of this text, so it has to parse first for a refusal to be the
    // edit's doing.
    ASSERT_NO_THROW(ParseStoredModel(good, "ok.json"));

    // Replaces what follows `marker` up to the first of `ends` (marker must be present).
    auto swap = [&](const std::string& marker, const char* ends, const std::string& with) {
        std::size_t at = good.find(marker);
        // ASSERT_NE cannot be used in a lambda that returns a value, hence the non-fatal check and
        // the early return of the unedited text.
        EXPECT_NE(at, std::string::npos) << marker;
        if (at == std::string::npos) return good;
        at += marker.size();
        std::string out = good;
        // Stops at whichever character of `ends` comes first. For numbers that is a comma, newline
        // or brace, so the edit works whether or not the field is the last one.
        out.replace(at, good.find_first_of(ends, at) - at, with);
        return out;
    };
    auto firstTileEmptied = [&] {
        // The 10 is the length of the marker, so the search starts after the outer bracket and
        // finds the one opening the first tile's own list.
        std::size_t open = good.find('[', good.find("\"tiles\": [") + 10);
        std::string out = good;
        out.replace(open + 1, good.find(']', open) - open - 1, "");
        return out;
    };
    // `from` must occur in the text, since replace throws std::out_of_range when find returns
    // npos.
    auto firstReplaced = [&](const std::string& from, const std::string& to) {
        std::string out = good;
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    const std::vector<Case> cases{
        {"not JSON", "{\"format\": 1,", "models/broken.json"},
        {"weights of the wrong size", swap("\"weights\": \"", "\"", FloatsToBase64({1.0f, 2.0f})),
         "weights.weights holds 2 values"},
        {"weights not base64", swap("\"weights\": \"", "\"", "@@@@"), "not base64"},
        {"biases short", swap("\"biases\": [", "]", "1, 1"), "weights.biases holds 2"},
        {"unknown tile id", swap("\"sb", "\"", "-no-such-tile"), "unknown"},
        {"tile with a missing layer", firstTileEmptied(), "lists 0 layers"},
        {"table of the wrong length", swap("\"rightConnectivity\": \"", "\"", "01"), "2 entries"},
        {"radius disagreeing", swap("\"neighborhoodRadius\": ", ",\n}", "2"), "radius"},
        {"layer count out of range", swap("\"layerCount\": ", ",\n}", "0"), "layerCount"},
        {"a tile listed twice", firstReplaced("\"sa\"", "\"sb\""), "are the same stack of tiles"},
        {"unknown layout", swap("\"layout\": \"", "\"", "isometric"), "layout 'isometric'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string what = ExpectModelError(c.text);
        EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        // rfind with position 0 can only match at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(what.rfind("models/broken.json", 0), 0u) << what;
    }
}

TEST(StoredModel, ANumberBeyondTheDoubleRangeIsAnErrorNamingTheFileAndRegistersNothing) {
    const std::string file =
        std::string(VANDREL_TEST_FIXTURES) + "/tilegen/model_number_overflow.json";
    try {
        ReadStoredModelFile(file);
        ADD_FAILURE() << "no error";
    } catch (const ModelError& e) {
        EXPECT_EQ(e.file(), file);
    }
    // The refused file's legend never reached the shared palette.
    EXPECT_FALSE(platform::TilePalette::find("overflow-a"));
    EXPECT_FALSE(platform::TilePalette::find("overflow-b"));
}

TEST(StoredModel, ARefusedModelRegistersNoTileAndAnAcceptedOneRegistersItsLegend) {
    platform::World world;
    Layers ex = tgworld::AddLayers(
        world, platform::parse_tile_map_text(tgworld::MapText(kLegend, {{"abc", "bca"}}), "f"));
    std::string text = StoredModelText(ModelOf(tgworld::BuildGenerator(world, {ex}, 0)));
    // The ids in kLegend were already parsed above, so finding them would say nothing about
    // loading. Renaming every occurrence keeps the text consistent and gives ids new to the
    // palette.
    for (const char* id : {"sa", "sb", "sc"}) {
        const std::string from = std::string("\"") + id + "\"";
        // Ends because the pattern includes the opening quote: once "sa" has become "fresh-sa" it
        // no longer matches.
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), std::string("\"fresh-") + id + "\"");
    }
    std::string broken = text;
    broken.replace(broken.find("\"neighborhoodRadius\": 1"), 25, "\"neighborhoodRadius\": 3");
    EXPECT_THROW(ParseStoredModel(broken, "broken.json"), ModelError);
    // Has to run before the intact text is parsed below, which registers this very id.
    EXPECT_FALSE(platform::TilePalette::find("fresh-sa"));

    LoadedModel m = ParseStoredModel(text, "ok.json");
    auto ref = platform::TilePalette::find("fresh-sa");
    ASSERT_TRUE(ref);
    EXPECT_EQ(platform::TilePalette::legend(*ref).symbol, 'a');
    EXPECT_EQ(m.tiles.size(), 3u);
}

TEST(StoredModel, Base64RoundTripsAndRefusesBadText) {
    std::vector<unsigned char> bytes{0, 1, 2, 250, 251, 252, 253};
    // Lengths 0 to 7 cover every remainder modulo 3, and so each amount of padding. At length 0
    // the decoder must return an empty vector, not a failure.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<unsigned char> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
    }
    EXPECT_EQ(Base64Encode({'M', 'a'}), "TWE=");
    // In order: length not a multiple of four, padding in the middle, data after padding, a
    // newline within a group of four, and nothing but padding.
    for (const char* bad : {"TWE", "T=E=", "TW=a", "TW\n=", "===="})
        EXPECT_FALSE(Base64Decode(bad)) << bad;
}
