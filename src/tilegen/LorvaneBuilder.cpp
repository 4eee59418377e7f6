/*
 * Turns example tile maps into a trained tile predictor. Build checks the maps, numbers their
 * distinct tile stacks, records which stacks may stand together, hands the result to a
 * LorvaneGenerator and starts a worker thread. The worker runs TrainWeights on a Job, picking one
 * example per epoch and teaching the shared weights its cells one at a time. Both threads meet in
 * the atomic progress fields, the mutex of the shared weights and the mutex of the end time. A
 * finished worker has to be joined before another starts, and Build does this itself.
 */
#include "tilegen/LorvaneBuilder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "tilegen/AreaLimits.h"
#include "tilegen/GeneratorEngine.h"
#include "tilegen/LorvaneGenerator.h"

namespace Lorvane {

/// What the worker trains on, copied at the start of a build.
struct LorvaneBuilder::Job {
    std::vector<platform::CellBox> bounds;
    // One grid per example, parallel to bounds, with cell (x, y) at x + y·w counted from the
    // area's corner; -1 marks an empty cell that is not learned.
    std::vector<std::vector<std::int32_t>> tileIndicies;
    std::vector<float> commonality;
    float totalCommonality = 0.0f;
    std::int32_t uniqueCount = 0;
    std::int32_t radius = 0;
    float startLearningRate = 0.1f;
    float endLearningRate = 0.001f;
    std::shared_ptr<SharedWeights> weights;
};

// Interpolates by a constant ratio instead of a constant step: from 0.1 to 0.001, t = 0.5 gives
// 0.1 · 0.01^0.5 = 0.01. The start value a must not be 0, as it is a divisor.
float Logerp(float a, float b, float t) {
    return a * std::pow(b / a, t);
}

const char* ToString(GeneratorBuildResult r) {
    switch (r) {
    case GeneratorBuildResult::None:
        return "None";
    case GeneratorBuildResult::InProgress:
        return "InProgress";
    case GeneratorBuildResult::Cancelled:
        return "Cancelled";
    case GeneratorBuildResult::Success:
        return "Success";
    case GeneratorBuildResult::NanError:
        return "NanError";
    case GeneratorBuildResult::MismatchedLayers:
        return "MismatchedLayers";
    case GeneratorBuildResult::ZeroMaps:
        return "ZeroMaps";
    case GeneratorBuildResult::NullMaps:
        return "NullMaps";
    case GeneratorBuildResult::InvalidCommonality:
        return "InvalidCommonality";
    case GeneratorBuildResult::MismatchedModel:
        return "MismatchedModel";
    case GeneratorBuildResult::EmptyMap:
        return "EmptyMap";
    case GeneratorBuildResult::InvalidBounds:
        return "InvalidBounds";
    }
    return "?";
}

// Atomics cannot be copied, so each is loaded on its own, and the end time is read under the other
// builder's mutex. The training thread is not taken over; the copy starts with none.
LorvaneBuilder::LorvaneBuilder(const LorvaneBuilder& o)
    : platform::Component(o), epochs(o.epochs.load()), buildMode(o.buildMode),
      neighborhoodRadius(o.neighborhoodRadius), buildMaps(o.buildMaps), advanced(o.advanced),
      epoch(o.epoch.load()), totalEpochs(o.totalEpochs.load()),
      lossLastEpoch(o.lossLastEpoch.load()), avgLossLast20Epochs(o.avgLossLast20Epochs.load()),
      currentLearningRate(o.currentLearningRate.load()), startTime(o.startTime),
      buildResult(o.buildResult.load()), shouldSaveAndQuit(o.shouldSaveAndQuit.load()),
      endTime_(o.EndTime()) {}

// The worker's lambda holds a raw pointer to this builder, so it must have ended before the
// members are destroyed.
LorvaneBuilder::~LorvaneBuilder() {
    trainThread.stop_and_join();
}

void LorvaneBuilder::reflect(platform::Visitor& v) {
    // The visitor gets a plain local because epochs is atomic; storing it back afterwards keeps a
    // value the visitor wrote.
    std::int32_t e = epochs.load();
    visit(v, "epochs", e);
    epochs.store(e);
    visit(v, "buildMode", buildMode);
    visit(v, "neighborhoodRadius", neighborhoodRadius);
    visit(v, "buildMaps", buildMaps);
    // These local structs only hold pointers, so what the visitor writes lands in advanced itself
    // while the fields keep their nested names.
    struct AdvancedFields {
        LorvaneBuilderAdvanced* a;
        void reflect(platform::Visitor& w) {
            struct Sides {
                DirectionalBools* d;
                void reflect(platform::Visitor& s) {
                    visit(s, "top", d->top);
                    visit(s, "bottom", d->bottom);
                    visit(s, "left", d->left);
                    visit(s, "right", d->right);
                }
            };
            Sides ack{&a->acknowledgeBounds}, enforce{&a->enforceBorderConnectivity};
            visit(w, "startLearningRate", a->startLearningRate);
            visit(w, "endLearningRate", a->endLearningRate);
            visit(w, "connectivity", a->connectivity);
            visit(w, "interpretEmptyAsTile", a->interpretEmptyAsTile);
            visit(w, "acknowledgeBounds", ack);
            visit(w, "enforceBorderConnectivity", enforce);
        }
    } fields{&advanced};
    visit(v, "advanced", fields);
}

void LorvaneBuilder::on_enabled() {
    buildResult = GeneratorBuildResult::None;
}

// A thread that has run to its end stays joinable until it is joined, so joinable alone would
// still report training.
bool LorvaneBuilder::IsTraining() const {
    return trainThread.joinable() && !trainThread.finished();
}

platform::DateTime LorvaneBuilder::EndTime() const {
    std::lock_guard<std::mutex> hold(endTimeMutex_);
    return endTime_;
}

void LorvaneBuilder::WaitForBuild() {
    trainThread.join();
}

// The worker leaves without setting a result when it is stopped, so the result is set here, after
// the join, when the worker can no longer write one.
void LorvaneBuilder::CancelBuild() {
    trainThread.stop_and_join();
    buildResult = GeneratorBuildResult::Cancelled;
}

// The worker reads this flag between epochs: the running epoch is completed, and the build then
// ends as Success with the weights learned so far.
void LorvaneBuilder::SaveAndQuitBuild() {
    shouldSaveAndQuit = true;
}

// Reports the first example whose manual area is unusable, under a path such as
// buildMaps[2].bounds; areas taken from the layers are not examined.
std::optional<platform::FieldProblem> LorvaneBuilder::field_problem() const {
    for (std::size_t i = 0; i < buildMaps.size(); ++i)
        if (buildMaps[i].manualBounds)
            if (auto why = AreaProblem(buildMaps[i].bounds))
                return platform::FieldProblem{"buildMaps[" + std::to_string(i) + "].bounds", *why};
    return std::nullopt;
}

// With automatic bounds one tile on one layer is enough, since the area was made from the layers'
// extents. A manual area may miss the tiles, so its own cells are searched. The layer handles must
// be valid, which Build checks first.
bool LorvaneBuilder::HoldsATile(const GeneratorMap& map, const platform::CellBox& area) {
    if (area.volume() == 0) return false;
    for (const auto& layer : map.mapLayers) {
        if (!map.manualBounds && layer->map->tile_count() > 0) return true;
        if (map.manualBounds)
            for (const platform::TileRef& t : layer->map->tiles_block(area))
                if (t) return true;
    }
    return false;
}

// Joins the extents of the layers that hold tiles and flattens the result to z = 0 with depth 1.
// Layers spanning x from 0 to 4 and from 2 to 7 give a width of 7. With no tiles at all the size
// is 0 by 0, which HoldsATile then refuses.
platform::CellBox LorvaneBuilder::GetBoundsOfBuildMap(const GeneratorMap& map) const {
    if (map.manualBounds) return map.bounds;
    bool any = false;
    platform::Cell3 lo{}, hi{};
    for (const auto& layer : map.mapLayers) {
        if (!layer || layer->map->tile_count() == 0) continue;
        platform::CellBox b = layer->map->cell_bounds();
        platform::Cell3 m = b.max();
        // The first extent found seeds the box; starting from the zero corners would pull the
        // origin into every area.
        if (!any) {
            lo = b.position;
            hi = m;
            any = true;
            continue;
        }
        lo = {std::min(lo.x, b.position.x), std::min(lo.y, b.position.y),
              std::min(lo.z, b.position.z)};
        hi = {std::max(hi.x, m.x), std::max(hi.y, m.y), std::max(hi.z, m.z)};
    }
    return {{lo.x, lo.y, 0}, {hi.x - lo.x, hi.y - lo.y, 1}};
}

// Works in two passes: the first numbers the distinct stacks and fills the grids, the second
// records neighbours, which needs the final tile count and complete grids. The caller passes one
// area and one grid of w·h entries per example, and each example must have layerCount layers.
std::vector<LayeredTile>
LorvaneBuilder::GetUniqueTilesAndIndicies(const std::vector<platform::CellBox>& bounds,
                                          std::vector<std::vector<std::int32_t>>& tileIndicies,
                                          std::int32_t layerCount,
                                          CSPConnectivity& connectivity) const {
    std::unordered_map<LayeredTile, std::int32_t, LayeredTileComparer, LayeredTileComparer> index;
    std::vector<LayeredTile> unique;
    for (std::size_t m = 0; m < buildMaps.size(); ++m) {
        const platform::CellBox& area = bounds[m];
        const std::int32_t w = std::max(area.size.x, 0), h = std::max(area.size.y, 0);
        std::vector<std::vector<platform::TileRef>> blocks;
        for (const auto& layer : buildMaps[m].mapLayers)
            blocks.push_back(layer->map->tiles_block(area));
        // Tiles are numbered in the order this scan meets them. Weights loaded from a generator
        // are addressed by those numbers, so another scan order would pair them with the wrong
        // tiles.
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y) {
                // A new stack is made for each cell because copies share their array: the map key
                // and the entry in unique would change if one stack were reused.
                LayeredTile stack(layerCount);
                const std::size_t i = std::size_t(x) + std::size_t(y) * std::size_t(w);
                for (std::int32_t l = 0; l < layerCount; ++l)
                    (*stack.tiles)[std::size_t(l)] = blocks[std::size_t(l)][i];
                std::int32_t k = -1;
                if (!stack.IsEmpty()) {
                    auto found = index.find(stack);
                    if (found == index.end()) {
                        k = std::int32_t(index.size());
                        index.emplace(stack, k);
                        unique.push_back(stack);
                    } else {
                        k = found->second;
                    }
                }
                tileIndicies[m][i] = k;
            }
    }
    // The empty stack comes after all others: with 5 distinct stacks it gets index 5 and the count
    // becomes 6. If empty cells are not tiles, this index belongs to no tile.
    const std::int32_t emptyIndex = std::int32_t(unique.size());
    if (advanced.interpretEmptyAsTile) {
        unique.push_back(LayeredTile(layerCount));
        for (auto& grid : tileIndicies)
            for (std::int32_t& k : grid)
                if (k == -1) k = emptyIndex;
    }
    connectivity = CSPConnectivity(advanced.connectivity, std::int32_t(unique.size()),
                                   advanced.enforceBorderConnectivity);
    for (std::size_t m = 0; m < buildMaps.size(); ++m) {
        const platform::CellBox& area = bounds[m];
        const std::int32_t w = std::max(area.size.x, 0), h = std::max(area.size.y, 0);
        for (std::int32_t x = 0; x < w; ++x)
            for (std::int32_t y = 0; y < h; ++y) {
                std::int32_t k = tileIndicies[m][std::size_t(x) + std::size_t(y) * std::size_t(w)];
                if (k != -1)
                    connectivity.AddToConnectivity(x, y, area.position.y, k, area, tileIndicies[m],
                                                   emptyIndex, advanced);
            }
    }
    return unique;
}

