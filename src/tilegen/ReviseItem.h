#pragma once
// One arc of the propagation queue: revise the candidates of `pos` against its neighbour in
// direction `dir`.

#include "platform/tilemap/Cell.h"
#include "tilegen/Direction.h"

namespace Lorvane {

/// An arc to revise.
struct ReviseItem {
    platform::Cell pos;
    Direction dir = Direction::Bottom;
};

} // namespace Lorvane
