/*
 * Ignores every phase but Tweens, where both deltas go to the Tweener together.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/World.h"

namespace platform {

void TweenSystem::run(World& world, Phase phase, float dt) {
    if (phase != Phase::Tweens) return;
    tweens_.advance(dt, world.clock().real_delta());
}

} // namespace platform
