// tilegen: the tile-map generator's command-line tool.
//   tilegen train <map>... --out <model.json> [options]    trains a model from example maps
//   tilegen generate --model <model.json> --size WxH ...   fills an area and prints it
//   tilegen validate --model <model.json> <map>            checks a map against the tables
// Outside input (arguments, maps, models) never crashes it: a clear message naming the file,
// and exit code 2. A run that does not succeed (training not Success, a failed generation, an
// invalid map) exits with 1.

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PngWriter.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tilemap/TileMapText.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/StoredModel.h"
#include "tilegen/TilegenTypes.h"

namespace {

using namespace Lorvane;

const char* kUsage =
    "usage:\n"
    "  tilegen train <map>... --out <model.json> [--epochs N] [--radius R]\n"
    "        [--connectivity four|eight|hexagonal] [--empty-as-tile] [--enforce SIDES]\n"
    "        [--acknowledge SIDES] [--rates START,END]\n"
    "  tilegen generate --model <model.json> --size WxH [--seed N] [--timeout SECONDS | "
    "--no-timeout]\n"
    "        [--temperature T] [--png <file>] [--scale PIXELS] [--out <map file>]\n"
    "  tilegen validate --model <model.json> <map>\n"
    "SIDES is any of the letters t, b, l, r (top, bottom, left, right).\n";

/// A wrong command line.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The arguments after the subcommand: options with values, flags and plain words.
struct Args {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> words;

