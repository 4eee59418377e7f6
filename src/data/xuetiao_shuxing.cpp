/*
 * Draws a current-to-maximum ratio on a bar, as a slider value or an image fill; while the
 * matching handle is empty, showing the bar changes nothing but its active flag.
 */
#include "data/xuetiao_shuxing.h"

#include "platform/core/Object.h"

namespace data {

void xuetiao_shuxing::start() {
    ima = object().get_component_in_children<platform::Slider>();
    tupian = object().get_component<platform::Image>();
}

void xuetiao_shuxing::xianshi(bool show, float current, float maximum) {
    platform::Slider* slider = ima.get();
    if (!show || slider == nullptr) {
        object().set_active(show);
        return;
    }
    object().set_active(true);
    // A current of 30 with a maximum of 120 gives 0.25.
    slider->set_value(current / maximum);
}

void xuetiao_shuxing::xianshi_tupian(bool show, float current, float maximum) {
    platform::Image* image = tupian.get();
    if (!show || image == nullptr) {
        object().set_active(show);
        return;
    }
    object().set_active(true);
    image->set_fill_amount(current / maximum);
}

} // namespace data
