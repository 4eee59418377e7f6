#pragma once
// The tween phase of the frame: advances the world's Tweener by the scaled delta (real-time
// tweens by the real delta). Reach it as world.system<TweenSystem>().tweens().

#include "platform/core/System.h"
#include "platform/tween/Tweener.h"

namespace platform {

/// Owns and advances a world's tweens.
class TweenSystem : public System {
public:
    void run(World& world, Phase phase, float dt) override;
    Tweener& tweens() { return tweens_; }

private:
    Tweener tweens_;
};

} // namespace platform
