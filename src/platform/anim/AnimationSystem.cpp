/*
 * Works in two steps: every live player and animator first advances and writes its fired events
 * and ended plays into pending_, then deliver() calls them. Components are held by handle, so dead
 * ones are dropped at the start of a run and tested again before each call.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/NamedCall.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

void AnimationSystem::add(ClipPlayer& player) {
    for (auto& h : players_)
        if (h.get() == &player) return;
    players_.emplace_back(&player);
}

void AnimationSystem::add(Animator& animator) {
    for (auto& h : animators_)
        if (h.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimationSystem::run(World& world, Phase phase, float dt) {
    if (phase != Phase::Animation) return;
    std::erase_if(players_, [](const Handle<ClipPlayer>& h) { return !h; });
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    const float real_dt = world.clock().real_delta();
    std::size_t n = 0;
    // Hands out the next entry of pending_, reusing those of the last frame. The reference is good
    // only until the next slot call, because emplace_back may move the entries.
    auto slot = [&](Component& c) -> ClipStep& {
        if (pending_.size() <= n) pending_.emplace_back();
        Pending& p = pending_[n++];
        p.owner.reset(&c);
        p.step.clear();
        return p.step;
    };
    // Index loops: nothing here can add players, but keep the pattern of the other phases.
    for (std::size_t i = 0; i < players_.size(); ++i) {
        ClipPlayer* p = players_[i].get();
        if (!p || !p->is_live()) continue;
        p->playback().advance(p->real_time ? real_dt : dt, slot(*p));
    }
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a || !a->is_live()) continue;
        a->machine().advance(a->real_time ? real_dt : dt, slot(*a));
    }
    // Cuts off entries left from a busier frame. With 5 entries last time and 3 now, the old
    // events in the last two would otherwise be delivered again.
    pending_.resize(n);
    deliver(world);
}

void AnimationSystem::deliver(World& world) {
    (void)world;
    for (auto& p : pending_) {
        for (const FiredEvent& e : p.step.events) {
            Component* owner = p.owner.get();
            if (!owner) break;
            const ClipEvent& ev = e.event();
            call_named(owner->object(), ev.function, ev.arg, "clip event");
        }
    }
    for (auto& p : pending_) {
        for (EndedPlay& end : p.step.ends) {
            Component* owner = p.owner.get();
            if (!owner) break;
            Object& object = owner->object();
            if (end.callback) {
                // Moved out so that the callable stays alive in this scope even if the callback
                // destroys its component.
                auto cb = std::move(end.callback);
                World::guarded(&object, "end of clip", [&] { cb(end.state); });
            }
            // The callback may have destroyed the owner, so the handle is tested again before
            // object is used.
            if (!end.end_event.empty() && p.owner)
                call_named(object, end.end_event, Arg{}, "clip event");
        }
    }
}

} // namespace platform
