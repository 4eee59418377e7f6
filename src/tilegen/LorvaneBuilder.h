#pragma once
// The builder component: turns example tile maps into the model of a generator on the same
// object, then trains the predictor's weights on a worker thread.
//
// Build() checks the examples (result codes ZeroMaps, NullMaps, InvalidCommonality,
// MismatchedLayers), finds each example's area, collects the unique layered tiles (first
// appearance: example order, then x outer, y inner), learns the adjacency tables, makes or
// loads the weights, hands the whole model to the generator and starts training at the highest
// thread priority the system grants. It returns at once.
//
// Decisions kept here:
// - The progress fields, buildResult, epochs and shouldSaveAndQuit are atomics; endTime is
//   read through EndTime(). The worker updates the weights one cell at a time under the shared
//   weights' lock, so a generation run during training reads a consistent copy.
// - CancelBuild asks the worker to stop (it checks before every cell it trains), waits for it,
//   and sets Cancelled; the worker never replaces Cancelled with another result.
// - Build while a worker runs is refused with an error line; the running build goes on.
// - LoadFromGenerator with examples whose unique-tile count differs from the loaded weights'
//   stops with MismatchedModel before the hand-over (the generator keeps its model).
// - LoadFromGenerator on a generator without weights logs kNoWeightsError and stops (no worker,
//   buildResult unchanged, the added generator and the copied radius stay).
// - The automatic area of an example is the exact union of its layers' cell bounds.
// - A generator that a build adds does not generate when it starts (generateOnStart false):
//   building is a design-time act and must not fill the example maps in a running game.
// - An example whose layer list holds a destroyed layer counts as NullMaps.
// - Training draws from its own clock-seeded source, never from the shared one.
// - An example whose area holds no tile stops the build with EmptyMap, and manual bounds
//   beyond the limits of AreaLimits.h with InvalidBounds, before anything is handed over.
// - The generator takes the cell layout of the first example's grid with the model.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/thread/Worker.h"
#include "platform/time/DateTime.h"
#include "tilegen/BuildMode.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/GeneratorBuildResult.h"
#include "tilegen/GeneratorMap.h"
#include "tilegen/LayeredTile.h"
#include "tilegen/LorvaneBuilderAdvanced.h"
#include "tilegen/SharedWeights.h"

namespace Lorvane {

class LorvaneGenerator;

/// Logged when LoadFromGenerator finds no weights on the generator.
inline constexpr const char* kNoWeightsError =
    "ERROR. The generator holds no weights to load. Build it with another build mode first.";
/// Logged when Build is asked while a build's worker still runs.
inline constexpr const char* kBuildRunningError =
    "ERROR. A build is already running. Cancel it or let it finish before building again.";

/// a·(b / a)^t: falls geometrically from a (t = 0) to b (t = 1).
float Logerp(float a, float b, float t);

/// Builds and trains the generator on its object from example maps.
class LorvaneBuilder : public platform::Component {
    PLATFORM_COMPONENT(LorvaneBuilder)
public:
    LorvaneBuilder() = default;
    /// Copies the settings and the progress values (not the worker).
    LorvaneBuilder(const LorvaneBuilder& other);
    ~LorvaneBuilder() override;

    std::atomic<std::int32_t> epochs{1000};
    BuildMode buildMode = BuildMode::FromScratch;
    /// The predictor's window radius (the settings offer 1 to 10).
    std::int32_t neighborhoodRadius = 2;
    std::vector<GeneratorMap> buildMaps;
    LorvaneBuilderAdvanced advanced;

    // Progress, written by the build and the worker.
    std::atomic<std::int32_t> epoch{0};
    std::atomic<std::int32_t> totalEpochs{0};
    std::atomic<float> lossLastEpoch{0.0f};
    std::atomic<float> avgLossLast20Epochs{0.0f};
    std::atomic<float> currentLearningRate{0.0f};
    platform::DateTime startTime;
    std::atomic<GeneratorBuildResult> buildResult{GeneratorBuildResult::None};
    std::atomic<bool> shouldSaveAndQuit{false};

    void reflect(platform::Visitor& v) override;
    /// An example's manual bounds beyond the limits of AreaLimits.h.
    std::optional<platform::FieldProblem> field_problem() const override;
    /// Sets buildResult to None.
    void on_enabled() override;

    /// Checks, prepares and hands over the model, then starts training (returns at once).
    void Build();
    /// Stops the worker (if any) and sets Cancelled.
    void CancelBuild();
    /// Lets the worker end after the current epoch, with Success.
    void SaveAndQuitBuild();
    /// Waits until the worker has ended (tools and tests).
    void WaitForBuild();
    /// True while a worker runs.
    bool IsTraining() const;
    /// When training ended (the minimum date before then).
    platform::DateTime EndTime() const;

    /// The example's area: its bounds, or the exact union of its layers' cell bounds.
    platform::CellBox GetBoundsOfBuildMap(const GeneratorMap& map) const;
    /// The unique tiles of the examples; fills each example's index grid (x + y·width, -1
    /// empty) and makes the adjacency tables.
    std::vector<LayeredTile>
    GetUniqueTilesAndIndicies(const std::vector<platform::CellBox>& bounds,
                              std::vector<std::vector<std::int32_t>>& tileIndicies,
                              std::int32_t layerCount, CSPConnectivity& connectivity) const;

    /// True when some layer of the example holds a tile inside `area`.
    static bool HoldsATile(const GeneratorMap& map, const platform::CellBox& area);

    /// The example an epoch trains on: d = draw (as float32) × total; walking the examples in
    /// order, subtracting each one's commonality, the first at which d drops below 0; the last
    /// one when none does (a NaN total, or a draw that rounds to 1).
    static std::size_t PickExample(double draw, const std::vector<float>& commonality, float total);

    /// The worker thread (its priority_raised() tells whether the priority was granted).
    const platform::Worker& TrainThread() const { return trainThread; }

private:
    struct Job;
    void TrainWeights(std::stop_token stop, const Job& job);
    void Finish(GeneratorBuildResult result);

    mutable std::mutex endTimeMutex_;
    platform::DateTime endTime_;
    // Declared last so that it is joined before anything it writes goes away.
    platform::Worker trainThread;
};

} // namespace Lorvane
