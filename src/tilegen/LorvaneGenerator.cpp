/*
 * Fills an area of a layered tile map from a trained model, and keeps that model together for
 * saving, loading and hand-over. Existing tiles become candidate sets, arc consistency prunes
 * them, the predictor proposes a tile for the open cells and the constraint search settles them.
 * One RunState carries this through a run, with cells addressed as x + y·width and -1 marking an
 * open one. The weights sit in a shared object that a builder may still be training, so a run
 * works on a snapshot. The model must be in place before a run starts, through Build or SetModel.
 */
#include "tilegen/LorvaneGenerator.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "tilegen/AreaLimits.h"
#include "tilegen/CellBoxFields.h"
#include "tilegen/DomainGrid.h"
#include "tilegen/GeneratorEngine.h"
#include "tilegen/PreCollapse.h"
#include "tilegen/StoredModel.h"

namespace Lorvane {
namespace {

/// The working state of one run.
struct RunState {
    DomainGrid domains;
    // Tile number per cell, or -1 while the cell is open.
    std::vector<std::int32_t> mapIndicies;
    // Candidates of edge cells as the existing tiles left them, kept for the forceful path, which
    // refills the domains.
    std::vector<HighPriority> highPriority;
    std::vector<std::int32_t> engineCollapsedTo;
    std::vector<platform::Cell> remaining;
};

/// The noise source of the predictor, seeded from the shared source.
platform::Random NoiseSource() {
    // Drawing the seed from the shared source makes the noise repeatable under
    // StartGenerationWithSeed.
    std::int32_t seed = platform::Random::shared().range(INT32_MIN, INT32_MAX);
    // Going through uint32 keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    return platform::Random(std::uint64_t(std::uint32_t(seed)));
}

} // namespace

std::string LayerCountError(std::int32_t layerCount, std::int32_t mapCount) {
    return "ERROR. This generator was built with " + std::to_string(layerCount) +
           " layers. But this generator's mapToFill has " + std::to_string(mapCount) +
           " layers. These layer counts must match.";
}

std::string LayoutError(platform::GridLayout model, platform::GridLayout target) {
    auto name = [](platform::GridLayout l) {
        return l == platform::GridLayout::Hexagonal ? "hexagonal" : "rectangular";
    };
    return std::string("ERROR. This generator's model was trained on ") + name(model) +
           " maps, but its mapToFill lies on a " + name(target) + " grid. The layouts must match.";
}

void LorvaneGenerator::reflect(platform::Visitor& v) {
    visit(v, "mapToFill", mapToFill);
    VisitCellBox(v, "boundsToFill", boundsToFill);
    visit(v, "generateOnStart", generateOnStart);
    visit(v, "forceful", forceful);
    visit(v, "temperature", temperature);
    visit(v, "useTimeout", useTimeout);
    visit(v, "timeoutSeconds", timeoutSeconds);
    visit(v, "model", model);
    // A stored model that does not fit is kept as text for field_problem to report, and the model
    // already held stays, because SetModel runs only after a successful read.
    try {
        if (auto read = VisitStoredModel(v, CurrentModel(), "the stored model")) {
            SetModel(std::move(*read));
            modelProblem_.clear();
        }
    } catch (const ModelError& e) {
        modelProblem_ = e.what();
    }
}

std::optional<platform::FieldProblem> LorvaneGenerator::field_problem() const {
    // The area is checked first, so a model problem shows up only once the area is within its
    // limits.
    if (auto why = AreaProblem(boundsToFill)) return platform::FieldProblem{"boundsToFill", *why};
    if (!modelProblem_.empty()) return platform::FieldProblem{"tiles", modelProblem_};
    return std::nullopt;
}

void LorvaneGenerator::on_created() {
    if (!model.empty() && tiles.empty()) SetModel(ReadStoredModelAsset(model));
}

LoadedModel LorvaneGenerator::CurrentModel() const {
    return {
        layerCount,         tiles, weights ? weights->Snapshot() : GeneratorWeights(), connectivity,
        neighborhoodRadius, layout};
}

void LorvaneGenerator::SetModel(LoadedModel m) {
    layerCount = m.layerCount;
    tiles = std::move(m.tiles);
    connectivity = std::move(m.connectivity);
    // A new object, not an update in place: a worker still holding the old one goes on training
    // that, and its changes no longer reach this generator.
    weights = std::make_shared<SharedWeights>(std::move(m.weights));
    neighborhoodRadius = m.neighborhoodRadius;
    layout = m.layout;
}

LorvaneGenerator& AddGeneratorWithModel(platform::Object& object, LoadedModel m) {
    auto grid = std::make_shared<platform::Grid>();
    grid->layout = m.layout;
    std::vector<platform::Handle<platform::TileMapLayer>> layers;
    for (std::int32_t l = 0; l < m.layerCount; ++l) {
        auto& layer = object.add_component<platform::TileMapLayer>();
        layer.map = std::make_shared<platform::TileMap>(grid);
        layers.push_back(&layer);
    }
    auto& gen = object.add_component<LorvaneGenerator>();
    // Must be off before start() runs, since the default is true.
    gen.generateOnStart = false;
    gen.mapToFill = std::move(layers);
    // The move comes last because layout and layerCount are read from m above.
    gen.SetModel(std::move(m));
    return gen;
}

void LorvaneGenerator::start() {
    if (generateOnStart) StartGeneration();
}

platform::CellBox LorvaneGenerator::Area() const {
    platform::CellBox a = boundsToFill;
    // A negative size counts as nothing to fill: -3 by 4 becomes 0 by 4, with volume 0.
    a.size.x = std::max(a.size.x, 0);
    a.size.y = std::max(a.size.y, 0);
    a.size.z = 1;
    a.position.z = 0;
    return a;
}

std::vector<platform::TileMap*> LorvaneGenerator::TargetMaps() const {
    std::vector<platform::TileMap*> maps;
    // A missing layer keeps its place as null, so index l still matches layer l of the unique
    // tiles.
    for (const auto& h : mapToFill) maps.push_back(h ? h->map.get() : nullptr);
    return maps;
}

std::int32_t LorvaneGenerator::GetWeightCount() const {
    return weights ? weights->Snapshot().GetLength() : 0;
}

void LorvaneGenerator::ClearBounds() {
    platform::CellBox a = Area();
    std::vector<platform::TileRef> empty(std::size_t(a.volume()));
    for (platform::TileMap* m : TargetMaps())
        if (m) m->set_tiles_block(a, empty);
}

void LorvaneGenerator::Build(const std::vector<platform::Handle<platform::TileMapLayer>>& maps,
                             std::int32_t layers, const std::vector<LayeredTile>& uniqueTiles,
                             const CSPConnectivity& tables, std::shared_ptr<SharedWeights> w,
                             std::int32_t radius) {
    // The weights pointer is shared, so later training shows in the next run's snapshot. The cell
    // layout is not among the arguments and keeps its value here.
    layerCount = layers;
    mapToFill = maps;
    tiles = uniqueTiles;
    connectivity = tables;
    weights = std::move(w);
    neighborhoodRadius = radius;
}

void LorvaneGenerator::StartGenerationWithSeed(std::int32_t seed) {
    // The guard has to exist before the seeding, so that it holds the state from before it.
    platform::RandomStateGuard keep(platform::Random::shared());
    platform::Random::shared().seed(std::uint64_t(std::uint32_t(seed)));
    StartGeneration();
}

namespace {

/// Candidates from the tiles already in the area; fixes and writes single-candidate cells.
void ReadExistingTiles(const std::vector<LayeredTile>& tiles,
                       const std::vector<platform::TileMap*>& maps, const platform::CellBox& area,
                       RunState& run) {
    const std::int32_t n = std::int32_t(tiles.size());
    const std::int32_t w = area.size.x, h = area.size.y;
    // For each layer, maps a tile to the set of unique tiles that carry it there. With 0 = (A, X),
    // 1 = (A, Y) and 2 = (B, X), layer 0 gives A → {0, 1} and layer 1 gives X → {0, 2}, so a cell
    // showing A over X is left with {0}.
    std::vector<std::unordered_map<platform::TileRef, SparseSet, platform::TileRefHash>> byLayer(
        maps.size());
    for (std::size_t l = 0; l < maps.size(); ++l)
        for (std::int32_t k = 0; k < n; ++k) {
            platform::TileRef t = tiles[std::size_t(k)].Layer(std::int32_t(l));
            if (!t) continue;
            auto it = byLayer[l].try_emplace(t, SparseSet(n, false)).first;
            it->second.Add(k);
        }
    std::vector<std::vector<platform::TileRef>> blocks;
    // A missing or empty map yields a block of empty references of the same size, so the indexing
    // below holds for all layers.
    for (platform::TileMap* m : maps)
        blocks.push_back(m && m->tile_count() > 0
                             ? m->tiles_block(area)
                             : std::vector<platform::TileRef>(std::size_t(area.volume())));
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(w);
            bool have = false;
            SparseSet set;
            for (std::size_t l = 0; l < maps.size(); ++l) {
                const platform::TileRef& t = blocks[l][i];
                // An empty layer, or a tile the model does not know, narrows nothing.
                if (!t) continue;
                auto it = byLayer[l].find(t);
                if (it == byLayer[l].end()) continue;
                // The first set is cloned because the lookup's own set serves later cells too, and
                // Intersect would shrink it.
                if (!have)
                    set = it->second.Clone();
                else
                    set.Intersect(it->second);
                have = true;
            }
            SparseSet& cell = run.domains.At(x, y);
            // With no known tile, or with layers that share no unique tile, the cell starts again
            // with all candidates, so its present tiles may be replaced.
            if (!have || set.Count() == 0) {
                if (cell.capacity == n)
                    cell.Fill();
                else
                    cell = SparseSet(n, true);
            } else {
                cell = set;
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                    run.highPriority.push_back({{x, y}, set.Clone()});
            }
            // A model with a single unique tile fixes all cells here, even empty ones.
            if (cell.Count() == 1) {
                std::int32_t k = cell.GetDense(0);
                run.mapIndicies[i] = k;
                const platform::Cell3 target{area.position.x + x, area.position.y + y, 0};
                // Writes the whole stack, so a layer that was empty in this cell can gain a tile.
                for (std::size_t l = 0; l < maps.size(); ++l)
                    if (maps[l])
                        maps[l]->set_tile(target, tiles[std::size_t(k)].Layer(std::int32_t(l)));
            } else {
                run.mapIndicies[i] = -1;
            }
        }
}

} // namespace

