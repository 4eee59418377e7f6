/*
 * Keeps one shared move direction, reached through jing, up to date from the input axes. The field
 * is also written from outside, so update overwrites it only while a smoothed axis is moving.
 */
#include "data/input_shuxing.h"

#include "data/Singleton.h"
#include "platform/input/InputSystem.h"

namespace data {

platform::Handle<input_shuxing> input_shuxing::jing;

void input_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "fangxiang", fangxiang);
    platform::visit(v, "zhongzu_time1", zhongzu_time1);
    platform::visit(v, "bingzhong_time1", bingzhong_time1);
    platform::visit(v, "jianglin_time1", jianglin_time1);
    platform::visit(v, "jipao_time1", jipao_time1);
    platform::visit(v, "yaogan_sudu", yaogan_sudu);
}

void input_shuxing::on_created() {
    become_singleton(*this, jing, true);
}

void input_shuxing::update() {
    const platform::InputState& input = world().system<platform::InputSystem>().state();
    const float vertical = input.axis("Vertical");
    const float horizontal = input.axis("Horizontal");
    const float raw_vertical = input.axis_raw("Vertical");
    const float raw_horizontal = input.axis_raw("Horizontal");
    // Example: just after release the smoothed horizontal may be 0.4 with raw 0, so x becomes 0.
    // Until the smoothed value reaches 0, each frame writes again and replaces a joystick value.
    if (vertical != 0 || horizontal != 0)
        fangxiang = {raw_horizontal == 0 ? 0.0f : horizontal, raw_vertical == 0 ? 0.0f : vertical};
}

} // namespace data
