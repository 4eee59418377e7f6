/*
 * Passes the image's fields to visitors and holds the clamp rule for fills.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/math/MathUtil.h"

namespace platform {

void Image::reflect(Visitor& v) {
    visit(v, "sprite", sprite);
    visit(v, "color", color);
    visit(v, "fill_method", fill_method);
    visit(v, "fill_amount", fill_amount_);
    visit(v, "raycast_target", raycast_target);
}

// Testing for a finite value first makes infinity give 0, where clamping alone would give 1.
float Image::sanitize(float f) {
    return std::isfinite(f) ? clamp01(f) : 0.0f;
}

} // namespace platform
