// tilegen validate: checks a map against a model's learnt tables, naming tiles by the map's
// own symbols.

#include <cstdio>
#include <map>

#include "Commands.h"
#include "ToolArgs.h"
#include "tilegen/AreaValidation.h"
#include "tilegen/StoredModel.h"

namespace tilegen_tool {
namespace {

using namespace Lorvane;

const char* kHelp = "usage: tilegen validate --model <model.json> <map>\n"
                    "Checks that every cell of the map holds one of the model's tiles and that\n"
                    "every pair of neighbours is one the model has learnt. Exits with 1 when the\n"
                    "map has faults. The map must have the model's layout and layer count.\n";

/// Names a stack of tiles by the map's symbols, one per layer ('.' for an empty layer), e.g.
/// 'g' or 'gT'.
struct SymbolNamer {
    // Keyed by tile id, so when two legend entries share an id, the later one's symbol stands.
    std::map<std::string, char> symbolOf; // tile id -> symbol in this map

    explicit SymbolNamer(const platform::TileMapDocument& doc) {
        for (const platform::TileLegendEntry& e : doc.legend) symbolOf[e.id] = e.symbol;
    }
    std::string operator()(const LayeredTile& t) const {
        std::string s;
        // One character is added per layer, in layer order, so a character's position in the name
        // tells its layer.
        for (std::int32_t l = 0; l < t.LayerCount(); ++l) {
            platform::TileRef ref = t.Layer(l);
            if (!ref) {
                s += '.';
                continue;
            }
            auto it = symbolOf.find(ref->id());
            // The model can hold tiles that this map's legend does not list. Those take the symbol
            // TilePalette gives them, so the name still has a character for that layer.
            s += it != symbolOf.end() ? it->second : platform::TilePalette::legend(ref).symbol;
        }
        return "tile '" + s + "'";
    }
};

} // namespace

int Validate(const std::vector<std::string>& argv) {
    Args a = ParseArgs(argv, {{"--model"}, {}, {}});
    if (a.Flag("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    auto modelFile = a.Value("--model");
    if (!modelFile || a.words.size() != 1)
        throw UsageError("validate needs --model <model.json> and one map");
    LoadedModel model = ReadStoredModelFile(*modelFile);
    const std::string& file = a.words[0];
    platform::TileMapDocument doc = platform::read_tile_map_file(file);
    // A mismatch of layers or layout throws, which main reports with exit code 2. Code 1 stays
    // reserved for a map that was checked and has faults.
    if (std::int32_t(doc.layers.size()) != model.layerCount)
        throw std::runtime_error(file + ": " + std::to_string(doc.layers.size()) +
                                 " layers, the model has " + std::to_string(model.layerCount));
    if (doc.layout != model.layout)
        throw std::runtime_error(file + ": layout " + LayoutName(doc.layout) + ", but the model " +
                                 *modelFile + " is " + LayoutName(model.layout));
    // The view only borrows the layers. doc owns them and has to outlive both the validation and
    // the fault loop below.
    std::vector<const platform::TileMap*> view;
    for (const auto& l : doc.layers) view.push_back(l.get());
    const SymbolNamer name(doc);
    // ValidateArea knows tiles by their index in model.tiles; the callback turns such an index
    // into this map's symbols.
    std::vector<AreaFault> faults =
        ValidateArea(view, doc.box(), model.tiles, model.connectivity,
                     [&](std::int32_t k) { return name(model.tiles[std::size_t(k)]); });
    for (const AreaFault& f : faults) {
        // Fault cells count from the area's corner, so the map's origin is added: origin (10, 5)
        // and fault cell (2, 1) print as (12, 6).
        const platform::Cell3 at{doc.origin.x + f.cell.x, doc.origin.y + f.cell.y, 0};
        std::string what = f.what;
        // This tests for a prefix, and the wording must stay the same as the fault text from
        // ValidateArea. The stack in such a cell is read from the map itself and named, because it
        // matches no entry of model.tiles.
        if (what.rfind("holds no unique tile", 0) == 0) {
            LayeredTile stack(std::int32_t(view.size()));
            for (std::size_t l = 0; l < view.size(); ++l) (*stack.tiles)[l] = view[l]->tile(at);
            what = "holds " + name(stack) + ", which is no unique tile of the model";
        }
        std::printf("cell (%d, %d): %s\n", at.x, at.y, what.c_str());
    }
    std::printf("%s: %d x %d cells, %zu faults\n", faults.empty() ? "valid" : "invalid", doc.width,
                doc.height, faults.size());
    return faults.empty() ? 0 : 1;
}

} // namespace tilegen_tool
