/*
 * Builds tweens that write an object's transform and adds them to the given Tweener. Moves, scales
 * and absolute rotations are getter and setter pairs for Tweener::to, while the relative turn and
 * the shake bring their own begin and apply, which share the start value through a shared_ptr. The
 * closures run from Tweener::advance, and they rely on its check that the target is still live, as
 * they do not test their handles.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "platform/core/Object.h"
#include "platform/random/Random.h"

namespace platform {

TweenRef tween_move(Tweener& tw, Object& o, Vec3 to, float duration) {
    Handle<Object> h(&o);
    return tw.to(
        &o, [h] { return h->position(); }, [h](Vec3 v) { h->set_position(v); }, to, duration);
}

TweenRef tween_local_move(Tweener& tw, Object& o, Vec3 to, float duration) {
    Handle<Object> h(&o);
    return tw.to(
        &o, [h] { return h->local_position(); }, [h](Vec3 v) { h->set_local_position(v); }, to,
        duration);
}

TweenRef tween_scale(Tweener& tw, Object& o, float to, float duration) {
    return tween_scale(tw, o, Vec3{to, to, to}, duration);
}

TweenRef tween_scale(Tweener& tw, Object& o, Vec3 to, float duration) {
    Handle<Object> h(&o);
    return tw.to(
        &o, [h] { return h->local_scale(); }, [h](Vec3 v) { h->set_local_scale(v); }, to, duration);
}

// The angles become a single end orientation, so whole turns are lost: 360 about y ends where 0
// does. tween_rotate_by keeps them.
TweenRef tween_rotate(Tweener& tw, Object& o, Vec3 euler, float duration) {
    Handle<Object> h(&o);
    return tw.to(
        &o, [h] { return h->rotation(); }, [h](Quat q) { h->set_rotation(q); }, Quat::euler(euler),
        duration);
}

// Each update starts again from the stored rotation, so rounding does not pile up from frame to
// frame.
TweenRef tween_rotate_by(Tweener& tw, Object& o, Vec3 delta, float duration, bool local) {
    Handle<Object> h(&o);
    auto start = std::make_shared<Quat>();
    TweenAction a;
    a.begin = [h, start] { *start = h->local_rotation(); };
    a.apply = [h, start, delta, local](float p) {
        // Local turns compose on the object's own rotation; world turns act before its parent's.
        Quat q = rotated_by(*start, delta, p, local);
        if (!local && h->parent()) {
            Quat parent = h->parent()->rotation();
            // World rotation is parent * local, so a world turn E has to be wrapped as
            // inverse(parent) * E * parent for the parent's share to cancel out.
            q = (parent.inverse() * Quat::euler(delta * p) * parent * *start).normalized();
        }
        h->set_local_rotation(q);
    };
    return tw.add(&o, duration, std::move(a));
}

TweenRef tween_shake_scale(Tweener& tw, Object& o, float duration, float strength, int vibrato,
                           float randomness, bool fade_out) {
    return tween_shake_scale(tw, o, Random::shared(), duration, strength, vibrato, randomness,
                             fade_out);
}

TweenRef tween_shake_scale(Tweener& tw, Object& o, Random& rnd, float duration, float strength,
                           int vibrato, float randomness, bool fade_out) {
    // A vibrato of 10 over 0.5 s gives 5 points; over 0.04 s it rounds to 0 and is raised to 1.
    int n = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    // Every draw happens now, from the given source.
    std::vector<Vec3> offsets;
    // Braced arguments are evaluated left to right, which fixes the order of the draws.
    Vec3 dir{rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
    dir = dir.normalized();
    if (dir == Vec3{}) dir = Vec3::up();
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            float swing = rnd.range(-randomness, randomness);
            Vec3 axis{rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
            dir = Quat::angle_axis(swing, axis == Vec3{} ? Vec3::up() : axis) * (-dir);
        }
        // With n = 5 and strength 1 the fading sizes are 1, 0.8, 0.6, 0.4 and 0.2.
        float m =
            fade_out ? strength * static_cast<float>(n - i) / static_cast<float>(n) : strength;
        offsets.push_back(dir * m);
    }
    offsets.push_back(Vec3{}); // back to the start scale
    Handle<Object> h(&o);
    auto base = std::make_shared<Vec3>();
    TweenAction a;
    a.begin = [h, base] { *base = h->local_scale(); };
    a.apply = [h, base, offsets](float p) {
        // Linear between the points: point k sits at progress (k + 1) / (n + 1) of the shake.
        float x = p * static_cast<float>(offsets.size());
        // With n = 5 there are 6 offsets, so p = 0.25 gives x = 1.5 and k = 1, halfway from point
        // 0 to point 1. The min keeps k in range once p reaches 1.
        int k = std::min(static_cast<int>(x), static_cast<int>(offsets.size()) - 1);
        Vec3 from = k == 0 ? Vec3{} : offsets[k - 1];
        Vec3 off = p >= 1 ? Vec3{} : lerp(from, offsets[k], x - static_cast<float>(k));
        h->set_local_scale(*base + off);
    };
    return tw.add(&o, duration, std::move(a));
}

} // namespace platform
