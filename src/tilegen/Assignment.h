#pragma once
// One candidate removed from a cell's set, recorded so that it can be put back.

#include <cstdint>

#include "platform/tilemap/Cell.h"

namespace Lorvane {

/// A recorded removal.
struct Assignment {
    platform::Cell pos;
    std::int32_t index = 0;
};

} // namespace Lorvane
