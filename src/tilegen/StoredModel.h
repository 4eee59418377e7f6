#pragma once
// The stored form of a generator's model: a JSON file (written by the tilegen tool and read by
// generators through their `model` field) with these members, spelt as the model's fields are:
//
//   format               1
//   layerCount           int
//   tiles                [[tile id per layer, "" for an empty layer], ...]  (unique tile order)
//   weights              {weights: base64 of the float32 weights (little-endian), biases,
//                         dim1multi, dim2multi, dim3multi, epochsTrained, neightborhoodRadius,
//                         acknowledgeBounds {top, bottom, left, right}}
//   connectivity         {con, uniqueCount, topConnectivity ... bottomRightConnectivity,
//                         enforceBorderConnectivity, topBorderConnectivity ...}: each table a
//                         text of '0' and '1', entry a·n + b (border tables: one per tile)
//   neighborhoodRadius   int
//   layout               "rectangular" or "hexagonal" (absent: rectangular)
//   legend               [{id, symbol, color}]: how the tile ids are drawn and printed
//
// A stored model is outside input: reading checks the JSON and then every size (biases n,
// weights n·dim1multi with the layout of n tiles and the radius, tables n² for the directions
// the connectivity uses, border tables n for the enforced sides), that every tile lists
// layerCount layers and that every tile id resolves (through the palette, after the legend is
// registered). Any fault is a ModelError naming the file. Two tiles with the same stack of ids
// are refused. The legend joins the shared palette only once the whole model is accepted, so a
// refused file leaves no tile behind.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/tilemap/Grid.h"
#include "tilegen/CSPConnectivity.h"
#include "tilegen/GeneratorWeights.h"
#include "tilegen/LayeredTile.h"

namespace Lorvane {

/// A stored model that cannot be read or does not fit together.
class ModelError : public std::runtime_error {
public:
    ModelError(const std::string& file, const std::string& why)
        : std::runtime_error(file + ": " + why), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

/// A model in memory, as a generator holds it.
struct LoadedModel {
    std::int32_t layerCount = 1;
    std::vector<LayeredTile> tiles;
    GeneratorWeights weights;
    CSPConnectivity connectivity;
    std::int32_t neighborhoodRadius = 0;
    /// The cell layout of the maps the model was trained on.
    platform::GridLayout layout = platform::GridLayout::Rectangular;
};

/// The JSON text of a model.
std::string StoredModelText(const LoadedModel& model);
/// Reads and checks a model text; `fileName` names it in errors.
LoadedModel ParseStoredModel(std::string_view text, const std::string& fileName);
/// Reads and checks a model file.
LoadedModel ReadStoredModelFile(const std::filesystem::path& path);
/// Reads and checks a model asset under the content folder.
LoadedModel ReadStoredModelAsset(const platform::AssetRef& ref);
/// Visits the model's members (everything above but `format`) as fields of `v`, starting from
/// `current`. When the visitor changed any of them (it read a scene), returns the checked model;
/// otherwise nothing. A model that does not fit together is a ModelError naming `where`.
std::optional<LoadedModel> VisitStoredModel(platform::Visitor& v, const LoadedModel& current,
                                            const std::string& where);
/// Writes a model file (ModelError when it cannot be written).
void WriteStoredModelFile(const std::filesystem::path& path, const LoadedModel& model);

} // namespace Lorvane
