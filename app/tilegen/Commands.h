#pragma once
// The tilegen tool's commands. Each returns the exit code: 0 on success, 1 when the run did not
// succeed (training not Success, a failed generation, an invalid map); outside input that
// cannot be used (arguments, files) raises an error, which main() reports with exit code 2.

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tilemap/TileMapLayer.h"
#include "platform/tilemap/TileMapText.h"

namespace platform {
class Object;
}

namespace tilegen_tool {

/// tilegen train: trains a model from example maps (or further trains a stored one).
int Train(const std::vector<std::string>& args);
/// tilegen generate: fills an area from a model and writes it as map text and PNG.
int Generate(const std::vector<std::string>& args);
/// tilegen validate: checks a map against a model's tables.
int Validate(const std::vector<std::string>& args);

/// One tile layer on `object` per layer of the document (the document's own maps).
std::vector<platform::Handle<platform::TileMapLayer>>
AddMapLayers(platform::Object& object, const platform::TileMapDocument& doc);
/// The layout's name as the map text writes it.
const char* LayoutName(platform::GridLayout layout);

} // namespace tilegen_tool
