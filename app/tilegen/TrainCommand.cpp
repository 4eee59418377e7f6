// tilegen train: example maps in, a stored model out.

#include <chrono>
#include <cstdio>
#include <thread>

#include "Commands.h"
#include "ToolArgs.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "tilegen/AreaLimits.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/StoredModel.h"

namespace tilegen_tool {
namespace {

using namespace Lorvane;

// The defaults for epochs and radius are repeated in Train and FreshSettings, so change them
// together. Commonality and learning rates are assigned only when given.
const char* kHelp =
    "usage: tilegen train <map> [--commonality C] [--bounds X,Y,W,H] [<map> ...] --out "
    "<model.json> [options]\n"
    "Trains a tile model from example maps (map text files, all of one layout and layer "
    "count).\n"
    "After a map:\n"
    "  --commonality C   how often the map is picked, relative to the others (default 1)\n"
    "  --bounds X,Y,W,H  train on this box of cells instead of the map's extent\n"
    "Options:\n"
    "  --out FILE        the model file to write (required; its folder must exist)\n"
    "  --epochs N        training epochs (default 1000; 0 with --continue refreshes the\n"
    "                    model's tiles and tables from the maps and keeps its weights)\n"
    "  --radius R        the predictor's window radius, 1 to 10 (default 2)\n"
    "  --connectivity four|eight|hexagonal\n"
    "                    neighbours learnt (default four; hexagonal for hexagonal maps)\n"
    "  --empty-as-tile   count empty cells as a tile that generation may place (default off)\n"
    "  --enforce SIDES   sides along which only tiles seen there may stand (default none)\n"
    "  --acknowledge SIDES\n"
    "                    sides of the area the predictor sees (default none)\n"
    "  --rates START,END learning rate at the first and the last epoch (default 0.1,0.001)\n"
    "  --continue FILE   train a stored model further (its radius, weights and sides; its\n"
    "                    connectivity, enforced sides and empty tile unless given)\n"
    "SIDES is any of the letters t, b, l, r (top, bottom, left, right).\n";

/// The example maps with their per-map options, read and checked before anything is trained.
struct Examples {
    // Both lists grow together, in the order of the words on the command line, so one index serves
    // the file name, its document and its per-map options.
    std::vector<std::string> files;
    std::vector<platform::TileMapDocument> docs;
};

Examples ReadExamples(const Args& a) {
    Examples ex;
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        const std::string& file = a.words[i];
        platform::TileMapDocument doc = platform::read_tile_map_file(file);
        bool any = false;
        // One tile in any layer is enough; layers may be empty as long as not all of them are.
        for (const auto& l : doc.layers) any = any || l->tile_count() > 0;
        if (!any) throw std::runtime_error(file + ": the map holds no tile to learn from");
        // Every later map is compared with the first, which therefore sets the layout and layer
        // count for the whole run. The first map itself skips both comparisons.
        if (!ex.docs.empty() && doc.layout != ex.docs.front().layout)
            throw std::runtime_error(file + ": layout " + LayoutName(doc.layout) + ", but " +
                                     ex.files.front() + " is " +
                                     LayoutName(ex.docs.front().layout));
        if (!ex.docs.empty() && doc.layers.size() != ex.docs.front().layers.size())
            throw std::runtime_error(file + ": " + std::to_string(doc.layers.size()) +
                                     " layers, but " + ex.files.front() + " has " +
                                     std::to_string(ex.docs.front().layers.size()));
        ex.files.push_back(file);
        ex.docs.push_back(std::move(doc));
    }
    return ex;
}

GeneratorMap ExampleMap(platform::World& world, const platform::TileMapDocument& doc,
                        const std::map<std::string, std::string>& options) {
    GeneratorMap m;
    // Each example gets an object of its own, so the layers of different maps do not mix.
    m.mapLayers = AddMapLayers(world.create_object("map"), doc);
    if (auto it = options.find("--commonality"); it != options.end()) {
        m.commonality = Real(it->second, "--commonality");
        // Zero passes this check; only negative values are refused.
        if (m.commonality < 0) throw UsageError("--commonality must not be negative");
    }
    if (auto it = options.find("--bounds"); it != options.end()) {
        const std::string& s = it->second;
        // The second comma separates the corner from the size. In "-4,10,32,24" the commas are at
        // 2 and 5, so the corner is "-4,10" and the rest is "32,24".
        const std::size_t c1 = s.find(','), c2 = c1 == std::string::npos ? c1 : s.find(',', c1 + 1);
        if (c2 == std::string::npos) throw UsageError("--bounds is X,Y,W,H, not '" + s + "'");
        platform::Cell at = CellArg(s.substr(0, c2), "--bounds");
        std::string size = s.substr(c2 + 1);
        const std::size_t c3 = size.find(',');
        if (c3 == std::string::npos) throw UsageError("--bounds is X,Y,W,H, not '" + s + "'");
        // The size is rewritten as "32x24" so that SizeArg can apply its own limits. A fifth
        // number is refused too, because "32,24,5" becomes "32x24,5" and "24,5" is not a whole
        // number.
        platform::Cell wh = SizeArg(size.substr(0, c3) + "x" + size.substr(c3 + 1), "--bounds");
        // The flag and the box are set together; without --bounds both keep their defaults and the
        // map's extent is used.
        m.manualBounds = true;
        m.bounds = {{at.x, at.y, 0}, {wh.x, wh.y, 1}};
        if (auto why = AreaProblem(m.bounds)) throw UsageError("--bounds: " + *why);
    }
    return m;
}

// The words must match exactly, in lower case. Whether the choice suits the maps is checked later,
// by CheckConnectivityFitsLayout.
Connectivity ConnectivityArg(const std::string& c) {
    if (c == "four") return Connectivity::FourWay;
    if (c == "eight") return Connectivity::EightWay;
    if (c == "hexagonal") return Connectivity::Hexagonal;
    throw UsageError("--connectivity is four, eight or hexagonal, not '" + c + "'");
}

/// The settings of a build from scratch.
void FreshSettings(const Args& a, platform::GridLayout layout, LorvaneBuilder& builder) {
    builder.neighborhoodRadius =
        std::int32_t(Integer(a.Value("--radius").value_or("2"), "--radius", 1, 10));
    // The default follows the maps' layout, so hexagonal maps train without naming a connectivity.
    // An explicit option then replaces it.
    builder.advanced.connectivity =
        layout == platform::GridLayout::Hexagonal ? Connectivity::Hexagonal : Connectivity::FourWay;
    if (auto c = a.Value("--connectivity")) builder.advanced.connectivity = ConnectivityArg(*c);
    builder.advanced.interpretEmptyAsTile = a.Flag("--empty-as-tile");
    if (auto s = a.Value("--enforce"))
        builder.advanced.enforceBorderConnectivity = Sides(*s, "--enforce");
    if (auto s = a.Value("--acknowledge"))
        builder.advanced.acknowledgeBounds = Sides(*s, "--acknowledge");
}

/// The settings of a build that trains a stored model further: the model's generator goes on
/// the builder's object and the build loads it.
void ContinueSettings(const Args& a, const std::string& file, const Examples& ex,
                      LorvaneBuilder& builder) {
    // These two are refused instead of ignored, and before the model file is read.
    if (a.Value("--radius") || a.Value("--acknowledge"))
        throw UsageError("--radius and --acknowledge belong to the weights: with --continue "
                         "they come from the model");
    LoadedModel model = ReadStoredModelFile(file);
    // Comparing with the first map is enough, since ReadExamples has made sure that the others
    // agree with it.
    if (model.layout != ex.docs.front().layout)
        throw std::runtime_error(file + ": the model's layout is " + LayoutName(model.layout) +
                                 ", the maps' " + LayoutName(ex.docs.front().layout));
    if (std::size_t(model.layerCount) != ex.docs.front().layers.size())
        throw std::runtime_error(file + ": the model has " + std::to_string(model.layerCount) +
                                 " layers, the maps " +
                                 std::to_string(ex.docs.front().layers.size()));
    builder.buildMode = BuildMode::LoadFromGenerator;
    // The model's own settings are copied first and the options applied afterwards, so anything
    // not named on the command line carries over from the stored model.
    builder.advanced.connectivity = model.connectivity.con;
    builder.advanced.enforceBorderConnectivity = model.connectivity.enforceBorderConnectivity;
    // The setting is recovered from the tiles: an empty tile among them means that empty cells
    // were counted in training. Once one is found the value stays true.
    for (const LayeredTile& t : model.tiles)
        builder.advanced.interpretEmptyAsTile =
            builder.advanced.interpretEmptyAsTile || t.IsEmpty();
    if (auto c = a.Value("--connectivity")) builder.advanced.connectivity = ConnectivityArg(*c);
    // The flag can only switch this on. Without it, the value found in the model's tiles stands.
    if (a.Flag("--empty-as-tile")) builder.advanced.interpretEmptyAsTile = true;
    if (auto s = a.Value("--enforce"))
        builder.advanced.enforceBorderConnectivity = Sides(*s, "--enforce");
    // This must come last, because the move gives the model away and the lines above still read
    // it. The generator sits on the builder's object, where Train looks for it after the build.
    AddGeneratorWithModel(builder.object(), std::move(model));
}

void CheckConnectivityFitsLayout(Connectivity c, platform::GridLayout layout) {
    const bool hex = layout == platform::GridLayout::Hexagonal;
    // The two sides differ when exactly one of layout and connectivity is hexagonal, so both wrong
    // pairings are caught: hexagonal maps with four or eight, and rectangular maps with hexagonal.
    if (hex != (c == Connectivity::Hexagonal))
        throw UsageError(hex ? "hexagonal maps need --connectivity hexagonal"
                             : "--connectivity hexagonal needs maps of layout hexagonal");
}

// Applies to fresh and continued training alike. Without --rates the builder's own rates stay.
void Rates(const Args& a, LorvaneBuilder& builder) {
    auto r = a.Value("--rates");
    if (!r) return;
    std::size_t comma = r->find(',');
    if (comma == std::string::npos) throw UsageError("--rates takes START,END");
    // Both rates must be above 0, but neither has to be the larger. A third number is refused,
    // because "0.01,0.001" left after the first comma does not read as one number.
    builder.advanced.startLearningRate = Positive(r->substr(0, comma), "--rates");
    builder.advanced.endLearningRate = Positive(r->substr(comma + 1), "--rates");
}

/// Runs the build, printing progress about ten times; the result.
GeneratorBuildResult RunBuild(LorvaneBuilder& builder) {
    // Training goes on while this thread polls, which is why the progress fields are read with
    // load().
    builder.Build();
    const std::int32_t epochs = builder.epochs.load();
    // At least 1, because the value is a divisor below: 5 epochs would give 5 / 10 = 0. With 1000
    // epochs a line is due every 100.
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
            // Rounding down keeps the lines on a fixed grid although polling sees uneven epochs.
            // With a step of 100, a poll at epoch 237 prints 237 but stores 200, so the next line
            // is due at 300 and not at 337.
            shown = builder.epoch.load() / every * every;
            show();
        }
    }
    // The loop ends when training stops, but the result is read only after this wait.
    builder.WaitForBuild();
    // Prints the closing state if the last line did not show it. With 25 epochs the step is 2, so
    // 24 is the last multiple and epoch 25 still gets its line. A run of 0 epochs prints none.
    if (builder.epoch.load() != shown && epochs > 0) show();
    return builder.buildResult.load();
}

} // namespace