    bool Flag(const std::string& f) const {
        for (const auto& x : flags)
            if (x == f) return true;
        return false;
    }
    std::optional<std::string> Value(const std::string& k) const {
        auto it = values.find(k);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

Args ParseArgs(const std::vector<std::string>& in, const std::vector<std::string>& valued,
               const std::vector<std::string>& flagNames) {
    Args a;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::string& s = in[i];
        if (s.rfind("--", 0) != 0) {
            a.words.push_back(s);
            continue;
        }
        bool isValued = false, isFlag = false;
        for (const auto& v : valued) isValued |= v == s;
        for (const auto& f : flagNames) isFlag |= f == s;
        if (isFlag) {
            a.flags.push_back(s);
        } else if (isValued) {
            if (i + 1 >= in.size()) throw UsageError(s + " needs a value");
            a.values[s] = in[++i];
        } else {
            throw UsageError("unknown option " + s);
        }
    }
    return a;
}

long long Integer(const std::string& s, const std::string& what, long long lo, long long hi) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(s, &used);
        if (used == s.size() && v >= lo && v <= hi) return v;
    } catch (const std::exception&) {}
    throw UsageError(what + " must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", not '" + s + "'");
}

float Real(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        float v = std::stof(s, &used);
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {}
    throw UsageError(what + " must be a number, not '" + s + "'");
}

DirectionalBools Sides(const std::string& s, const std::string& what) {
    DirectionalBools d;
    for (char c : s) {
        if (c == 't')
            d.top = true;
        else if (c == 'b')
            d.bottom = true;
        else if (c == 'l')
            d.left = true;
        else if (c == 'r')
            d.right = true;
        else
            throw UsageError(what + " takes the letters t, b, l and r, not '" + s + "'");
    }
    return d;
}

/// Tile layers on a new object of `world`.
std::vector<platform::Handle<platform::TileMapLayer>>
AddLayers(platform::World& world, const platform::TileMapDocument& doc) {
    platform::Object& o = world.create_object("map");
    std::vector<platform::Handle<platform::TileMapLayer>> out;
    for (const auto& map : doc.layers) {
        auto& layer = o.add_component<platform::TileMapLayer>();
        layer.map = map;
        out.push_back(&layer);
    }
    return out;
}

int Train(const std::vector<std::string>& argv) {
    Args a = ParseArgs(argv,
                       {"--out", "--epochs", "--radius", "--connectivity", "--enforce",
                        "--acknowledge", "--rates"},
                       {"--empty-as-tile"});
    if (a.words.empty()) throw UsageError("train needs at least one example map");
    auto out = a.Value("--out");
    if (!out) throw UsageError("train needs --out <model.json>");
    platform::World world;
    auto& builder = world.create_object("builder").add_component<LorvaneBuilder>();
    builder.epochs =
        std::int32_t(Integer(a.Value("--epochs").value_or("1000"), "--epochs", 0, 100000000));
    builder.neighborhoodRadius =
        std::int32_t(Integer(a.Value("--radius").value_or("2"), "--radius", 1, 10));
    if (auto c = a.Value("--connectivity")) {
        if (*c == "four")
            builder.advanced.connectivity = Connectivity::FourWay;
        else if (*c == "eight")
            builder.advanced.connectivity = Connectivity::EightWay;
        else if (*c == "hexagonal")
            builder.advanced.connectivity = Connectivity::Hexagonal;
        else
            throw UsageError("--connectivity is four, eight or hexagonal, not '" + *c + "'");
    }
    builder.advanced.interpretEmptyAsTile = a.Flag("--empty-as-tile");
    if (auto s = a.Value("--enforce"))
        builder.advanced.enforceBorderConnectivity = Sides(*s, "--enforce");
    if (auto s = a.Value("--acknowledge"))
        builder.advanced.acknowledgeBounds = Sides(*s, "--acknowledge");
    if (auto r = a.Value("--rates")) {
        std::size_t comma = r->find(',');
        if (comma == std::string::npos) throw UsageError("--rates takes START,END");
        builder.advanced.startLearningRate = Real(r->substr(0, comma), "--rates");
        builder.advanced.endLearningRate = Real(r->substr(comma + 1), "--rates");
        if (!(builder.advanced.startLearningRate > 0) || !(builder.advanced.endLearningRate > 0))
            throw UsageError("--rates must be above 0");
    }
    for (const std::string& file : a.words) {
        GeneratorMap m;
        m.mapLayers = AddLayers(world, platform::read_tile_map_file(file));
        builder.buildMaps.push_back(m);
    }
    builder.Build();
    const std::int32_t epochs = builder.epochs.load();
    const std::int32_t every = std::max(1, epochs / 10);
    std::int32_t shown = 0;
    auto show = [&] {
        std::printf("epoch %d/%d  loss %.4f  average of last 20 %.4f  learning rate %.5f\n",
                    builder.epoch.load(), epochs, double(builder.lossLastEpoch.load()),
                    double(builder.avgLossLast20Epochs.load()),
                    double(builder.currentLearningRate.load()));
        std::fflush(stdout);
    };
    while (builder.IsTraining()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (builder.epoch.load() >= shown + every) {
            shown = builder.epoch.load() / every * every;
            show();
        }
    }
    builder.WaitForBuild();
    if (builder.epoch.load() != shown && epochs > 0) show();
    GeneratorBuildResult result = builder.buildResult.load();
    auto* gen = builder.object().get_component<LorvaneGenerator>();
    std::printf("result: %s", ToString(result));
    if (gen)
        std::printf(" (%d unique tiles, %d weights)", gen->NumUniqueTiles(), gen->GetWeightCount());
    std::printf("\n");
    if (result != GeneratorBuildResult::Success || !gen) return 1;
    WriteStoredModelFile(*out, {gen->layerCount, gen->tiles, gen->weights->Snapshot(),
                                gen->connectivity, gen->neighborhoodRadius});
    std::printf("model written to %s\n", out->c_str());
    return 0;
}

/// The colour a cell is drawn in: its top-most tile, dark grey when empty.
platform::Color CellColour(const std::vector<platform::TileMap*>& maps, platform::Cell3 c) {
    for (auto it = maps.rbegin(); it != maps.rend(); ++it)
        if (platform::TileRef t = (*it)->tile(c)) return platform::TilePalette::legend(t).color;
    return {0.15f, 0.15f, 0.15f, 1};
}

tilegen_tool::RgbImage Picture(const std::vector<platform::TileMap*>& maps,
                               const platform::CellBox& area, int scale) {
    tilegen_tool::RgbImage img{area.size.x * scale, area.size.y * scale, {}};
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height) * 3);
    for (int py = 0; py < img.height; ++py)
        for (int px = 0; px < img.width; ++px) {
            platform::Cell3 c{area.position.x + px / scale,
                              area.position.y + area.size.y - 1 - py / scale, 0};
            platform::Color col = CellColour(maps, c);
            std::uint8_t* p =
                &img.pixels[(std::size_t(py) * std::size_t(img.width) + std::size_t(px)) * 3];
            p[0] = std::uint8_t(col.r * 255.0f + 0.5f);
            p[1] = std::uint8_t(col.g * 255.0f + 0.5f);
            p[2] = std::uint8_t(col.b * 255.0f + 0.5f);
        }
    return img;
}

