#pragma once
// An aura entry of an altar body: an effect record and whether it is applied to the player.

#include <memory>

#include "survivor/mofa_shuju.h"

namespace survivor {

/// Aura entry.
struct fanweishuju {
    /// The effect.
    std::shared_ptr<mofa_shuju> shuju;
    /// True while the effect is applied to the player.
    bool kaiguan = false;
};

} // namespace survivor
