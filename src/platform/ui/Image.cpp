#include "platform/ui/Image.h"

#include <cmath>

namespace platform {

void Image::reflect(Visitor& v) {
    visit(v, "sprite", sprite);
    visit(v, "color", color);
    visit(v, "fill_method", fill_method);
    visit(v, "fill_amount", fill_amount_);
    visit(v, "raycast_target", raycast_target);
}

float Image::sanitize(float f) {
    if (!std::isfinite(f)) return 0;
    return f < 0 ? 0 : (f > 1 ? 1 : f);
}

}  // namespace platform