int Generate(const std::vector<std::string>& argv) {
    Args a = ParseArgs(
        argv,
        {"--model", "--size", "--seed", "--timeout", "--temperature", "--png", "--scale", "--out"},
        {"--no-timeout"});
    if (!a.words.empty()) throw UsageError("unexpected argument '" + a.words.front() + "'");
    auto modelFile = a.Value("--model");
    auto size = a.Value("--size");
    if (!modelFile || !size) throw UsageError("generate needs --model <model.json> and --size WxH");
    std::size_t x = size->find('x');
    if (x == std::string::npos) throw UsageError("--size is WxH, e.g. 32x24");
    const int w = int(Integer(size->substr(0, x), "--size width", 1, 4096));
    const int h = int(Integer(size->substr(x + 1), "--size height", 1, 4096));
    const int scale = int(Integer(a.Value("--scale").value_or("8"), "--scale", 1, 64));
    LoadedModel model = ReadStoredModelFile(*modelFile);
    platform::World world;
    LorvaneGenerator& gen =
        AddGeneratorWithModel(world.create_object("generator"), std::move(model));
    gen.boundsToFill = {{0, 0, 0}, {w, h, 1}};
    gen.useTimeout = !a.Flag("--no-timeout");
    if (auto t = a.Value("--timeout")) gen.timeoutSeconds = Real(*t, "--timeout");
    if (auto t = a.Value("--temperature")) gen.temperature = Real(*t, "--temperature");
    const std::int32_t seed =
        std::int32_t(Integer(a.Value("--seed").value_or("0"), "--seed", INT32_MIN, INT32_MAX));

    const auto begin = std::chrono::steady_clock::now();
    bool ok = true;
    {
        // A run that stops by the time limit only logs: an error line means it failed, even
        // when what stays in the area happens to be valid.
        platform::LogCapture log(true);
        try {
            gen.StartGenerationWithSeed(seed);
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ok = false;
        }
        ok = ok && log.texts(platform::LogLevel::Error).empty();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::vector<platform::TileMap*> maps = gen.TargetMaps();
    std::vector<const platform::TileMap*> view(maps.begin(), maps.end());
    ok = ok && ValidateArea(view, gen.Area(), gen.tiles, gen.connectivity).empty();
    const std::string text = platform::write_tile_map_text(view, gen.Area());
    if (auto file = a.Value("--out")) {
        std::FILE* f = std::fopen(file->c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size())
            throw std::runtime_error(*file + ": cannot write the file");
        std::fclose(f);
    } else {
        std::fputs(text.c_str(), stdout);
    }
    if (auto png = a.Value("--png"))
        if (!tilegen_tool::WritePng(*png, Picture(maps, gen.Area(), scale)))
            throw std::runtime_error(*png + ": cannot write the file");
    std::fprintf(stderr, "%s: %dx%d, seed %d, %.1f ms\n", ok ? "generated" : "failed", w, h, seed,
                 ms);
    return ok ? 0 : 1;
}

int Validate(const std::vector<std::string>& argv) {
    Args a = ParseArgs(argv, {"--model"}, {});
    auto modelFile = a.Value("--model");
    if (!modelFile || a.words.size() != 1)
        throw UsageError("validate needs --model <model.json> and one map");
    LoadedModel model = ReadStoredModelFile(*modelFile);
    platform::TileMapDocument doc = platform::read_tile_map_file(a.words[0]);
    if (std::int32_t(doc.layers.size()) != model.layerCount)
        throw std::runtime_error(a.words[0] + ": " + std::to_string(doc.layers.size()) +
                                 " layers, the model has " + std::to_string(model.layerCount));
    std::vector<const platform::TileMap*> view;
    for (const auto& l : doc.layers) view.push_back(l.get());
    std::vector<AreaFault> faults = ValidateArea(view, doc.box(), model.tiles, model.connectivity);
    for (const AreaFault& f : faults)
        std::printf("cell (%d, %d): %s\n", doc.origin.x + f.cell.x, doc.origin.y + f.cell.y,
                    f.what.c_str());
    std::printf("%s: %d x %d cells, %zu faults\n", faults.empty() ? "valid" : "invalid", doc.width,
                doc.height, faults.size());
    return faults.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    register_tilegen_types();
    const std::string command = args[0];
    args.erase(args.begin());
    try {
        if (command == "train") return Train(args);
        if (command == "generate") return Generate(args);
        if (command == "validate") return Validate(args);
        throw UsageError("unknown command '" + command + "'");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tilegen: %s\n%s", e.what(), kUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tilegen: %s\n", e.what());
    }
    return 2;
}