void LorvaneBuilder::Build() {
    if (trainThread.joinable()) {
        if (!trainThread.finished()) {
            platform::log_error(kBuildRunningError);
            return;
        }
        // The old thread has ended but still has to be joined before trainThread can be started
        // again.
        trainThread.join();
    }
    // A request left from an earlier build would otherwise end this one before its first epoch.
    shouldSaveAndQuit = false;
    startTime = platform::DateTime::now_local();
    if (buildMaps.empty()) {
        buildResult = GeneratorBuildResult::ZeroMaps;
        return;
    }
    auto job = std::make_shared<Job>();
    std::int32_t layerCount = 0;
    for (std::size_t i = 0; i < buildMaps.size(); ++i) {
        GeneratorMap& m = buildMaps[i];
        // Null handles are turned away here because the bounds, the tile scan and the grid layout
        // below dereference the layers unchecked.
        bool broken = m.mapLayers.empty() || std::any_of(m.mapLayers.begin(), m.mapLayers.end(),
                                                         [](const auto& h) { return !h; });
        if (broken) {
            buildResult = GeneratorBuildResult::NullMaps;
            return;
        }
        if (m.commonality < 0.0f) {
            buildResult = GeneratorBuildResult::InvalidCommonality;
            return;
        }
        // An area of depth 0 has no volume and would be refused as empty, so it is made one cell
        // deep.
        if (m.bounds.size.z == 0) m.bounds.size = {m.bounds.size.x, m.bounds.size.y, 1};
        if (i > 0 && std::int32_t(m.mapLayers.size()) != layerCount) {
            buildResult = GeneratorBuildResult::MismatchedLayers;
            return;
        }
        layerCount = std::int32_t(m.mapLayers.size());
        job->commonality.push_back(m.commonality);
        job->totalCommonality += m.commonality;
    }
    if (job->totalCommonality <= 0.0f) { // a NaN total passes, as intended
        buildResult = GeneratorBuildResult::InvalidCommonality;
        return;
    }
    // All map checks end with this loop, before the generator is looked up or added, so a refused
    // map leaves the object's components as they were.
    for (const GeneratorMap& m : buildMaps) {
        platform::CellBox b = GetBoundsOfBuildMap(m);
        if (m.manualBounds && AreaProblem(b)) {
            buildResult = GeneratorBuildResult::InvalidBounds;
            return;
        }
        if (!HoldsATile(m, b)) {
            buildResult = GeneratorBuildResult::EmptyMap;
            return;
        }
        job->bounds.push_back(b);
        job->tileIndicies.emplace_back(
            std::size_t(std::max(b.size.x, 0)) * std::size_t(std::max(b.size.y, 0)), -1);
    }
    CSPConnectivity connectivity;
    std::vector<LayeredTile> tiles =
        GetUniqueTilesAndIndicies(job->bounds, job->tileIndicies, layerCount, connectivity);
    const std::int32_t n = std::int32_t(tiles.size());

    LorvaneGenerator* generator = object().get_component<LorvaneGenerator>();
    // A build from scratch adds a new generator even when one exists; the other modes reuse the
    // one found and add one only if it is missing.
    if (!generator || buildMode == BuildMode::FromScratch) {
        generator = &object().add_component<LorvaneGenerator>();
        generator->generateOnStart = false;
    }
    std::shared_ptr<SharedWeights> weights;
    if (buildMode == BuildMode::LoadFromGenerator) {
        // Loaded weights are laid out for the radius they were trained with, so the generator's
        // radius replaces the builder's.
        neighborhoodRadius = generator->neighborhoodRadius;
        if (!generator->weights) {
            platform::log_error(kNoWeightsError);
            return;
        }
        weights = generator->weights;
        GeneratorWeights current = weights->Snapshot();
        // Tile count and radius fix the layout of the weights, and GeneratorEngine throws on a
        // mismatch, so it is caught here before the worker starts.
        if (current.UniqueCount() != n || current.neightborhoodRadius != neighborhoodRadius) {
            buildResult = GeneratorBuildResult::MismatchedModel;
            return;
        }
        totalEpochs = current.epochsTrained;
    } else {
        weights = std::make_shared<SharedWeights>(
            GeneratorWeights(n, neighborhoodRadius, advanced.acknowledgeBounds));
        totalEpochs = 0;
    }
    // The generator is handed the same SharedWeights object that the worker goes on to train.
    generator->Build(buildMaps.front().mapLayers, layerCount, tiles, connectivity, weights,
                     neighborhoodRadius);
    generator->layout = buildMaps.front().mapLayers.front()->map->grid()->layout;

    job->uniqueCount = n;
    job->radius = neighborhoodRadius;
    job->startLearningRate = advanced.startLearningRate;
    job->endLearningRate = advanced.endLearningRate;
    job->weights = weights;
    // This must come before the start: Finish only replaces InProgress, so a worker that ended
    // quickly would otherwise lose its result.
    buildResult = GeneratorBuildResult::InProgress;
    // Capturing the shared pointer by value keeps the job alive after Build returns.
    trainThread.start([this, job](std::stop_token stop) { TrainWeights(stop, *job); },
                      platform::ThreadPriority::Highest);
}

