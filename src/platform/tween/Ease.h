#pragma once
// Easing curves. Each maps progress t in 0..1 to an eased progress with ease(e, 0) = 0 and
// ease(e, 1) = 1 exactly; OutBack overshoots in between. A tween that names no curve is
// Linear. InOutFlash is the in-out curve of fades that the game calls "flash": a smooth in-out
// (quadratic) ramp without flicker, so its end value is exact.

namespace platform {

/// The easing curves the game uses.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    InOutFlash,
};

/// Number of curves (for tests that walk them all).
inline constexpr int kEaseCount = 12;

/// The eased progress for `t` (clamped to 0..1).
float ease(Ease e, float t);

} // namespace platform