int Train(const std::vector<std::string>& argv) {
    Args a = ParseArgs(argv, {{"--out", "--epochs", "--radius", "--connectivity", "--enforce",
                               "--acknowledge", "--rates", "--continue"},
                              {"--empty-as-tile"},
                              {"--commonality", "--bounds"}});
    if (a.Flag("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // Maps are the plain words of this command, and at least one is needed because the layout is
    // taken from the first.
    if (a.words.empty()) throw UsageError("train needs at least one example map");
    auto out = a.Value("--out");
    if (!out) throw UsageError("train needs --out <model.json>");
    CheckOutputFolder(*out, "--out");
    // All maps are read before the builder exists, so one unusable file stops the command before
    // any training.
    Examples ex = ReadExamples(a);

    platform::World world;
    auto& builder = world.create_object("builder").add_component<LorvaneBuilder>();
    builder.epochs =
        std::int32_t(Integer(a.Value("--epochs").value_or("1000"), "--epochs", 0, 100000000));
    if (auto model = a.Value("--continue"))
        ContinueSettings(a, *model, ex, builder);
    else
        FreshSettings(a, ex.docs.front().layout, builder);
    // Runs after either kind of settings, so it also covers a --connectivity that replaces the
    // stored model's.
    CheckConnectivityFitsLayout(builder.advanced.connectivity, ex.docs.front().layout);
    Rates(a, builder);
    // ReadExamples raises an error instead of skipping a map, so document i still belongs to word
    // i and its options.
    for (std::size_t i = 0; i < ex.docs.size(); ++i)
        builder.buildMaps.push_back(ExampleMap(world, ex.docs[i], a.wordValues[i]));

    GeneratorBuildResult result = RunBuild(builder);
    // The generator is looked up after the build and may be missing, so each later use depends on
    // this pointer.
    auto* gen = builder.object().get_component<LorvaneGenerator>();
    std::printf("result: %s", ToString(result));
    if (gen)
        std::printf(" (%d unique tiles, %d weights)", gen->NumUniqueTiles(), gen->GetWeightCount());
    std::printf("\n");
    if (result == GeneratorBuildResult::MismatchedModel)
        std::printf("the maps give another set of unique tiles than the model was trained on: "
                    "train a new model instead\n");
    // The output file is written only after a successful build, so a failed one leaves an existing
    // model file as it was, even when --continue and --out name the same file.
    if (result != GeneratorBuildResult::Success || !gen) return 1;
    WriteStoredModelFile(*out, gen->CurrentModel());
    std::printf("model written to %s (%d epochs in all)\n", out->c_str(),
                gen->CurrentModel().weights.epochsTrained);
    return 0;
}

} // namespace tilegen_tool
