#pragma once
// The outcome of a build (stored values, do not renumber). Our additions: MismatchedModel
// (LoadFromGenerator with examples whose unique-tile count differs from the loaded weights'),
// EmptyMap (an example whose area holds no tile: it would train nothing and end in a NaN loss)
// and InvalidBounds (an example's manual bounds beyond the limits of AreaLimits.h).

#include <cstdint>

namespace Lorvane {

/// What a build reports.
enum class GeneratorBuildResult : std::int32_t {
    None = 0,
    InProgress = 1,
    Cancelled = 2,
    Success = 3,
    NanError = 4,
    MismatchedLayers = 5,
    ZeroMaps = 6,
    NullMaps = 7,
    InvalidCommonality = 8,
    MismatchedModel = 9,
    EmptyMap = 10,
    InvalidBounds = 11,
};

/// The value's name ("Success", ...).
const char* ToString(GeneratorBuildResult r);

} // namespace Lorvane
