/*
 * Maps progress t, clamped to 0 to 1, onto the chosen easing curve. The InOut curves join two
 * mirrored halves that meet at 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

float ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0.0f || t == 1.0f) return t; // exact ends for every curve
    constexpr float kPi = 3.14159265358979f;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
    case Ease::InOutFlash:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(t * kPi));
    case Ease::OutBack: {
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        // Here u runs from -1 to 0, and the curve passes 1 before settling back: t = 0.5 gives
        // about 1.088.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    // A value without a case above eases linearly.
    return t;
}

} // namespace platform
