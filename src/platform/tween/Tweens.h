#pragma once
// Ready-made tweens over the Tweener (rules in Tweener.h): object transforms, material
// properties, a 2D body's position and the scale shake. Every one takes the Tweener to add to
// (a world's is TweenSystem::tweens()) and returns the new tween's handle.
// - Relative rotation turns by the given Euler angles (degrees) about the object's own axes
//   (local) or the world axes, through the whole angle: +360 about y is one full turn.
// - The scale shake draws all its random numbers from the shared source (or the source it is
//   given) when it is made;
//   it visits round(vibrato x duration) points (at least 1), each at `strength` from the start
//   scale (falling linearly to 0 with fade_out), each direction reversing the last one and
//   swinging by up to `randomness` degrees, and ends exactly at the start scale.

#include <functional>
#include <memory>
#include <string>

#include "platform/tween/Tweener.h"

namespace platform {

class Object;
class Material;
class Rigidbody2D;
class Random;

/// World position to `to`.
TweenRef tween_move(Tweener& tw, Object& o, Vec3 to, float duration);
/// Local position to `to`.
TweenRef tween_local_move(Tweener& tw, Object& o, Vec3 to, float duration);
/// Uniform local scale to `to`.
TweenRef tween_scale(Tweener& tw, Object& o, float to, float duration);
/// Local scale to the vector `to`.
TweenRef tween_scale(Tweener& tw, Object& o, Vec3 to, float duration);
/// World rotation to the Euler angles `euler` (degrees).
TweenRef tween_rotate(Tweener& tw, Object& o, Vec3 euler, float duration);
/// Turns by `euler_delta` (degrees) about local axes (local = true) or world axes.
TweenRef tween_rotate_by(Tweener& tw, Object& o, Vec3 euler_delta, float duration,
                         bool local = true);
/// Scale shake around the current local scale.
TweenRef tween_shake_scale(Tweener& tw, Object& o, float duration, float strength = 1,
                           int vibrato = 10, float randomness = 90, bool fade_out = true);
/// The same shake drawing its random numbers from `source` instead of the shared source (an
/// interface effect that must not change the game's random sequence).
TweenRef tween_shake_scale(Tweener& tw, Object& o, Random& source, float duration,
                           float strength = 1, int vibrato = 10, float randomness = 90,
                           bool fade_out = true);
/// A colour property of a material (its target is the material).
TweenRef tween_color(Tweener& tw, const std::shared_ptr<Material>& m, std::string property,
                     Color to, float duration);
/// A real property of a material.
TweenRef tween_float(Tweener& tw, const std::shared_ptr<Material>& m, std::string property,
                     float to, float duration);
/// A 2D body's position (the body component is the target; the physics code gives the
/// getter and the setter that moves the body).
TweenRef tween_body_position(Tweener& tw, const Live& body, std::function<Vec2()> get,
                             std::function<void(Vec2)> set, Vec2 to, float duration);
/// A Rigidbody2D's plane position to `to` (the scene's plane: the dungeon's (x, z) with the
/// height kept, the survivor's (x, y)). The tween moves the object; the body is placed there at
/// the next fixed step, as for any position written by code. The body is the target.
TweenRef tween_body_position(Tweener& tw, Rigidbody2D& body, Vec2 to, float duration);
/// Pure rotation math of tween_rotate_by at progress p (exposed for tests).
Quat rotated_by(Quat start, Vec3 euler_delta, float p, bool local);

} // namespace platform
