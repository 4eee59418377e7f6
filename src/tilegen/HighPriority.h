#pragma once
// A cell whose existing tiles give preferred candidates: the search visits such cells first
// and tries their preferred candidates first.

#include "platform/tilemap/Cell.h"
#include "tilegen/SparseSet.h"

namespace Lorvane {

/// A cell with preferred tile indices.
struct HighPriority {
    platform::Cell pos;
    SparseSet set;
};

} // namespace Lorvane
