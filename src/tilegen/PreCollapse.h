#pragma once
// The predictor's pass over the open cells before the search: every open cell is visited once,
// most confident first; the predictor chooses a tile for it (rerolls = -temperature), the
// choice is spread to the cells around it and recorded. The visiting order becomes the order
// of the remaining-cell list that the search starts from.

#include <cstdint>
#include <vector>

#include "platform/tilemap/Cell.h"
#include "tilegen/GeneratorEngine.h"

namespace Lorvane {

/// Runs the pass on an engine that was just Reset. Choices go to engineCollapsedTo (x + y·w);
/// visited cells are appended to `remaining` when it is given.
void PreCollapse(GeneratorEngine& engine, float temperature,
                 std::vector<std::int32_t>& engineCollapsedTo,
                 std::vector<platform::Cell>* remaining);

} // namespace Lorvane
