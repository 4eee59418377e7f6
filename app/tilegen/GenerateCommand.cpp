// tilegen generate: a stored model in, a filled area out (map text and PNG), written only
// when the run succeeded.

#include <chrono>
#include <climits>
#include <cstdio>
#include <random>

#include "Commands.h"
#include "PngWriter.h"
#include "ToolArgs.h"
#include "platform/assets/FileReplace.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tilegen/AreaLimits.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/StoredModel.h"

namespace tilegen_tool {
namespace {

using namespace Lorvane;

// The 25x25 size is repeated in AreaArg and the scale's default and range in Generate, so change
// them together. The time limit and temperature are assigned only when their options are given;
// otherwise the generator keeps its own values.
const char* kHelp =
    "usage: tilegen generate --model <model.json> [options]\n"
    "Fills an area from a tile model and prints it as map text (or writes it with --out).\n"
    "Options:\n"
    "  --model FILE      the model (required)\n"
    "  --size WxH        the area's size in cells (default 25x25, or the --around map's)\n"
    "  --at X,Y          the area's bottom-left cell (default 0,0, or the --around map's)\n"
    "  --around MAP      fill the area of this map (same layout and layer count as the\n"
    "                    model), keeping its tiles where they fit; the output is the whole map\n"
    "  --seed N          the random seed (default: a random one, printed so that the run can\n"
    "                    be replayed)\n"
    "  --timeout S       give up after S seconds, above 0 (default 20)\n"
    "  --no-timeout      no time limit\n"
    "  --no-forceful     stop when the existing tiles contradict each other, instead of\n"
    "                    freeing the area and keeping only the edge tiles as preferences\n"
    "  --temperature T   the predictor's randomness (default 0)\n"
    "  --out FILE        write the map text here (its folder must exist)\n"
    "  --png FILE        write a picture here (its folder must exist)\n"
    "  --scale PIXELS    pixels per cell of the picture, 1 to 64 (default 8)\n"
    "A failed run (a time-out, an impossible area) exits with 1 and writes no file.\n";

/// The colour a cell is drawn in: its top-most tile, dark grey when empty.
platform::Color CellColour(const std::vector<platform::TileMap*>& maps, platform::Cell3 c) {
    // The last layer is the top-most, so the search runs backwards and stops at the first layer
    // that holds a tile in this cell.
    for (auto it = maps.rbegin(); it != maps.rend(); ++it)
        if (platform::TileRef t = (*it)->tile(c)) return platform::TilePalette::legend(t).color;
    return {0.15f, 0.15f, 0.15f, 1};
}

// Each cell becomes a square of scale by scale pixels. An area of 25x25 cells at scale 8 gives a
// picture of 200x200.
RgbImage Picture(const std::vector<platform::TileMap*>& maps, const platform::CellBox& area,
                 int scale) {
    RgbImage img{area.size.x * scale, area.size.y * scale, {}};
    // The factors are widened before multiplying because the byte count can pass the int range: a
    // picture 32768 pixels square needs 3221225472 bytes.
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height) * 3);
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px) {
            // Cell rows count upwards but picture rows count downwards, so y is flipped. For an
            // area at y 0 with height 25 and scale 8, pixel row 0 reads cell row 24, and pixel row
            // 199 (199 / 8 = 24) reads cell row 0.
            platform::Cell3 c{area.position.x + px / scale,
                              area.position.y + area.size.y - 1 - py / scale, 0};
            platform::Color col = CellColour(maps, c);
            std::uint8_t* p =
                &img.pixels[(std::size_t(py) * std::size_t(img.width) + std::size_t(px)) * 3];
            // Adding a half makes the cast round to the nearest step instead of cutting off: 0.15
            // gives 38.75 and so 38, and 1.0 gives 255. The channels must lie in 0 to 1 to fit a
            // byte.
            p[0] = std::uint8_t(col.r * 255.0f + 0.5f);
            p[1] = std::uint8_t(col.g * 255.0f + 0.5f);
            p[2] = std::uint8_t(col.b * 255.0f + 0.5f);
        }
    return img;
}

