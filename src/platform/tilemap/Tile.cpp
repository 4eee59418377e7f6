#include "platform/tilemap/Tile.h"

namespace platform {

std::int32_t TileRef::hash() const {
    if (!tile_) return 0;
    // Mix the address so that neighbouring allocations give unrelated hashes.
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tile_.get()));
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdull;
    v ^= v >> 33;
    auto h = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return h == 0 ? 1 : h; // 0 is kept for null
}

} // namespace platform
