/*
 * Holds a pick-up's scene values and exposes them by name to a visitor; on start, the rectangle
 * handle is refilled from the component's own object, replacing whatever it held.
 */
#include "dungeon/tianjiangwu_shuxing.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace dungeon {

void tianjiangwu_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "tianjiangwu_leixing", tianjiangwu_leixing);
    platform::visit(v, "bufffuzhi_num", bufffuzhi_num);
    platform::visit(v, "rect", rect);
    platform::visit(v, "ray", ray);
    platform::visit(v, "kaiqi", kaiqi);
}

void tianjiangwu_shuxing::start() {
    rect = object().get_component<platform::RectTransform>();
}

} // namespace dungeon
