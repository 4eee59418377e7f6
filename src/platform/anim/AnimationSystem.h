#pragma once
// The animation phase: advances every live clip player, then every live animator (each kind in
// the order they were first enabled), then calls every crossed clip event, then every end-of-clip callback. Each
// event reaches every receiver of its name on the player's object (call_named, whose rules are
// in core/NamedCall.h). Events of an object destroyed earlier in the same delivery are skipped.

#include <vector>

#include "platform/anim/ClipPlayback.h"
#include "platform/core/Handle.h"
#include "platform/core/System.h"

namespace platform {

class ClipPlayer;
class Animator;

/// Advances clip players and animators and delivers their events.
class AnimationSystem : public System {
public:
    void run(World& world, Phase phase, float dt) override;
    /// Called by the components when enabled (again is harmless).
    void add(ClipPlayer& player);
    void add(Animator& animator);
    /// Number of players and animators known (live or not yet dropped).
    std::size_t size() const { return players_.size() + animators_.size(); }

private:
    struct Pending {
        Handle<Component> owner;
        ClipStep step;
    };
    void deliver(World& world);
    std::vector<Handle<ClipPlayer>> players_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Pending> pending_;
};

} // namespace platform