/// The smallest box holding both.
platform::CellBox Union(const platform::CellBox& a, const platform::CellBox& b) {
    const int x0 = std::min(a.position.x, b.position.x), y0 = std::min(a.position.y, b.position.y);
    // Position plus size is the first column past a box, so the maximum is an exclusive edge. A
    // 10x10 box at (0, 0) and a 5x5 box at (8, -2) give x from 0 to 13 and y from -2 to 10, which
    // is 13x12 at (0, -2).
    const int x1 = std::max(a.position.x + a.size.x, b.position.x + b.size.x);
    const int y1 = std::max(a.position.y + a.size.y, b.position.y + b.size.y);
    return {{x0, y0, 0}, {x1 - x0, y1 - y0, 1}};
}

/// The generator with its targets: the --around map's layers, or new empty ones.
LorvaneGenerator& MakeGenerator(platform::World& world, LoadedModel model, const Args& a,
                                std::optional<platform::TileMapDocument>& around) {
    // Generate has already refused a command line without --model, so the value exists here. The
    // name is used only in the error text.
    auto modelFile = *a.Value("--model");
    auto aroundFile = a.Value("--around");
    // Without a map, `around` stays empty, and AreaArg and Generate take that to mean there is no
    // existing extent to respect.
    if (!aroundFile)
        return AddGeneratorWithModel(world.create_object("generator"), std::move(model));
    around = platform::read_tile_map_file(*aroundFile);
    // Layout and layer count are compared before the generator exists, so a map that does not fit
    // the model ends in an error that names the map file.
    if (around->layout != model.layout)
        throw std::runtime_error(*aroundFile + ": layout " + LayoutName(around->layout) +
                                 ", but the model " + modelFile + " is " +
                                 LayoutName(model.layout));
    if (std::int32_t(around->layers.size()) != model.layerCount)
        throw std::runtime_error(*aroundFile + ": " + std::to_string(around->layers.size()) +
                                 " layers, the model has " + std::to_string(model.layerCount));
    platform::Object& o = world.create_object("generator");
    auto& gen = o.add_component<LorvaneGenerator>();
    // The run has to begin in Run, with the chosen seed and after Generate has set the area and
    // limits.
    gen.generateOnStart = false;
    // The layers take the document's own maps, so the generator fills the map that was read, and
    // its tiles outside the area end up in the output too.
    gen.mapToFill = AddMapLayers(o, *around);
    gen.SetModel(std::move(model));
    return gen;
}

// The defaults come first, then the map's extent, then --at and --size, each replacing only its
// own half. With a 30x20 map at (-4, 2), --size 10x10 alone gives 10x10 at (-4, 2).
platform::CellBox AreaArg(const Args& a, const std::optional<platform::TileMapDocument>& around) {
    platform::Cell at{0, 0}, size{25, 25};
    if (around) {
        at = around->origin;
        size = {around->width, around->height};
    }
    if (auto s = a.Value("--at")) at = CellArg(*s, "--at");
    if (auto s = a.Value("--size")) size = SizeArg(*s, "--size");
    platform::CellBox area{{at.x, at.y, 0}, {size.x, size.y, 1}};
    // This check comes last because the area may mix values from the map and from the options.
    if (auto why = AreaProblem(area)) throw UsageError("the area cannot be filled: " + *why);
    return area;
}

std::int32_t SeedArg(const Args& a) {
    // The whole signed 32-bit range is accepted, so any seed that Generate prints can be given
    // back, negative ones included.
    if (auto s = a.Value("--seed"))
        return std::int32_t(Integer(*s, "--seed", INT32_MIN, INT32_MAX));
    std::random_device device;
    // The device's unsigned value is reinterpreted as signed, so about half of the random seeds
    // print as negative numbers.
    return std::int32_t(std::uint32_t(device()));
}

