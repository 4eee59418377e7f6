/*
 * Stores tweens in creation order and moves them one step per advance. The vector owns them, and
 * by_id_ finds the ones not yet done, which is how a TweenRef or a chain link reaches its tween
 * without holding a pointer. Killing or completing a tween marks it done and drops its id at once,
 * but its storage stays until the sweep in advance, so the running loop keeps its indices. Game
 * code is called through guarded, and completion callbacks wait until that sweep is over.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The object a tween's target is or sits on (null for a target that is neither).
const Object* object_of(const Live* target) {
    if (auto* o = dynamic_cast<const Object*>(target)) return o;
    if (auto* c = dynamic_cast<const Component*>(target)) return &c->object();
    return nullptr;
}

// Runs game code handed to a tween inside the world's guard: an exception ends that call only
// and is logged with the target's object and the operation ("tween update", ...).
template <class Fn>
void guarded(const HandleBase& target, const char* what, Fn&& fn) {
    World::guarded(object_of(target.live()), what, fn);
}

// Wraps a getter and a setter as an action. begin and apply are separate std::function objects, so
// the start value sits in a shared_ptr that both capture. Without a getter the start is a
// value-initialized V.
template <class V, class Lerp>
TweenAction value_action(std::function<V()> get, std::function<void(V)> set, V end, Lerp lerp_fn) {
    auto start = std::make_shared<V>();
    TweenAction a;
    a.begin = [get, start] {
        if (get) *start = get();
    };
    a.apply = [set, start, end, lerp_fn](float p) {
        if (set) set(lerp_fn(*start, end, p));
    };
    return a;
}

} // namespace

// As in the other setters, the tween is looked up by id on each call, so a default handle or one
// whose tween has ended changes nothing and still returns itself.
TweenRef& TweenRef::ease(Ease e) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) t->curve = e;
    return *this;
}
TweenRef& TweenRef::delay(float seconds) {
    // A negative delay counts as 0, and so does NaN, because std::max keeps its first argument
    // when the comparison is false.
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
    return *this;
}
TweenRef& TweenRef::real_time(bool on) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) t->real_time = on;
    return *this;
}
TweenRef& TweenRef::on_complete(std::function<void()> fn) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) t->complete = std::move(fn);
    return *this;
}
// Both handles must come from the same Tweener, since only the id of next is used and each Tweener
// numbers its own tweens from 1. If this tween has already ended, next is not held and runs on its
// own. Chaining a tween to itself is ignored.
TweenRef TweenRef::then(TweenRef next) {
    auto* t = owner_ ? owner_->find(id_) : nullptr;
    auto* n = owner_ ? owner_->find(next.id_) : nullptr;
    if (t && n && n != t) {
        t->next = n->id;
        n->held = true;
    }
    return next;
}
void TweenRef::kill() {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) owner_->kill_chain(*t);
}
bool TweenRef::active() const {
    return owner_ && owner_->find(id_) != nullptr;
}

Tweener::Tween* Tweener::find(std::uint64_t id) {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}
const Tweener::Tween* Tweener::find(std::uint64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

TweenRef Tweener::add(const Live* target, float duration, TweenAction action) {
    auto t = std::make_unique<Tween>();
    t->id = next_id_++;
    t->target.reset(target);
    t->has_target = target != nullptr;
    t->duration = duration > 0 ? duration : 0; // also catches NaN
    t->action = std::move(action);
    // The raw pointer stays valid when tweens_ grows, because the vector moves only the unique_ptr
    // and not the Tween.
    by_id_[t->id] = t.get();
    tweens_.push_back(std::move(t));
    return TweenRef(this, tweens_.back()->id);
}

TweenRef Tweener::to(const Live* target, std::function<float()> get, std::function<void(float)> set,
                     float end, float d) {
    return add(target, d,
               value_action<float>(std::move(get), std::move(set), end,
                                   [](float a, float b, float p) { return a + (b - a) * p; }));
}
TweenRef Tweener::to(const Live* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                     Vec2 end, float d) {
    return add(target, d,
               value_action<Vec2>(std::move(get), std::move(set), end,
                                  [](Vec2 a, Vec2 b, float p) { return a + (b - a) * p; }));
}
TweenRef Tweener::to(const Live* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                     Vec3 end, float d) {
    return add(target, d,
               value_action<Vec3>(std::move(get), std::move(set), end,
                                  [](Vec3 a, Vec3 b, float p) { return lerp(a, b, p); }));
}
TweenRef Tweener::to(const Live* target, std::function<Color()> get, std::function<void(Color)> set,
                     Color end, float d) {
    return add(target, d,
               value_action<Color>(std::move(get), std::move(set), end,
                                   [](Color a, Color b, float p) { return lerp(a, b, p); }));
}
TweenRef Tweener::to(const Live* target, std::function<Quat()> get, std::function<void(Quat)> set,
                     Quat end, float d) {
    return add(target, d,
               value_action<Quat>(std::move(get), std::move(set), end, [](Quat a, Quat b, float p) {
                   // From p = 1 on, the end rotation itself is returned rather than a blend, so a
                   // curve that overshoots holds at the end here.
                   return p >= 1 ? b : nlerp(a, b, p);
               }));
}

// Follows the next ids and marks each tween done. Erasing the id as it goes also ends the walk on
// a chain that loops back, since find then returns null.
void Tweener::kill_chain(Tween& t) {
    Tween* cur = &t;
    while (cur && !cur->done) {
        cur->done = true;
        by_id_.erase(cur->id);
        cur = cur->next ? find(cur->next) : nullptr;
    }
}

void Tweener::advance(float scaled_dt, float real_dt) {
    completions_.clear();
    ++advance_serial_;
    // The count is taken before the loop, so tweens added by a start or update callback wait for
    // the next advance.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.done || t.held || t.paused) continue;
        if (t.has_target && !t.target.live()) {
            kill_chain(t);
            continue;
        }
        // A released tween may come later in this same loop, where it would get the full dt on top
        // of its carry. Skipping it here means it moves next time by that dt plus the carry.
        if (t.released_in == advance_serial_) continue; // moves from the next advance on
        float dt = std::max(0.0f, t.real_time ? real_dt : scaled_dt) + t.carry;
        t.carry = 0;
        t.elapsed += dt;
        if (t.elapsed < t.delay) continue;
        if (!t.started) {
            t.started = true;
            if (t.action.begin) guarded(t.target, "tween start", t.action.begin);
        }
        // Time past the delay counts towards the run: a delay of 0.5 with elapsed at 0.6 starts
        // the tween 0.1 s in.
        float run = t.elapsed - t.delay;
        if (t.duration <= 0 || run >= t.duration) {
            // Progress is passed as 1 directly, without going through the curve.
            if (t.action.apply) guarded(t.target, "tween update", [&] { t.action.apply(1.0f); });
            t.done = true;
            by_id_.erase(t.id);
            if (Tween* next = t.next ? find(t.next) : nullptr) {
                next->held = false;
                // A tween of 1 s that reaches 1.2 s hands 0.2 s to the next one.
                next->carry = run - t.duration;
                next->released_in = advance_serial_;
            }
            completions_.push_back({std::move(t.complete), t.target});
        } else if (t.action.apply) {
            float p = ease(t.curve, run / t.duration);
            guarded(t.target, "tween update", [&] { t.action.apply(p); });
        }
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->done; });
    // The list is moved to a local before the callbacks run, so they can add or kill tweens, or
    // touch completions_, without disturbing this loop.
    auto done = std::move(completions_);
    completions_.clear();
    for (auto& c : done)
        if (c.fn) guarded(c.target, "tween completion", c.fn);
}

int Tweener::kill(const Live* target) {
    // live() also reads empty for a destroyed target, so a null argument must not be compared with
    // it.
    if (!target) return 0;
    int killed = 0;
    for (auto& t : tweens_) {
        if (t->done || !t->has_target || t->target.live() != target) continue;
        kill_chain(*t);
        ++killed;
    }
    return killed;
}

// Only a flag is set, so elapsed time is kept and play resumes from the same point. A tween held
// in a chain is flagged too and stays paused after its release. Tweens added later are not
// affected.
void Tweener::pause(const Live* target) {
    for (auto& t : tweens_)
        if (!t->done && t->has_target && t->target.live() == target) t->paused = true;
}

void Tweener::play(const Live* target) {
    for (auto& t : tweens_)
        if (!t->done && t->has_target && t->target.live() == target) t->paused = false;
}

void Tweener::clear() {
    // Tweens are only marked here, and the next sweep in advance frees them.
    for (auto& t : tweens_) t->done = true;
    by_id_.clear();
}

int Tweener::count(const Live* target) const {
    int n = 0;
    for (const auto& t : tweens_)
        if (!t->done && t->has_target && t->target.live() == target) ++n;
    return n;
}

} // namespace platform
