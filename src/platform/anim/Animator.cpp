/*
 * Hands the controller to the state machine on first use, and joins the world's AnimationSystem
 * whenever the component is enabled.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"

namespace platform {

StateMachine& Animator::machine() {
    if (!built_) {
        built_ = true;
        machine_.set_controller(controller);
    }
    return machine_;
}

void Animator::clear_controller() {
    // Counts as built, so a later machine() call does not hand over the emptied controller.
    built_ = true;
    controller = {};
    machine_.clear_controller();
}

void Animator::set_controller(AnimatorController c) {
    controller = std::move(c);
    built_ = true;
    machine_.set_controller(controller);
}

void Animator::on_enabled() {
    world().system<AnimationSystem>().add(*this);
}

} // namespace platform
