#pragma once
// How a build gets its generator and weights (stored values, do not renumber).

#include <cstdint>

namespace Lorvane {

/// The builder's build mode.
enum class BuildMode : std::int32_t {
    FromScratch = 0,          ///< always add a new generator and train new weights
    FromScratchOverwrite = 1, ///< reuse the object's generator, train new weights
    LoadFromGenerator = 2,    ///< reuse the generator, its weights and radius; train further
};

} // namespace Lorvane
