/*
 * Loops until the engine reports done, taking each cell from NextPos through Predict and
 * UpdateAfterCollapse before asking for the next.
 */
#include "tilegen/PreCollapse.h"

#include <stdexcept>

namespace Lorvane {

void PreCollapse(GeneratorEngine& engine, float temperature,
                 std::vector<std::int32_t>& engineCollapsedTo,
                 std::vector<platform::Cell>* remaining) {
    // Checked before the first step, so a grid of the wrong size throws with the engine and the
    // list untouched.
    if (engineCollapsedTo.size() != std::size_t(engine.Width()) * std::size_t(engine.Height()))
        throw std::invalid_argument("PreCollapse: the choice grid does not fit the area");
    while (!engine.IsDone()) {
        platform::Cell cell = engine.NextPos();
        if (remaining) remaining->push_back(cell);
        std::int32_t c = engine.Predict(cell, -temperature);
        engine.UpdateAfterCollapse(cell, c);
        engineCollapsedTo[std::size_t(cell.x) + std::size_t(cell.y) * std::size_t(engine.Width())] =
            c;
    }
}

} // namespace Lorvane
