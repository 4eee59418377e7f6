#pragma once
// The generator component: fills an area of a multi-layer tile map from its trained model.
// A run (StartGeneration):
//   1. checks the model against the target (no tiles, a layer count that differs from
//      mapToFill, or a target grid of another layout than the model's logs an error and
//      stops);
//   2. derives every cell's candidates from the tiles already in the area (cells left with one
//      candidate are fixed and written at once; edge cells whose tiles narrowed their
//      candidates become preferred cells for the forceful path);
//   3. prunes the candidates by arc consistency;
//   4. lets the predictor choose a tile for each open cell, most confident first;
//   5. hands everything to the constraint search, which assigns every open cell and writes.
// When the existing tiles contradict each other, a forceful run frees the area and searches
// again with the edge cells' tiles as preferences; otherwise an argument error is raised.
//
// Decisions kept here:
// - The model (layerCount, tiles, weights, connectivity, neighborhoodRadius, and the cell
//   layout it was trained on) is handed over by a builder (Build) and stored with the component
//   in scene files, in the members of a stored-model file (see StoredModel.h), so a trained
//   model survives a save. `model` names a stored-model file that is read when the component is
//   created and holds no model of its own yet.
// - A scene's `boundsToFill` is refused beyond the limits of AreaLimits.h (and so is a run over
//   such an area), as is a stored model that does not fit together; the scene reader names the
//   file, the object and the field. The weights object is shared with the builder; a run copies it
//   under its lock first, so a run during training reads a consistent set of weights.
// - StartGenerationWithSeed restores the shared random state on every exit, errors included.
// - A run whose area has no open cell after the existing tiles are read (every cell fixed, or
//   a width or height of 0) ends after the initial arc consistency, with the fixed cells
//   written. A z size other than 1 is read as 1: only z 0 is filled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tilemap/Cell.h"
#include "platform/tilemap/TileMapLayer.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/ConstraintSearch.h"
#include "tilegen/LayeredTile.h"
#include "tilegen/SharedWeights.h"

namespace Lorvane {

struct LoadedModel;

/// Logged when the model has no unique tiles.
inline constexpr const char* kNoTilesError =
    "ERROR. The internal list of unique tiles is empty. This is likely a generator built by an "
    "older version. To "
    "fix this, either build a new generator, or you can update this generator by placing it on the "
    "same object as "
    "its builder, then setting build mode to LoadFromGenerator and epochs to 0, then rebuild.";
/// Raised when the existing tiles contradict each other and `forceful` is off.
inline constexpr const char* kImpossibleError =
    "ERROR. Impossible to generate in the given area. Try removing some nearby tiles or making the "
    "example build "
    "maps larger, then try again. Alternatively turn on the 'forceful' setting.";
/// Raised when even the freed area cannot be filled.
inline constexpr const char* kCompletelyImpossibleError =
    "ERROR. Completely impossible to generate in this area with the current constraints. This is "
    "likely due to "
    "enforcing border connectivity. To fix this either generate in a larger area, or give more "
    "information to the "
    "builder and rebuild.";
/// The layer-count message with its two numbers filled in.
std::string LayerCountError(std::int32_t layerCount, std::int32_t mapCount);
/// Logged when a target map's grid has another layout than the model's maps had.
std::string LayoutError(platform::GridLayout model, platform::GridLayout target);

/// Fills an area of its target tile maps from a trained model.
class LorvaneGenerator : public platform::Component {
    PLATFORM_COMPONENT(LorvaneGenerator)
public:
    /// Target tile maps, one per layer, in the model's layer order.
    std::vector<platform::Handle<platform::TileMapLayer>> mapToFill;
    /// The area; only x and y are filled, at z 0.
    platform::CellBox boundsToFill{{0, 0, 0}, {25, 25, 1}};
    bool generateOnStart = true;
    bool forceful = true;
    /// The predictor is asked with rerolls = -temperature.
    float temperature = 0.0f;
    bool useTimeout = true;
    float timeoutSeconds = 20.0f;
    /// A stored-model file under content/ read when the component is created (empty: none).
    platform::AssetRef model;

    // The model.
    std::int32_t layerCount = 1;
    std::vector<LayeredTile> tiles;
    std::shared_ptr<SharedWeights> weights;
    CSPConnectivity connectivity;
    std::int32_t neighborhoodRadius = 0;
    /// The cell layout of the maps the model was trained on.
    platform::GridLayout layout = platform::GridLayout::Rectangular;

    /// A millisecond clock for the search's time limit (tests); empty uses the monotonic clock.
    ConstraintSearch::Clock clock;

    void reflect(platform::Visitor& v) override;
    /// A `boundsToFill` beyond the limits, or a stored model that does not fit together.
    std::optional<platform::FieldProblem> field_problem() const override;
    /// Reads `model` when set and no model is held (a bad file raises an error naming it).
    void on_created() override;
    /// Runs once when `generateOnStart` is set.
    void start() override;

    /// One run (see the header notes). Raises std::invalid_argument with the texts above or
    /// the search's exhausted text.
    void StartGeneration();
    /// A run with the shared random source seeded with `seed`; its state is put back after.
    void StartGenerationWithSeed(std::int32_t seed);
    /// Removes every tile of the area on every layer.
    void ClearBounds();
    /// Stores a model from training.
    void Build(const std::vector<platform::Handle<platform::TileMapLayer>>& mapToFill,
               std::int32_t layerCount, const std::vector<LayeredTile>& tiles,
               const CSPConnectivity& connectivity, std::shared_ptr<SharedWeights> weights,
               std::int32_t neighborhoodRadius);

    /// Stores a model read from a file; its weights go into a new shared object.
    void SetModel(LoadedModel m);
    /// The model as it stands (a copy of the weights; empty weights when there are none).
    LoadedModel CurrentModel() const;

    /// Number of unique tiles.
    std::int32_t NumUniqueTiles() const { return std::int32_t(tiles.size()); }
    std::int32_t GetNeighborhoodRadius() const { return neighborhoodRadius; }
    /// Length of the weight array (0 without weights).
    std::int32_t GetWeightCount() const;
    /// The target tile maps (null where a layer is gone).
    std::vector<platform::TileMap*> TargetMaps() const;

    /// The area as filled: z size 1.
    platform::CellBox Area() const;

private:
    /// Why the model read from a scene was refused ("" when it was not).
    std::string modelProblem_;
};

/// Adds to `object` one new, empty tile layer per layer of `model` (all on one grid) and a
/// generator that fills them from the model and does not generate when it starts.
LorvaneGenerator& AddGeneratorWithModel(platform::Object& object, LoadedModel model);

} // namespace Lorvane