void LorvaneGenerator::StartGeneration() {
    if (tiles.empty()) {
        platform::log_error(kNoTilesError);
        return;
    }
    if (std::int32_t(mapToFill.size()) != layerCount) {
        platform::log_error(LayerCountError(layerCount, std::int32_t(mapToFill.size())));
        return;
    }
    // Missing layers are passed over; they are skipped when writing as well.
    for (platform::TileMap* m : TargetMaps())
        if (m && m->grid()->layout != layout) {
            platform::log_error(LayoutError(layout, m->grid()->layout));
            return;
        }
    if (!weights)
        throw std::invalid_argument("ERROR. This generator holds no weights. Build it first.");
    if (auto why = AreaProblem(boundsToFill))
        throw std::invalid_argument("ERROR. boundsToFill cannot be filled: " + *why + ".");
    const platform::CellBox area = Area();
    const std::int32_t n = NumUniqueTiles(), w = area.size.x, h = area.size.y;
    // Candidate numbers index both the tiles and the tables, so their counts have to agree.
    if (connectivity.uniqueCount != n)
        throw std::invalid_argument(
            "ERROR. The generator's adjacency tables do not fit its unique tiles.");
    const std::vector<platform::TileMap*> maps = TargetMaps();

    RunState run;
    run.domains = DomainGrid(w, h, n, true);
    run.mapIndicies.assign(std::size_t(w) * std::size_t(h), -1);
    run.engineCollapsedTo.assign(run.mapIndicies.size(), 0);
    // This already writes the fixed cells, so a run that later throws as impossible leaves them in
    // the maps.
    ReadExistingTiles(tiles, maps, area, run);

    // The run predicts from a copy of the weights, so a training worker may go on meanwhile.
    GeneratorWeights snapshot = weights->Snapshot();
    GeneratorEngine engine(snapshot, neighborhoodRadius, area, n);
    SearchSettings settings{temperature, useTimeout, timeoutSeconds};
    ConstraintSearch search(connectivity, tiles, area, settings, maps, platform::Random::shared(),
                            clock);

    std::vector<HighPriority> searchPriority;
    if (search.AddPreexistingToMAC(run.mapIndicies, run.domains)) {
        // Also true for an area of width or height 0, whose index list is empty. Returning here
        // draws no noise seed.
        if (std::find(run.mapIndicies.begin(), run.mapIndicies.end(), -1) == run.mapIndicies.end())
            return;
        platform::Random noise = NoiseSource();
        engine.Reset(noise, 0.1f, run.mapIndicies);
        // Collects the open cells into remaining, which the search then works through.
        PreCollapse(engine, temperature, run.engineCollapsedTo, &run.remaining);
    } else if (!forceful) {
        throw std::invalid_argument(kImpossibleError);
    } else {
        platform::Random noise = NoiseSource();
        engine.Reset(noise, 0.1f, run.mapIndicies);
        // Runs before the loop below frees the cells, so the predictor still sees the existing
        // tiles. No list is collected, because that loop adds all cells, formerly fixed ones
        // included.
        PreCollapse(engine, temperature, run.engineCollapsedTo, nullptr);
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y) {
                run.mapIndicies[std::size_t(x) + std::size_t(y) * std::size_t(w)] = -1;
                run.domains.At(x, y).Fill();
                run.remaining.push_back({x, y});
            }
        // With all cells open, a contradiction can come only from the model's own constraints, so
        // there is nothing left to free.
        if (!search.AddPreexistingToMAC(run.mapIndicies, run.domains))
            throw std::invalid_argument(kCompletelyImpossibleError);
        // Stays empty on the normal path, where the existing tiles already bind through the
        // domains; here they return as preferences.
        searchPriority = std::move(run.highPriority);
    }
    search.DoCSPFilling(run.remaining, run.engineCollapsedTo, run.mapIndicies, run.domains, engine,
                        searchPriority);
}

} // namespace Lorvane