void LorvaneBuilder::Finish(GeneratorBuildResult result) {
    GeneratorBuildResult expected = GeneratorBuildResult::InProgress;
    // The exchange succeeds only while the result is still InProgress, so a result set meanwhile
    // by another thread is kept.
    buildResult.compare_exchange_strong(expected, result);
}

// Walks the examples, taking each share off the scaled draw until it falls below 0. With shares 1
// and 3 and a draw of 0.5, d goes 2, 1, -2 and picks index 1. The last index is the fallback when
// rounding or a NaN keeps d from falling below 0.
std::size_t LorvaneBuilder::PickExample(double draw, const std::vector<float>& commonality,
                                        float total) {
    float d = float(draw) * total;
    for (std::size_t m = 0; m < commonality.size(); ++m) {
        d -= commonality[m];
        if (d < 0.0f) return m;
    }
    return commonality.empty() ? 0 : commonality.size() - 1;
}

// Runs on the worker thread. Each epoch resets the engine over one example with every cell open,
// then visits the cells in frontier order, training each one on the tiles already revealed.
void LorvaneBuilder::TrainWeights(std::stop_token stop, const Job& job) {
    float history[20] = {};
    lossLastEpoch = 0.0f;
    avgLossLast20Epochs = 0.0f;
    platform::Random random = platform::Random::from_clock();
    epoch = 0;
    GeneratorWeights& weights = job.weights->Unguarded();
    if (epochs.load() > 0) {
        std::unique_ptr<GeneratorEngine> engine;
        // One past the last example, so it matches no pick before the first epoch.
        std::size_t previous = job.bounds.size();
        while (!shouldSaveAndQuit.load()) {
            const std::int32_t e = epoch.load();
            // The epoch count is read anew each time, so changing it during a build moves both the
            // rate curve and the end.
            const float rate =
                Logerp(job.startLearningRate, job.endLearningRate, float(e) / float(epochs.load()));
            currentLearningRate = rate;
            const std::size_t pick =
                PickExample(random.next_double(), job.commonality, job.totalCommonality);
            const platform::CellBox& area = job.bounds[pick];
            // The engine is tied to one area, so it is kept while the same example is picked again
            // and Reset alone prepares it.
            if (pick != previous || !engine)
                engine = std::make_unique<GeneratorEngine>(weights, job.radius, area,
                                                           job.uniqueCount, random);
            previous = pick;
            const std::int32_t w = engine->Width(), h = engine->Height();
            const std::vector<std::int32_t>& expected = job.tileIndicies[pick];
            std::vector<std::int32_t> state(std::size_t(w) * std::size_t(h), -1);
            engine->Reset(random, 0.1f, state);
            float sum = 0.0f;
            while (!engine->IsDone()) {
                if (stop.stop_requested()) return; // cancelled: the caller sets the result
                platform::Cell c = engine->NextPos();
                const std::size_t i = std::size_t(c.x) + std::size_t(c.y) * std::size_t(w);
                // Empty cells stay -1 in state, so they teach nothing and count for nothing in
                // their neighbours' windows.
                if (expected[i] == -1) continue;
                // Locking for one cell at a time lets other users of the mutex in between steps
                // and shows them only whole steps.
                std::lock_guard<std::mutex> hold(job.weights->Mutex());
                sum += engine->Train(c, state, expected[i], rate);
                // The true tile is revealed, not the prediction, and only after Train has seen the
                // cell open.
                state[i] = expected[i];
            }
            // The divisor is the whole area, so skipped cells count as a loss of 0: 50 trained
            // cells of loss 2 in a 10 by 10 area give 1.
            const float loss = sum / float(w * h);
            // Checked before the loss is stored, since one NaN in history would spoil the running
            // average.
            if (std::isnan(loss)) {
                Finish(GeneratorBuildResult::NanError);
                return;
            }
            // A ring of the last 20 losses: epoch 20 overwrites slot 0. Before it is full, k
            // limits the average to the filled slots, for example 3 of them at e = 2.
            history[e % 20] = loss;
            lossLastEpoch = loss;
            const std::int32_t k = std::min(e + 1, 20);
            float total = 0.0f;
            for (std::int32_t j = 0; j < k; ++j) total += history[j];
            avgLossLast20Epochs = total / float(k);
            {
                std::lock_guard<std::mutex> hold(job.weights->Mutex());
                weights.epochsTrained += 1;
            }
            epoch = e + 1;
            totalEpochs += 1;
            if (e + 1 >= epochs.load()) break;
        }
    }
    {
        std::lock_guard<std::mutex> hold(endTimeMutex_);
        // Written before the result, so a thread that sees Success also finds this build's end
        // time.
        endTime_ = platform::DateTime::now_local();
    }
    Finish(GeneratorBuildResult::Success);
}

} // namespace Lorvane
