#pragma once
// Our tweening model, independent of the world. A tween changes one value from where it is
// when the tween starts to an end value over a duration, along an easing curve. Rules (pinned
// by tests/platform/tween_*):
// - Time: scaled time unless the tween is marked real-time; a delay counts in the same time.
// - The start value is read when the tween starts (after its delay; for a chained tween, when
//   the one before it completes), so a tween follows whatever moved the value meanwhile.
// - A tween of duration 0 writes its end value on its first advance.
// - Completion: the last advance writes the exact end value, then runs the completion
//   callback; callbacks of one advance run after every tween has moved, in creation order.
// - Chains: a.then(b) holds b until a completes; b starts with the time a left over in that
//   advance, so a chain keeps its total length.
// - Kill (one tween, or every tween of a target): stops where it is, no end value, no
//   completion; the chain waiting on a killed tween is killed with it.
// - A tween whose target reads empty (destroyed) stops at once, with no callback.
// - Tweens of a target can be paused and played again.
// - Tweens made during an advance (in completion callbacks) first move on the next advance.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/tween/Ease.h"

namespace platform {

class Tweener;

/// What a tween does with its progress: read the start value, then write eased progress p.
struct TweenAction {
    std::function<void()> begin;        // called once when the tween starts
    std::function<void(float p)> apply; // p = eased progress, 1 at the end
};

/// A handle to one tween, with setters that return the handle for chaining calls.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(Tweener* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    TweenRef& ease(Ease e);
    TweenRef& delay(float seconds);
    TweenRef& real_time(bool on = true);
    TweenRef& on_complete(std::function<void()> fn);
    /// Holds `next` until this tween completes; returns `next` so chains read left to right.
    TweenRef then(TweenRef next);
    /// Stops the tween (and what is chained after it) without completing it.
    void kill();
    /// True while the tween exists (waiting, running or paused).
    bool active() const;
    std::uint64_t id() const { return id_; }

private:
    Tweener* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

/// Every running tween of one world.
class Tweener {
public:
    /// Makes a tween on `target` (an empty target never reads as destroyed).
    TweenRef add(const Live* target, float duration, TweenAction action);
    /// An empty tween that only waits (a chain's hold).
    TweenRef interval(float seconds) { return add(nullptr, seconds, {}); }

    /// Value tweens through a getter and a setter.
    TweenRef to(const Live* target, std::function<float()> get, std::function<void(float)> set,
                float end, float duration);
    TweenRef to(const Live* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                Vec2 end, float duration);
    TweenRef to(const Live* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                Vec3 end, float duration);
    TweenRef to(const Live* target, std::function<Color()> get, std::function<void(Color)> set,
                Color end, float duration);
    TweenRef to(const Live* target, std::function<Quat()> get, std::function<void(Quat)> set,
                Quat end, float duration);

    /// Moves every tween by the scaled delta (or the real one for real-time tweens).
    void advance(float scaled_dt, float real_dt);
    /// Kills every tween of `target`; returns how many.
    int kill(const Live* target);
    /// Pauses or resumes every tween of `target`.
    void pause(const Live* target);
    void play(const Live* target);
    /// Kills every tween.
    void clear();
    /// Number of tweens alive (running, waiting or paused).
    std::size_t size() const { return tweens_.size(); }
    /// Number of tweens of `target`.
    int count(const Live* target) const;

private:
    friend class TweenRef;
    struct Tween {
        std::uint64_t id = 0;
        HandleBase target;
        bool has_target = false;
        float duration = 0;
        float delay = 0;
        float elapsed = 0; // time since creation (delay included)
        Ease curve = Ease::Linear;
        bool real_time = false;
        bool held = false; // waiting for the tween before it in a chain
        bool paused = false;
        bool started = false;
        bool done = false;             // completed or killed: removed at the end of the advance
        std::uint64_t released_in = 0; // the advance that released it from its chain
        float carry = 0;               // surplus time handed over by the tween before it
        std::uint64_t next = 0;        // the tween chained after this one
        TweenAction action;
        std::function<void()> complete;
    };
    Tween* find(std::uint64_t id);
    const Tween* find(std::uint64_t id) const;
    void kill_chain(Tween& t);
    std::uint64_t next_id_ = 1;
    std::uint64_t advance_serial_ = 0;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::unordered_map<std::uint64_t, Tween*> by_id_;
    /// A completion callback due at the end of an advance, with its tween's target for the log.
    struct Completion {
        std::function<void()> fn;
        HandleBase target;
    };
    std::vector<Completion> completions_;
};

} // namespace platform