/// Runs the generator; true when it filled the area (no raised or logged error).
bool Run(LorvaneGenerator& gen, std::int32_t seed) {
    // A run that stops by the time limit only logs: an error line means it failed, even when
    // what stays in the area happens to be valid.
    platform::LogCapture log(true);
    // Only an invalid argument counts as a failed run here, with its text printed and exit code 1.
    // Other exceptions pass through to the caller.
    try {
        // The log capture must already exist at this point. The log and the maps are read as soon
        // as this call returns.
        gen.StartGenerationWithSeed(seed);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return log.texts(platform::LogLevel::Error).empty();
}

// A failed write is raised as an error, not returned, so it is told apart from a generation that
// did not succeed.
void WriteOrFail(const std::string& file, std::string_view bytes) {
    if (!platform::replace_file(file, bytes))
        throw std::runtime_error(file + ": cannot write the file");
}

} // namespace

int Generate(const std::vector<std::string>& argv) {
    Args a = ParseArgs(argv, {{"--model", "--size", "--at", "--around", "--seed", "--timeout",
                               "--temperature", "--png", "--scale", "--out"},
                              {"--no-timeout", "--no-forceful"},
                              {}});
    // Help is answered before the required options are checked, so --help works without --model.
    if (a.Flag("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!a.words.empty()) throw UsageError("unexpected argument '" + a.words.front() + "'");
    auto modelFile = a.Value("--model");
    if (!modelFile) throw UsageError("generate needs --model <model.json>");
    if (a.Value("--timeout") && a.Flag("--no-timeout"))
        throw UsageError("--timeout and --no-timeout exclude each other");
    for (const char* o : {"--out", "--png"})
        if (auto f = a.Value(o)) CheckOutputFolder(*f, o);
    // The scale is checked even when no picture is asked for, so a bad value is refused before the
    // model is read.
    const int scale = int(Integer(a.Value("--scale").value_or("8"), "--scale", 1, 64));
    const std::int32_t seed = SeedArg(a);

    platform::World world;
    std::optional<platform::TileMapDocument> around;
    // This call fills `around`, which AreaArg reads on the next line, so the two must stay in this
    // order. The generator lives in `world`, which must outlast the reference.
    LorvaneGenerator& gen = MakeGenerator(world, ReadStoredModelFile(*modelFile), a, around);
    gen.boundsToFill = AreaArg(a, around);
    gen.useTimeout = !a.Flag("--no-timeout");
    if (auto t = a.Value("--timeout")) gen.timeoutSeconds = Positive(*t, "--timeout");
    if (auto t = a.Value("--temperature")) gen.temperature = Real(*t, "--temperature");
    gen.forceful = !a.Flag("--no-forceful");

    const auto begin = std::chrono::steady_clock::now();
    bool ok = Run(gen, seed);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::vector<platform::TileMap*> maps = gen.TargetMaps();
    // The validation and the text writer take pointers to const maps, and a vector of plain
    // pointers does not convert to that by itself, so the pointers are copied.
    std::vector<const platform::TileMap*> view(maps.begin(), maps.end());
    // The result is checked against the model's tiles and connectivity even when nothing was
    // logged. An empty list of problems means valid, and the check is skipped when the run has
    // already failed.
    ok = ok && ValidateArea(view, gen.Area(), gen.tiles, gen.connectivity).empty();
    const platform::CellBox area = gen.Area();
    // The status goes to stderr because stdout may carry the map text, which can then be piped on
    // unmixed.
    std::fprintf(stderr, "%s: %dx%d at (%d, %d), seed %d, %.1f ms\n", ok ? "generated" : "failed",
                 area.size.x, area.size.y, area.position.x, area.position.y, seed, ms);
    if (!ok) return 1;
    // An area may reach past the map it was given. A 20x20 map at (0, 0) with a 10x10 area at (15,
    // 0) is written as 25x20, so neither part is cut off.
    const platform::CellBox written = around ? Union(around->box(), area) : area;
    const std::string text = platform::write_tile_map_text(view, written, gen.layout);
    if (auto file = a.Value("--out"))
        WriteOrFail(*file, text);
    else
        std::fputs(text.c_str(), stdout);
    if (auto png = a.Value("--png")) {
        // The picture covers the same box as the text, so the two outputs match cell for cell.
        std::vector<std::uint8_t> bytes = EncodePng(Picture(maps, written, scale));
        WriteOrFail(*png,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return 0;
}

} // namespace tilegen_tool
