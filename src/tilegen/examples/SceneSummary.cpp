/*
 * Builds its line from totals summed over every generator in the world, so a cell inside the areas
 * of two generators counts twice.
 */
#include "tilegen/examples/SceneSummary.h"

#include "tilegen/AreaValidation.h"
#include "tilegen/LorvaneGenerator.h"

namespace Lorvane {

std::string TileMapSummary(const platform::World& world) {
    std::vector<LorvaneGenerator*> generators = world.find_all<LorvaneGenerator>(true);
    if (generators.empty()) return {};
    std::int64_t cells = 0, filled = 0;
    for (LorvaneGenerator* g : generators) {
        std::vector<const platform::TileMap*> maps;
        for (platform::TileMap* m : g->TargetMaps()) maps.push_back(m);
        for (std::int32_t k : ReadAreaIndices(maps, g->Area(), g->tiles)) {
            ++cells;
            // The comparison adds 1 for index 0 and above; indices 4, -1, 0 give 3 cells with 2
            // filled.
            filled += k >= 0;
        }
    }
    return "tile maps: " + std::to_string(generators.size()) +
           (generators.size() == 1 ? " generator, " : " generators, ") + std::to_string(filled) +
           " of " + std::to_string(cells) + " cells filled";
}

} // namespace Lorvane
